#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace eng {

class SceneObject;

// How a tween runs its second and later loops.
enum class LoopMode {
    Restart,      // from the start again
    Yoyo,         // back and forth
    Incremental,  // each loop goes on from where the last ended (sequences restart instead)
};

// What a tween does when the object it is linked to goes away or goes inactive.
enum class LinkBehaviour {
    KillOnDestroy,   // dies quietly when the object is destroyed
    KillOnDisable,   // ... or as soon as the object is inactive in the hierarchy
    PauseOnDisable,  // stands still while the object is inactive, dies with it
};

// The shared state behind a tween handle: timing, loops, callbacks and what waits for its end. A tween
// runs on its own in the engine's tween runner, or nested inside a sequence, which then drives it.
// Positions are seconds from the tween's start, loops included, delay excluded.
class TweenNode : public std::enable_shared_from_this<TweenNode> {
public:
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;
    virtual ~TweenNode();

    // Settings. Loops, delay and unscaled time only count before the tween has started, and loops and
    // delay are fixed once the tween sits in a sequence (its length is part of the sequence's timeline).
    void SetEase(Ease ease) { _ease = ease; }
    Ease GetEase() const { return _ease; }
    void SetLoops(int loops, LoopMode mode);
    void SetDelay(float seconds);
    float Delay() const { return static_cast<float>(_delay); }
    void SetUnscaledTime(bool unscaled) { _unscaled = unscaled; }
    bool UsesUnscaledTime() const { return _unscaled; }
    void SetLink(Ref<SceneObject> object, LinkBehaviour behaviour);
    // Tweens of a scene object's transform name that object: when it is gone they die quietly too.
    void SetTarget(Ref<SceneObject> object);

    void SetOnStart(std::function<void()> fn) { _onStart = std::move(fn); }
    void SetOnUpdate(std::function<void()> fn) { _onUpdate = std::move(fn); }
    void SetOnStepComplete(std::function<void()> fn) { _onStepComplete = std::move(fn); }
    void SetOnComplete(std::function<void()> fn) { _onComplete = std::move(fn); }
    void SetOnKill(std::function<void()> fn) { _onKill = std::move(fn); }

    // Control, for tweens that are not nested: a sequence owns the clock of what it holds.
    void Pause();
    void Play();
    void Kill(bool complete);

    // Not yet ended, nor about to die with its link or target; a nested tween ends with its sequence.
    bool IsActive() const;
    bool HasEnded() const { return _ended; }
    bool IsPlaying() const;  // active and not paused
    bool IsNested() const { return _parent != nullptr; }
    bool HasStarted() const { return _started; }
    bool HasCompleted() const { return _completed; }  // reached its end (a nested one: this loop of its sequence)
    // One loop's length, or every loop's; endless loops give infinity.
    double LoopDuration() const { return _duration; }
    double FullDuration() const;
    double Position() const { return _position; }
    int Loops() const { return _loops; }
    int CompletedLoops() const { return _completedLoops; }

    // One-shot listeners of the tween's end (completed or killed), or of a nested tween's completion,
    // called with true. A tween that dies quietly (its link or target went away, its engine ended)
    // calls them with false: the wait is dropped.
    uint64_t AddEndListener(std::function<void(bool finished)> fn);
    void RemoveEndListener(uint64_t id);

    // What the link and the target say about the next step.
    enum class LinkState { Run, Hold, Kill, Dead };
    LinkState CheckLink() const;

protected:
    explicit TweenNode(double duration, Ease ease);

    // Reads start values; runs once, at the first step.
    virtual void Startup() {}
    // Shows loop `loop` moving from `from` to `to` (loop-local seconds). `includeFrom` says that steps
    // exactly at `from` have not run yet in this loop.
    virtual void Apply(int loop, double from, double to, bool includeFrom, bool allowCallbacks) = 0;
    // Puts everything this tween drives back where it was before its first loop (sequences only).
    virtual void RewindChildren() {}
    // Shows the start values again (value tweens only).
    virtual void ShowStart() {}
    // Drops getters, setters and held tweens once the tween has ended.
    virtual void ReleaseResources() {}
    virtual void ForEachChild(const std::function<void(TweenNode&)>&) {}

    void SetLoopDuration(double duration) { _duration = duration; }
    bool TargetAlive() const;
    bool Halted() const;  // this tween or the sequence above it was killed or must stop
    TweenNode& Root();
    const TweenNode& Root() const;
    // Runs a user callback unless the tween was killed meanwhile. A throw ends up in the runner's step
    // (or the completing kill), which logs it and kills the whole tween.
    void Invoke(const std::function<void()>& fn);

    Ease _ease;
    LoopMode _loopMode = LoopMode::Restart;

private:
    friend class SequenceNode;
    friend class TweenRunner;

    // Runner side: one step of a tween that is not nested, and the quiet end of one whose object is gone.
    void Advance(double delta);
    void EndQuietly();

    // Sequence side.
    bool CanBeNested() const { return !_started && !_ended && !_parent; }
    void AttachTo(TweenNode& parent);
    bool IsAncestorOrSelf(const TweenNode& node) const;
    // Moves to `position` (seconds from the start, loops included), running what lies on the way.
    void Goto(double position, bool allowCallbacks);
    // Back to before the first step, keeping the start values read then.
    void Rewind();

    void CompleteNow();
    void End(bool quietly);
    void StartLoop();
    void OnReachedEnd(bool allowCallbacks);
    void ClearCallbacks();
    void CollectEnd(std::vector<std::function<void()>>& kills, std::vector<std::function<void(bool)>>& listeners,
                    bool quietly);
    std::pair<int, double> LoopOf(double position) const;

    double _duration;
    int _loops = 1;
    double _delay = 0;
    double _delayLeft = 0;
    double _position = 0;
    int _completedLoops = 0;
    bool _unscaled = false;
    bool _playing = true;
    bool _started = false;
    bool _applied = false;  // shown at least once since the start of its first loop
    bool _completed = false;
    bool _ended = false;
    bool _evaluating = false;
    bool _completeRequested = false;
    TweenNode* _parent = nullptr;  // the sequence that holds this one; it clears this when it goes

    Ref<SceneObject> _link;
    bool _hasLink = false;
    LinkBehaviour _linkBehaviour = LinkBehaviour::KillOnDestroy;
    Ref<SceneObject> _target;
    bool _hasTarget = false;

    std::function<void()> _onStart;
    std::function<void()> _onUpdate;
    std::function<void()> _onStepComplete;
    std::function<void()> _onComplete;
    std::function<void()> _onKill;
    std::vector<std::pair<uint64_t, std::function<void(bool)>>> _endListeners;
    uint64_t _nextListener = 1;
};

}  // namespace eng
