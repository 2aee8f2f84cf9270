#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/core/IEventBus.h"
#include "match/chat/ChatBubble.h"
#include "match/gameplay/TaskQueue.h"
#include "match/rules/PlayerType.h"

namespace carrom {

// Shows pictures and texts in the sides' bubbles, one request after another per side, each for the
// full duration. Hiding a side drops what it still has waiting; a bubble already on screen runs out its
// own time. Bubbles and the duration are set before the object is created.
class BubbleController : public eng::Component, public eng::IInjectable {
public:
    static constexpr float DefaultDuration = 3.0f;

    void Construct(eng::Resolver& resolver) override;

    void AddBubble(ChatBubble& bubble) { _bubbles.emplace_back(&bubble); }
    void SetDuration(float seconds) { _duration = seconds; }
    void SetEventBus(std::shared_ptr<IEventBus> eventBus) { _eventBus = std::move(eventBus); }
    float Duration() const { return _duration; }

    void ShowBubble(PlayerType playerType, std::shared_ptr<eng::Sprite> sprite);
    void ShowBubble(PlayerType playerType, std::string text);
    void HideBubble(PlayerType playerType);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

    const std::shared_ptr<IEventBus>& EventBus() const { return _eventBus; }

private:
    struct PlayerBubbleInfo {
        eng::Ref<ChatBubble> Bubble;
        std::unique_ptr<carrom::TaskQueue> TaskQueue;
        eng::CancellationTokenSource Cts;
    };
    struct AnimationInfo {
        eng::Ref<ChatBubble> Bubble;
        std::shared_ptr<eng::Sprite> sprite;
        std::string text;
    };

    void BuildPlayerInfo(PlayerType playerType);
    void RenewQueue(PlayerBubbleInfo& info);
    void Enqueue(PlayerType playerType, std::shared_ptr<eng::Sprite> sprite, std::string text);
    // Runs without the controller: it may be destroyed while a bubble is on screen.
    static eng::Task<> BubbleAnimation(AnimationInfo info, float duration, eng::CancellationToken destroyToken);

    std::vector<eng::Ref<ChatBubble>> _bubbles;
    float _duration = DefaultDuration;
    eng::CancellationTokenSource _destroySource;
    eng::CancellationToken _cancellationToken;
    std::map<PlayerType, PlayerBubbleInfo> _playerDict;
    std::shared_ptr<IEventBus> _eventBus;
};

}  // namespace carrom
