/*
 * Moves a tween along its timeline and settles how it ends. A step enters at Advance, which uses
 * up the delay and hands a target position to Goto; Goto splits the move at loop boundaries and
 * calls the virtual Apply for each stretch, with user callbacks in between. For a tween that is
 * not nested, reaching the end, a kill or a throw leads to End, which marks the whole tree ended
 * before it runs kill callbacks and end listeners. The root's evaluating flag keeps callbacks from
 * being destroyed while one of them may still be on the stack.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

// Frame deltas are floats summed in doubles: a step this close to a boundary counts as on it, so a
// 1 s tween driven by sixty 1/60 s frames ends on the sixtieth.
constexpr double kTimeEpsilon = 1e-6;
// A frame can cross at most this many loops of a very short looping tween; the rest are skipped.
constexpr int kMaxLoopsPerStep = 1000;

// Runs `f`; a throw is logged and reported as false.
template <class F>
bool Guarded(F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        EngineLog::Exception(e);
    } catch (...) {
        EngineLog::Error("unknown exception in a tween callback");
    }
    return false;
}

}  // namespace

TweenNode::TweenNode(double duration, Ease ease) : _ease(ease), _duration(std::max(0.0, duration)) {}

TweenNode::~TweenNode() = default;

void TweenNode::SetLoops(int loops, LoopMode mode) {
    if (_started || _parent) {
        EngineLog::Warning("a tween's loops cannot change once it has started or sits in a sequence");
        return;
    }
    // Zero becomes one loop and every negative count becomes -1, so later code sees either -1 or
    // at least 1.
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopMode = mode;
}

void TweenNode::SetDelay(float seconds) {
    if (_started || _parent) {
        EngineLog::Warning("a tween's delay cannot change once it has started or sits in a sequence");
        return;
    }
    _delay = std::max(0.0f, seconds);
    // The wait begins anew even if part of an earlier delay has passed: with 0.4 s of 1 s left,
    // setting 2 waits 2 s more.
    _delayLeft = _delay;
}

void TweenNode::SetLink(Ref<SceneObject> object, LinkBehaviour behaviour) {
    _link = std::move(object);
    _hasLink = true;
    _linkBehaviour = behaviour;
}

void TweenNode::SetTarget(Ref<SceneObject> object) {
    _target = std::move(object);
    _hasTarget = true;
}

void TweenNode::Pause() {
    if (!_parent) _playing = false;
}

void TweenNode::Play() {
    if (!_parent && !_ended) _playing = true;
}

void TweenNode::Kill(bool complete) {
    if (_parent) {
        EngineLog::Warning("a tween inside a sequence is controlled by its sequence; kill the sequence instead");
        return;
    }
    if (_ended) return;
    if (CheckLink() == LinkState::Dead) {
        // Its object is gone: what its callbacks would touch may be gone too.
        EndQuietly();
    } else if (!complete) {
        End(false);
    } else if (_evaluating) {
        // Asked from one of its own callbacks: finish the step under way first, then run to the end.
        _completeRequested = true;
    } else {
        CompleteNow();
    }
}

// A nested tween is active while nothing from it up to its root has ended; the link and target
// consulted are the root's.
bool TweenNode::IsActive() const {
    const TweenNode* n = this;
    for (; n->_parent; n = n->_parent)
        if (n->_ended) return false;
    return !n->_ended && n->CheckLink() != LinkState::Dead;
}

bool TweenNode::IsPlaying() const {
    return IsActive() && Root()._playing;
}

double TweenNode::FullDuration() const {
    // Tested before the loop count, so an endless tween of zero length has length 0 rather than
    // infinity.
    if (_duration <= 0) return 0;
    if (_loops < 0) return std::numeric_limits<double>::infinity();
    return _duration * _loops;
}

uint64_t TweenNode::AddEndListener(std::function<void(bool)> fn) {
    uint64_t id = _nextListener++;
    _endListeners.emplace_back(id, std::move(fn));
    return id;
}

void TweenNode::RemoveEndListener(uint64_t id) {
    std::erase_if(_endListeners, [id](const auto& l) { return l.first == id; });
}

// The flags tell a link or target that was never set from one whose object is gone. A dead target
// outranks whatever the link says.
TweenNode::LinkState TweenNode::CheckLink() const {
    if (_hasTarget && !_target) return LinkState::Dead;
    if (!_hasLink) return LinkState::Run;
    SceneObject* object = _link.Get();
    if (!object) return LinkState::Dead;
    if (_linkBehaviour == LinkBehaviour::KillOnDestroy || object->ActiveInHierarchy()) return LinkState::Run;
    return _linkBehaviour == LinkBehaviour::KillOnDisable ? LinkState::Kill : LinkState::Hold;
}

void TweenNode::Advance(double delta) {
    if (_ended || _parent || !_playing) return;
    // A callback may drop the last handle; this keeps the node alive until the flags below have
    // been read.
    auto self = shared_from_this();
    if (_delayLeft > 0) {
        if (delta < _delayLeft) {
            _delayLeft -= delta;
            return;
        }
        // What the delay leaves of the step goes into the tween: with 0.25 s left, a 0.4 s step
        // starts it 0.15 s in.
        delta -= _delayLeft;
        _delayLeft = 0;
    }
    _evaluating = true;
    // A throwing callback, getter or setter kills its tween; the other tweens run on.
    bool ok = Guarded([&] { Goto(_position + delta, true); });
    _evaluating = false;
    if (!ok) End(false);
    if (_completeRequested && !_ended) CompleteNow();
    if (_ended) ClearCallbacks();
}

void TweenNode::CompleteNow() {
    if (_ended) return;
    auto self = shared_from_this();
    _completeRequested = false;
    _delayLeft = 0;
    // With 2 s loops at position 5, LoopOf gives loop 2, so `_loops` becomes 3 and the target
    // below is 6 instead of infinity.
    if (_loops < 0) _loops = (_started ? LoopOf(_position).first : 0) + 1;  // an endless tween ends its loop
    _evaluating = true;
    Guarded([&] { Goto(FullDuration(), true); });
    _evaluating = false;
    // Does nothing if Goto already ended the tween on arrival; after a throw, this is what ends
    // it.
    End(false);
    ClearCallbacks();
}

void TweenNode::EndQuietly() {
    End(true);
    if (!Root()._evaluating) ClearCallbacks();
}

void TweenNode::End(bool quietly) {
    if (_ended) return;
    auto self = shared_from_this();
    std::vector<std::function<void()>> kills;
    std::vector<std::function<void(bool)>> listeners;
    // Everything to call is taken out first, so a callback that kills this tween again finds it
    // ended and returns at once.
    CollectEnd(kills, listeners, quietly);
    for (auto& fn : kills) Guarded(fn);
    for (auto& fn : listeners) Guarded([&] { fn(!quietly); });
    // Callbacks may be running further up the stack; they are released once the step is over.
    if (!Root()._evaluating) ClearCallbacks();
}

void TweenNode::CollectEnd(std::vector<std::function<void()>>& kills, std::vector<std::function<void(bool)>>& listeners,
                           bool quietly) {
    if (_ended) return;
    _ended = true;
    _playing = false;
    // Children go first, so their kill callbacks run before their sequence's.
    ForEachChild([&](TweenNode& child) { child.CollectEnd(kills, listeners, quietly); });
    if (!quietly && _onKill) kills.push_back(std::move(_onKill));
    for (auto& [id, fn] : _endListeners) listeners.push_back(std::move(fn));
    _onKill = nullptr;
    _endListeners.clear();
}

void TweenNode::ClearCallbacks() {
    // Dropping callbacks breaks the cycles of callbacks that hold a handle to their own tween.
    _onStart = nullptr;
    _onUpdate = nullptr;
    _onStepComplete = nullptr;
    _onComplete = nullptr;
    _onKill = nullptr;
    _endListeners.clear();
    // Children are cleared before ReleaseResources, which may let go of them.
    ForEachChild([](TweenNode& child) { child.ClearCallbacks(); });
    ReleaseResources();
}

void TweenNode::AttachTo(TweenNode& parent) {
    _parent = &parent;
    _playing = true;
    _delay = 0;
    _delayLeft = 0;
}

bool TweenNode::IsAncestorOrSelf(const TweenNode& node) const {
    for (const TweenNode* n = this; n; n = n->_parent)
        if (n == &node) return true;
    return false;
}

// Unlike CheckLink, this ignores the link behaviour: an inactive object still counts as alive.
bool TweenNode::TargetAlive() const {
    return (!_hasTarget || _target) && (!_hasLink || _link);
}

bool TweenNode::Halted() const {
    for (const TweenNode* n = this; n; n = n->_parent)
        if (n->_ended) return true;
    return false;
}

TweenNode& TweenNode::Root() {
    TweenNode* n = this;
    while (n->_parent) n = n->_parent;
    return *n;
}

const TweenNode& TweenNode::Root() const {
    const TweenNode* n = this;
    while (n->_parent) n = n->_parent;
    return *n;
}

void TweenNode::Invoke(const std::function<void()>& fn) {
    if (fn && !Halted()) fn();
}

// Splits a position into loop index and loop-local seconds. An inner boundary belongs to the loop
// that begins there, the final end to the last loop: with three 1 s loops, 1 gives {1, 0} but 3
// gives {2, 1}.
std::pair<int, double> TweenNode::LoopOf(double position) const {
    if (_duration <= 0) return {0, 0};
    if (_loops >= 0 && position >= FullDuration() - kTimeEpsilon) return {_loops - 1, _duration};
    double k = std::floor((position + kTimeEpsilon) / _duration);
    if (k < 0) k = 0;
    double local = std::max(0.0, position - k * _duration);
    // Capped one below the int maximum so that callers can add 1 to the index.
    return {static_cast<int>(std::min(k, double(std::numeric_limits<int>::max() - 1))), local};
}

void TweenNode::Goto(double target, bool allowCallbacks) {
    if (Halted()) return;
    if (!_started) {
        _started = true;
        Startup();
        if (allowCallbacks) Invoke(_onStart);
        if (Halted()) return;
    }

    if (_duration <= 0) {
        // A zero-length step happens once per run through its timeline.
        if (_applied) return;
        Apply(0, 0, 0, true, allowCallbacks);
        _applied = true;
        if (Halted()) return;
        if (allowCallbacks) Invoke(_onUpdate);
        OnReachedEnd(allowCallbacks);
        return;
    }

    const double total = FullDuration();
    target = std::clamp(target, 0.0, total);
    if (total - target < kTimeEpsilon) target = total;
    const double previous = _position;
    // A zero step is skipped only once something has been shown; the first one must still apply
    // the start.
    if (target == previous && _applied) return;
    const auto [fromLoop, fromLocal] = LoopOf(previous);
    const auto [toLoop, toLocal] = LoopOf(target);

    // One Apply covers the whole move, without replaying the loops between: with 2 s loops, going
    // from 5 to 1.5 shows loop 0 from 2 back to 1.5.
    if (target < previous) {
        // Only nested tweens run backwards: in a sequence's yoyo loop or under an overshooting ease.
        Apply(toLoop, toLoop == fromLoop ? fromLocal : _duration, toLocal, false, false);
        _position = target;
        _completed = false;
        _completedLoops = toLoop;
        _applied = true;
        return;
    }

    if (toLoop == fromLoop) {
        Apply(fromLoop, fromLocal, toLocal, !_applied, allowCallbacks);
    } else {
        Apply(fromLoop, fromLocal, _duration, !_applied, allowCallbacks);
        _completedLoops = fromLoop + 1;
        if (allowCallbacks) Invoke(_onStepComplete);
        // From loop 0 to loop 5000 this runs 4000 to 4999; loops 1 to 3999 are skipped together
        // with their callbacks.
        for (int k = std::max(fromLoop + 1, toLoop - kMaxLoopsPerStep); k < toLoop; ++k) {
            if (Halted()) return;
            StartLoop();
            Apply(k, 0, _duration, true, allowCallbacks);
            _completedLoops = k + 1;
            if (allowCallbacks) Invoke(_onStepComplete);
        }
        if (Halted()) return;
        StartLoop();
        Apply(toLoop, 0, toLocal, true, allowCallbacks);
    }
    _applied = true;
    // Set after Apply and the step callbacks, which therefore still read the position from before
    // this step; `_onUpdate` reads the new one.
    _position = target;
    if (Halted()) return;
    if (allowCallbacks) Invoke(_onUpdate);
    if (target >= total) OnReachedEnd(allowCallbacks);
}

void TweenNode::StartLoop() {
    // A yoyo loop starts where the previous one stopped, so putting the children back would make
    // them jump.
    if (_loopMode != LoopMode::Yoyo) RewindChildren();
}

void TweenNode::OnReachedEnd(bool allowCallbacks) {
    if (Halted()) return;
    _completed = true;
    // An endless tween gets here only with zero length, and then counts one loop.
    _completedLoops = std::max(1, _loops);
    if (allowCallbacks) {
        Invoke(_onStepComplete);
        Invoke(_onComplete);
    }
    if (Halted()) return;
    if (!_parent) {
        End(false);
        return;
    }
    // A nested tween's waiters hear of its first completion; the sequence may run it again later.
    auto listeners = std::move(_endListeners);
    // Emptied before the calls, so a listener added by one of them waits for the next completion.
    _endListeners.clear();
    for (auto& [id, fn] : listeners) Guarded([&] { fn(true); });
}

// `_started` stays set, so Startup and `_onStart` do not run again. Clearing `_applied` lets a
// zero-length tween run once more and makes the next Apply include its starting point.
void TweenNode::Rewind() {
    if (!_started) return;
    RewindChildren();
    ShowStart();
    _position = 0;
    _applied = false;
    _completed = false;
    _completedLoops = 0;
}

}  // namespace eng
