#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"

namespace eng {

class Animator;

enum class AnimatorWaitKind {
    Current,  // the state is the current one
    Enter,    // the layer has changed into the state
    Finish,   // the state has been current since the wait began and no longer is
};

// The per-engine home of the animators: it evaluates them in the animator phase (in the order they were
// created) and tests the state waits once per frame in the late phase, after the animators and the
// components' late updates.
//
// Waits: every pending wait is tested at each late step, starting with the first one after it was made
// (so a wait that already holds ends at that step, never inside the call). They are tested newest first,
// and the ones that hold are completed in that order: among waits that end in the same frame, the one
// added last resumes first, inside the late step. A wait is not tested while its animator's object is
// inactive, and once the animator is destroyed the wait is dropped: it never ends, and whatever awaits it
// is never resumed.
class AnimatorSystem {
public:
    explicit AnimatorSystem(Engine& engine);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    static AnimatorSystem& Current();

    void Register(Animator& animator);
    // No check that the animator has the state: see AnimatorWaits.h for the checked waits.
    Task<> AddWait(Animator& animator, AnimatorWaitKind kind, uint32_t stateHash);
    size_t PendingWaitCount() const { return _waits.size(); }

private:
    struct Wait {
        Ref<Animator> animator;
        AnimatorWaitKind kind = AnimatorWaitKind::Current;
        uint32_t hash = 0;
        AnimatorStateInfo seen;  // Enter: the state at the last test
        bool stateSeen = false;  // Finish: the state has been current
        CompletionSource<> source;
        bool done = false;
    };

    void EvaluateAll();
    void TestWaits();
    static bool Holds(Wait& wait, const Animator& animator);

    Engine& _engine;
    HookId _animatorHook;
    HookId _lateHook;
    std::vector<Ref<Animator>> _animators;
    std::vector<Wait> _waits;
    std::vector<Wait> _completed;  // reused from frame to frame
};

}  // namespace eng
