#pragma once
#include <memory>

#include "engine/reactive/Subscription.h"
#include "framework/core/SubscriptionToken.h"
#include "match/chat/BubbleController.h"
#include "match/chat/ChatConfig.h"
#include "match/communicator/ChatData.h"
#include "match/communicator/IGameplayCommunicator.h"

namespace carrom {

class SettingsSaveFile;

// The sides' chat bubbles: the player's own messages and the opponent's, the latter only while the
// player's chat setting is on. A chat message drops the hints its side still has waiting.
class ChatBubbleController final : public BubbleController {
public:
    void Construct(eng::Resolver& resolver) override;

    void SetGameplayCommunicator(std::shared_ptr<IGameplayCommunicator> communicator) {
        _gameplayCommunicator = std::move(communicator);
    }
    void SetSettingsSaveFile(std::shared_ptr<SettingsSaveFile> settings) { _settingsSaveFile = std::move(settings); }
    void SetChatConfig(std::shared_ptr<ChatConfig> config) { _chatConfig = std::move(config); }

    void ShowChatBubble(const ChatData& data);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Subscribe();

    std::shared_ptr<IGameplayCommunicator> _gameplayCommunicator;
    std::shared_ptr<SettingsSaveFile> _settingsSaveFile;
    std::shared_ptr<ChatConfig> _chatConfig;
    SubscriptionToken _hideChatToken;
    std::shared_ptr<IEventBus> _subscribedBus;
    std::shared_ptr<IGameplayCommunicator> _subscribedCommunicator;
    eng::Subscription _chatSubscription;
    bool _created = false;
};

}  // namespace carrom
