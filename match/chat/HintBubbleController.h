#pragma once
#include <memory>

#include "framework/core/SubscriptionToken.h"
#include "match/chat/BubbleController.h"
#include "match/communicator/ChatData.h"
#include "match/gameplay/IHintBubbleController.h"

namespace carrom {

// The sides' hint bubbles: one hint at a time on the table, so a side's hint takes the other side's
// hint away, and it drops the chat messages its own side still has waiting.
class HintBubbleController final : public BubbleController, public IHintBubbleController {
public:
    void Construct(eng::Resolver& resolver) override;
    void ShowHint(const ChatData& chatData) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Subscribe();

    SubscriptionToken _hideHintToken;
    std::shared_ptr<IEventBus> _subscribedBus;
    bool _created = false;
};

}  // namespace carrom
