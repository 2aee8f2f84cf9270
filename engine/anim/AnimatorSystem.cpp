/*
 * Two frame hooks drive this code: the animator phase evaluates the registered animators, and the
 * late phase tests the pending waits against the states that evaluation left. A new wait stores a
 * snapshot of the current state and hands out the task of its completion source. Once its
 * condition holds it moves to a second list, and its task completes after the pending list has
 * been compacted, so resumed code can add waits.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <exception>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace eng {

AnimatorSystem::AnimatorSystem(Engine& engine) : _engine(engine) {
    _animatorHook = engine.AddHook(FramePhase::Animators, [this] { EvaluateAll(); });
    _lateHook = engine.AddHook(FramePhase::LateUpdate, [this] { TestWaits(); });
}

AnimatorSystem::~AnimatorSystem() {
    _engine.RemoveHook(_animatorHook);
    _engine.RemoveHook(_lateHook);
    // Pending waits go with their completion sources: their awaiters are dropped, never resumed.
}

AnimatorSystem& AnimatorSystem::Current() {
    return Engine::Current().Service<AnimatorSystem>();
}

void AnimatorSystem::Register(Animator& animator) {
    _animators.emplace_back(&animator);
}

Task<> AnimatorSystem::AddWait(Animator& animator, AnimatorWaitKind kind, uint32_t stateHash) {
    Wait wait;
    wait.animator = &animator;
    wait.kind = kind;
    wait.hash = stateHash;
    wait.seen = animator.GetCurrentAnimatorStateInfo();
    // Being current when the wait begins counts as having been seen: a state left before the first test
    // (a transition taken in this frame's animator phase) still finishes the wait.
    wait.stateSeen = wait.seen.Matches(stateHash);
    Task<> task = wait.source.Task();
    _waits.push_back(std::move(wait));
    return task;
}

void AnimatorSystem::EvaluateAll() {
    const FrameTime& time = _engine.Time();
    bool holes = false;
    // The index, the fixed count and the copied Ref let an animator be registered during the pass:
    // the vector may reallocate, and the newcomer is first evaluated in the next frame.
    size_t count = _animators.size();
    for (size_t i = 0; i < count; ++i) {
        Ref<Animator> ref = _animators[i];
        Animator* animator = ref.Get();
        if (!animator) {
            holes = true;
            continue;
        }
        if (!animator->IsActiveAndEnabled()) continue;
        try {
            animator->Evaluate(animator->UsesUnscaledTime() ? time.unscaledDeltaTime : time.deltaTime);
        } catch (const std::exception& e) {
            EngineLog::Exception(e);
        }
    }
    if (holes) std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
}

bool AnimatorSystem::Holds(Wait& wait, const Animator& animator) {
    AnimatorStateInfo current = animator.GetCurrentAnimatorStateInfo();
    switch (wait.kind) {
        case AnimatorWaitKind::Current:
            return current.Matches(wait.hash);
        case AnimatorWaitKind::Enter:
            // With B awaited and current at the start, the tests read B (false), A (seen becomes
            // A, false), then B again (true).
            if (current.IsSameState(wait.seen)) return false;
            wait.seen = current;
            return current.Matches(wait.hash);
        case AnimatorWaitKind::Finish:
            if (current.Matches(wait.hash)) {
                wait.stateSeen = true;
                return false;
            }
            return wait.stateSeen;
    }
    return false;
}

void AnimatorSystem::TestWaits() {
    if (_waits.empty()) return;
    // Keeps the waits of destroyed animators until the function returns, so their sources are not
    // destroyed while _waits is being walked.
    std::vector<Wait> dropped;
    for (size_t i = _waits.size(); i-- > 0;) {
        Wait& wait = _waits[i];
        const Animator* animator = wait.animator.Get();
        if (!animator) {
            wait.done = true;
            dropped.push_back(std::move(wait));
            continue;
        }
        if (!animator->GetObject().ActiveInHierarchy()) continue;
        if (Holds(wait, *animator)) {
            wait.done = true;
            _completed.push_back(std::move(wait));
        }
    }
    // Moving a wait copies its done flag, so the emptied slots still read true and are found here.
    std::erase_if(_waits, [](const Wait& w) { return w.done; });
    // Awaiters resume here, inside the late step; waits they start are tested from the next frame on.
    for (size_t i = 0; i < _completed.size(); ++i) _completed[i].source.TrySetResult();
    _completed.clear();
}

}  // namespace eng
