#pragma once
#include <functional>

#include "engine/core/Engine.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/LifetimeOwner.h"
#include "engine/tasks/Task.h"

// Waits on the frame loop of the current engine (eng::Engine::Current()), on the main thread.
//
// - Every wait is checked from the next frame on (for FixedStep: the next fixed step), never in the
//   step that called it; waits of one phase are checked in the order they were made.
// - The token is observed at each check: a wait whose token is cancelled ends canceled at its next
//   check, raising OperationCanceledException into the awaiter. A token that is already cancelled at
//   the call gives a canceled task at once.
// - The owner overloads tie the wait to a scene object or component: once the owner is destroyed the
//   wait is dropped at its next check and never resumes (see Task.h on dropped frames). Waits still
//   pending when their engine is destroyed are dropped too.
// - Phases other than FixedStep, Update and LateUpdate work as well (Tweens, Animators, Layout,
//   EndOfFrame); Render runs only with a platform.

namespace eng {

enum class TimeKind {
    Game,  // scaled game time: stands still while the time scale is 0
    Real,  // unscaled frame time: runs at time scale 0, stops while the application is in the background
};

// Resumes at the next frame's `phase` (Update by default).
Task<> NextFrameAsync(CancellationToken token = {}, FramePhase phase = FramePhase::Update);
Task<> NextFrameAsync(LifetimeOwner owner, CancellationToken token = {}, FramePhase phase = FramePhase::Update);

// Resumes in the Update phase of the first later frame at which `milliseconds` of the chosen clock have
// passed since the call (at the earliest the next frame, even for 0).
Task<> DelayAsync(double milliseconds, CancellationToken token = {}, TimeKind kind = TimeKind::Game);
Task<> DelayAsync(LifetimeOwner owner, double milliseconds, CancellationToken token = {},
                  TimeKind kind = TimeKind::Game);

// Checks `predicate` once per frame in `phase`, the first time in the next frame, and resumes when it
// holds (WaitUntil) or stops holding (WaitWhile). A predicate that throws ends the wait with its error.
Task<> WaitUntilAsync(std::function<bool()> predicate, CancellationToken token = {},
                      FramePhase phase = FramePhase::Update);
Task<> WaitUntilAsync(LifetimeOwner owner, std::function<bool()> predicate, CancellationToken token = {},
                      FramePhase phase = FramePhase::Update);
Task<> WaitWhileAsync(std::function<bool()> predicate, CancellationToken token = {},
                      FramePhase phase = FramePhase::Update);
Task<> WaitWhileAsync(LifetimeOwner owner, std::function<bool()> predicate, CancellationToken token = {},
                      FramePhase phase = FramePhase::Update);

}  // namespace eng
