/*
 * Plays speech bubbles for two sides through one task queue per side, so that a side's requests
 * follow one another. OnCreated gives each side its bubble and queue, and requests that come
 * earlier find no entry and are dropped. Cancellation has two levels: a source per side, which
 * HideBubble cancels and replaces together with the queue, and a destroy token, which also reaches
 * the wait of a bubble on screen.
 */
#include "match/chat/BubbleController.h"

#include <utility>

#include "engine/di/Resolver.h"
#include "engine/log/Log.h"
#include "engine/tasks/Frames.h"
#include "framework/extras/TaskExtensions.h"

namespace carrom {

void BubbleController::Construct(eng::Resolver& resolver) {
    _eventBus = resolver.Get<IEventBus>();
}

void BubbleController::OnCreated() {
    // Must come before BuildPlayerInfo, because RenewQueue links each side's source to this token.
    _cancellationToken = _destroySource.Token();
    BuildPlayerInfo(PlayerType::Player);
    BuildPlayerInfo(PlayerType::Opponent);
}

void BubbleController::OnDestroyed() {
    _destroySource.Cancel();
    for (auto& [type, info] : _playerDict) info.Cts.Dispose();
}

void BubbleController::BuildPlayerInfo(PlayerType playerType) {
    PlayerBubbleInfo info;
    // The first bubble of the side wins. Without one the entry is still stored, and Enqueue then
    // warns instead of returning silently.
    for (const auto& bubble : _bubbles) {
        if (bubble && bubble->PlayerType() == playerType) {
            info.Bubble = bubble;
            break;
        }
    }
    RenewQueue(info);
    _playerDict[playerType] = std::move(info);
}

void BubbleController::RenewQueue(PlayerBubbleInfo& info) {
    // Cancellation passes one way: destruction cancels both sides, while cancelling one side
    // leaves the other and the destroy token untouched.
    info.Cts = eng::CancellationTokenSource::CreateLinkedTokenSource({_cancellationToken});
    info.TaskQueue = std::make_unique<carrom::TaskQueue>(info.Cts.Token());
}

void BubbleController::ShowBubble(PlayerType playerType, std::shared_ptr<eng::Sprite> sprite) {
    Enqueue(playerType, std::move(sprite), {});
}

void BubbleController::ShowBubble(PlayerType playerType, std::string text) {
    Enqueue(playerType, nullptr, std::move(text));
}

void BubbleController::HideBubble(PlayerType playerType) {
    auto it = _playerDict.find(playerType);
    if (it == _playerDict.end()) return;
    it->second.Cts.Cancel();
    it->second.Cts.Dispose();
    RenewQueue(it->second);
}

void BubbleController::Enqueue(PlayerType playerType, std::shared_ptr<eng::Sprite> sprite, std::string text) {
    auto it = _playerDict.find(playerType);
    if (it == _playerDict.end()) return;  // before creation or for no side: nobody to show it
    PlayerBubbleInfo& info = it->second;
    if (!info.Bubble) {
        eng::EngineLog::Warning("The bubble controller '" + GetObject().Name() + "' has no bubble for this side.");
        return;
    }
    // The queued task owns copies and captures no controller, so a later SetDuration affects only
    // later requests.
    AnimationInfo request{info.Bubble, std::move(sprite), std::move(text)};
    float duration = _duration;
    eng::CancellationToken destroyToken = _cancellationToken;
    info.TaskQueue->Enqueue([request = std::move(request), duration, destroyToken]() {
        return BubbleAnimation(request, duration, destroyToken);
    });
}

eng::Task<> BubbleController::BubbleAnimation(AnimationInfo info, float duration, eng::CancellationToken destroyToken) {
    if (!info.Bubble) co_return;
    info.Bubble->Setup(info.sprite, info.text);
    if (BoolAnimator* animator = info.Bubble->Animator()) animator->SetValue(true);

    // Fractions of a millisecond are cut off: 3.0 seconds gives 3000, 0.0015 gives 1.
    auto milliseconds = static_cast<double>(static_cast<long long>(static_cast<double>(duration) * 1000.0));
    co_await TaskExtensions::SafeAsync(eng::DelayAsync(milliseconds, destroyToken, eng::TimeKind::Game));

    // The scene may have taken the bubble with it by now.
    if (!info.Bubble) co_return;
    // Fetched again, since the pointer from before the wait may be stale.
    BoolAnimator* animator = info.Bubble->Animator();
    if (!animator) co_return;
    // On destruction the flag is just switched off; otherwise the task lasts until the hiding has
    // finished.
    if (destroyToken.IsCancellationRequested()) {
        animator->SetValue(false);
        co_return;
    }
    co_await animator->SetValueAsync(false);
}

}  // namespace carrom
