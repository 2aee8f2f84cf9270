#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tween/TweenAwaiter.h"
#include "engine/tween/TweenNode.h"

namespace eng {

// The chainable controls shared by `Tween` and `Sequence`; `Self` is the handle type that chaining returns.
// A handle is cheap to copy and every copy names the same tween. An empty handle ignores every call and
// reads as inactive. Settings that shape the timeline (loops, delay) are taken only before the first step.
template <class Self>
class TweenHandle {
public:
    Self& SetEase(Ease ease) {
        if (_node) _node->SetEase(ease);
        return self();
    }
    // `loops` < 0: endless.
    Self& SetLoops(int loops, LoopMode mode = LoopMode::Restart) {
        if (_node) _node->SetLoops(loops, mode);
        return self();
    }
    Self& SetDelay(float seconds) {
        if (_node) _node->SetDelay(seconds);
        return self();
    }
    // Unscaled time keeps running while the game's time scale is 0.
    Self& SetUnscaledTime(bool unscaled = true) {
        if (_node) _node->SetUnscaledTime(unscaled);
        return self();
    }
    // The tween dies quietly (no callbacks, its waiters are not resumed) once `object` is destroyed.
    Self& SetLink(Ref<SceneObject> object, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy) {
        if (_node) _node->SetLink(std::move(object), behaviour);
        return self();
    }
    Self& OnStart(std::function<void()> fn) {
        if (_node) _node->SetOnStart(std::move(fn));
        return self();
    }
    Self& OnUpdate(std::function<void()> fn) {
        if (_node) _node->SetOnUpdate(std::move(fn));
        return self();
    }
    Self& OnStepComplete(std::function<void()> fn) {
        if (_node) _node->SetOnStepComplete(std::move(fn));
        return self();
    }
    Self& OnComplete(std::function<void()> fn) {
        if (_node) _node->SetOnComplete(std::move(fn));
        return self();
    }
    // After a kill and after completion (the tween always ends by being killed).
    Self& OnKill(std::function<void()> fn) {
        if (_node) _node->SetOnKill(std::move(fn));
        return self();
    }
    Self& Pause() {
        if (_node) _node->Pause();
        return self();
    }
    Self& Play() {
        if (_node) _node->Play();
        return self();
    }

    // Stops the tween. With `complete` it first runs to its end (an endless one to the end of its loop),
    // with every step and callback on the way, then completes. Waiters resume inside this call.
    void Kill(bool complete = false) const {
        if (_node) _node->Kill(complete);
    }
    void Complete() const { Kill(true); }

    bool IsActive() const { return _node && _node->IsActive(); }
    bool IsPlaying() const { return _node && _node->IsPlaying(); }
    bool IsEmpty() const { return !_node; }
    // Seconds of all loops (infinity when endless), or of one.
    float Duration(bool includeLoops = true) const {
        if (!_node) return 0;
        return static_cast<float>(includeLoops ? _node->FullDuration() : _node->LoopDuration());
    }
    // Seconds played so far, loops included, delay excluded.
    float Elapsed() const { return _node ? static_cast<float>(_node->Position()) : 0; }
    int CompletedLoops() const { return _node ? _node->CompletedLoops() : 0; }

    // `co_await tween` resumes when it completes or is killed (see TweenAwaiter).
    TweenAwaiter operator co_await() const { return TweenAwaiter(_node); }
    // Ends when the tween ends; cancelling `token` kills the tween where it stands and ends the task
    // canceled (OperationCanceledException for the awaiter).
    Task<> AwaitAsync(CancellationToken token = {}) const { return AwaitTweenAsync(_node, std::move(token)); }

    const std::shared_ptr<TweenNode>& Node() const { return _node; }
    bool operator==(const TweenHandle& other) const { return _node == other._node; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenNode> node) : _node(std::move(node)) {}

    std::shared_ptr<TweenNode> _node;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace eng
