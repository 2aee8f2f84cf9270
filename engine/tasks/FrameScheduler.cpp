/*
 * Keeps waits and repeating callbacks in one list per frame phase and works them from engine
 * hooks. A wait becomes an entry stamped with the current frame or fixed step index, and its
 * caller gets a task sharing the entry's core. When the phase runs, RunPhase passes over entries
 * stamped with the current index and hands the others to Process, which drops, cancels, completes
 * or keeps them. The free functions at the end forward to the scheduler of the current engine.
 */
#include "engine/tasks/FrameScheduler.h"

#include <iterator>
#include <stdexcept>

#include "engine/log/Log.h"

namespace eng {
namespace {

constexpr double TimeTolerance = 1e-6;  // seconds; sums of frame deltas drift by far less

// Guards the array accesses: a value outside the phases, Count included, throws before it can
// index the lists or hooks.
int Index(FramePhase phase) {
    int index = static_cast<int>(phase);
    if (index < 0 || index >= static_cast<int>(FramePhase::Count)) throw std::invalid_argument("not a frame phase");
    return index;
}

}  // namespace

FrameScheduler::FrameScheduler(Engine& engine) : _engine(engine) {
    // A frame starts with its event phase; waits made from then on belong to this frame.
    _frameStartHook = _engine.AddHook(FramePhase::Events, [this] { ++_frameIndex; });
    // Other phases get their hook when the first wait or callback asks for them.
    EnsureHook(FramePhase::FixedStep);
    EnsureHook(FramePhase::Update);
    EnsureHook(FramePhase::LateUpdate);
}

FrameScheduler::~FrameScheduler() {
    _engine.RemoveHook(_frameStartHook);
    for (HookId hook : _hooks)
        if (hook) _engine.RemoveHook(hook);
    // Nothing will run these waits any more: drop them, which destroys the frames waiting on them.
    for (int round = 0; round < 8; ++round) {
        // Destroying a waiting frame runs its destructors, and those can add new waits here.
        // Further rounds collect them, and the fixed limit ends the loop even if every round adds
        // more.
        bool any = false;
        for (auto& list : _lists) {
            // Moved out first, because an entry added during Abandon would otherwise change the
            // vector being walked.
            auto entries = std::move(list);
            list.clear();
            for (auto& entry : entries) {
                any = true;
                if (entry.core) entry.core->Abandon();
            }
        }
        if (!any) break;
    }
}

void FrameScheduler::EnsureHook(FramePhase phase) {
    int index = Index(phase);
    if (_hooks[index]) return;
    _hooks[index] = _engine.AddHook(phase, [this, phase] { RunPhase(phase); });
}

// The stamp says which run an entry must sit out. Fixed step example: before the hook of step 5
// runs, the counter is still 4, so a wait made then is stamped 5, is passed over when the hook
// counts up to 5, and is first checked in step 6. Stamped 4, it would finish in the step that made
// it.
uint64_t FrameScheduler::CurrentIndex(FramePhase phase) const {
    if (phase != FramePhase::FixedStep) return _frameIndex;
    // Inside a fixed step whose hook has not run yet, that step is the calling one.
    if (_engine.Time().inFixedStep && !_inFixedHook) return _fixedStepIndex + 1;
    return _fixedStepIndex;
}

Task<> FrameScheduler::Add(Entry entry, FramePhase phase) {
    // Comes first so that an invalid phase throws before anything is queued.
    EnsureHook(phase);
    // An owner that is gone still gets its entry: the drop happens at the check, like any other.
    if (entry.owner.IsAlive() && entry.token.IsCancellationRequested()) return Task<>::FromCanceled(entry.token);
    // Replaces the placeholder 0 the wait functions put in.
    entry.registeredAt = CurrentIndex(phase);
    entry.core = std::make_shared<detail::TaskCore<void>>();
    Task<> task(entry.core);
    _lists[Index(phase)].push_back(std::move(entry));
    return task;
}

Task<> FrameScheduler::NextFrame(LifetimeOwner owner, CancellationToken token, FramePhase phase) {
    Entry entry{.kind = Kind::NextFrame, .registeredAt = 0, .owner = std::move(owner), .token = std::move(token)};
    return Add(std::move(entry), phase);
}

Task<> FrameScheduler::Delay(LifetimeOwner owner, double milliseconds, CancellationToken token, TimeKind kind) {
    Entry entry{.kind = Kind::Delay, .registeredAt = 0, .owner = std::move(owner), .token = std::move(token)};
    const FrameTime& time = _engine.Time();
    double now = kind == TimeKind::Game ? time.time : time.unscaledTime;
    // The deadline is absolute: 250 ms asked for at 3.0 s gives 3.25. Zero, negative and NaN
    // delays all give the current time, so they finish at the first check.
    entry.deadline = now + (milliseconds > 0 ? milliseconds / 1000.0 : 0.0);
    entry.timeKind = kind;
    return Add(std::move(entry), FramePhase::Update);
}

Task<> FrameScheduler::WaitUntil(LifetimeOwner owner, std::function<bool()> predicate, CancellationToken token,
                                 FramePhase phase) {
    // Thrown from the call itself, with nothing queued, rather than surfacing later in the
    // awaiter.
    if (!predicate) throw std::invalid_argument("WaitUntil needs a predicate");
    Entry entry{.kind = Kind::Until, .registeredAt = 0, .owner = std::move(owner), .token = std::move(token)};
    entry.predicate = std::move(predicate);
    return Add(std::move(entry), phase);
}

Task<> FrameScheduler::WaitWhile(LifetimeOwner owner, std::function<bool()> predicate, CancellationToken token,
                                 FramePhase phase) {
    if (!predicate) throw std::invalid_argument("WaitWhile needs a predicate");
    Entry entry{.kind = Kind::While, .registeredAt = 0, .owner = std::move(owner), .token = std::move(token)};
    entry.predicate = std::move(predicate);
    return Add(std::move(entry), phase);
}

// Does not go through Add, as a callback has neither a token nor a task. The list shares ownership
// of the control object, so letting go of the returned pointer does not stop the callback; Stop
// does.
std::shared_ptr<FrameCallback> FrameScheduler::AddCallback(FramePhase phase, std::function<bool()> callback,
                                                           LifetimeOwner owner) {
    if (!callback) throw std::invalid_argument("a frame callback needs a function");
    EnsureHook(phase);
    auto control = std::make_shared<FrameCallback>();
    control->_callback = std::move(callback);
    Entry entry{.kind = Kind::Callback, .registeredAt = CurrentIndex(phase), .owner = std::move(owner)};
    entry.callback = control;
    _lists[Index(phase)].push_back(std::move(entry));
    return control;
}

// Called while a phase is running, this misses the entries RunPhase has moved into its local
// vectors.
size_t FrameScheduler::PendingCount() const {
    size_t count = 0;
    for (auto& list : _lists) count += list.size();
    return count;
}

void FrameScheduler::RunPhase(FramePhase phase) {
    if (phase == FramePhase::FixedStep) {
        // Counted before any entry is worked, so a wait made by code resumed in this run is
        // stamped with this step and waits for the next.
        ++_fixedStepIndex;
        _inFixedHook = true;
    }
    const uint64_t now = phase == FramePhase::FixedStep ? _fixedStepIndex : _frameIndex;
    auto& list = _lists[Index(phase)];
    // Entries made while this runs wait in `list` for the next run; the kept ones stay ahead of them.
    auto entries = std::move(list);
    list.clear();
    std::vector<Entry> kept;
    for (auto& entry : entries) {
        // A wait made in frame 7 ahead of its phase has stamp 7 and is kept unchecked; in frame 8,
        // 7 is below 8 and it is processed.
        if (entry.registeredAt >= now || !Process(entry)) kept.push_back(std::move(entry));
    }
    kept.insert(kept.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list = std::move(kept);
    if (phase == FramePhase::FixedStep) _inFixedHook = false;
}

// The order of the checks decides ties. A dead owner drops the wait even if its token is cancelled
// too, and a cancelled token wins over a deadline or predicate that would be met in the same
// check.
bool FrameScheduler::Process(Entry& entry) {
    if (!entry.owner.IsAlive()) {
        if (entry.core) entry.core->Abandon();
        return true;
    }
    if (entry.kind == Kind::Callback) {
        FrameCallback& control = *entry.callback;
        if (control._stopped) return true;
        bool keep = false;
        try {
            // If this throws, keep stays false and the callback is stopped after the error is
            // logged.
            keep = control._callback();
        } catch (const std::exception& e) {
            EngineLog::Exception(e);
        } catch (...) {
            EngineLog::Error("unknown exception in a frame callback");
        }
        if (!keep) control._stopped = true;
        // Returns the flag rather than the callback's answer, so a callback that calls Stop and
        // then returns true still ends.
        return control._stopped;
    }
    if (entry.token.IsCancellationRequested()) {
        entry.core->StoreCanceled(entry.token);
        entry.core->Finish();
        return true;
    }
    bool done = false;
    switch (entry.kind) {
        case Kind::NextFrame:
            done = true;
            break;
        case Kind::Delay: {
            const FrameTime& time = _engine.Time();
            double clock = entry.timeKind == TimeKind::Game ? time.time : time.unscaledTime;
            // With a deadline of 3.25, a clock of 3.2499999 already counts; without the tolerance,
            // rounding could cost the wait an extra frame.
            done = clock + TimeTolerance >= entry.deadline;
            break;
        }
        case Kind::Until:
        case Kind::While:
            try {
                // One comparison serves both kinds: Until is done when the predicate gives true,
                // While when it gives false.
                done = entry.predicate() == (entry.kind == Kind::Until);
            } catch (...) {
                // The error is stored in the core and the wait then finishes below, so it reaches
                // the awaiter and the other entries of the phase still run.
                entry.core->StoreError(std::current_exception());
                done = true;
            }
            break;
        case Kind::Callback:
            break;
    }
    if (done) entry.core->Finish();
    return done;
}

// Overloads without an owner pass an empty LifetimeOwner, which counts as alive for ever. The
// scheduler is looked up at the call, and the wait stays with that one.
Task<> NextFrameAsync(CancellationToken token, FramePhase phase) {
    return Engine::Current().Service<FrameScheduler>().NextFrame({}, std::move(token), phase);
}
Task<> NextFrameAsync(LifetimeOwner owner, CancellationToken token, FramePhase phase) {
    return Engine::Current().Service<FrameScheduler>().NextFrame(std::move(owner), std::move(token), phase);
}
Task<> DelayAsync(double milliseconds, CancellationToken token, TimeKind kind) {
    return Engine::Current().Service<FrameScheduler>().Delay({}, milliseconds, std::move(token), kind);
}
Task<> DelayAsync(LifetimeOwner owner, double milliseconds, CancellationToken token, TimeKind kind) {
    return Engine::Current().Service<FrameScheduler>().Delay(std::move(owner), milliseconds, std::move(token), kind);
}
Task<> WaitUntilAsync(std::function<bool()> predicate, CancellationToken token, FramePhase phase) {
    return Engine::Current().Service<FrameScheduler>().WaitUntil({}, std::move(predicate), std::move(token), phase);
}
Task<> WaitUntilAsync(LifetimeOwner owner, std::function<bool()> predicate, CancellationToken token, FramePhase phase) {
    return Engine::Current().Service<FrameScheduler>().WaitUntil(std::move(owner), std::move(predicate),
                                                                 std::move(token), phase);
}
// A predicate that is already false at the call still waits until the next frame, because the
// scheduler does not test it before then.
Task<> WaitWhileAsync(std::function<bool()> predicate, CancellationToken token, FramePhase phase) {
    return Engine::Current().Service<FrameScheduler>().WaitWhile({}, std::move(predicate), std::move(token), phase);
}
Task<> WaitWhileAsync(LifetimeOwner owner, std::function<bool()> predicate, CancellationToken token, FramePhase phase) {
    return Engine::Current().Service<FrameScheduler>().WaitWhile(std::move(owner), std::move(predicate),
                                                                 std::move(token), phase);
}

}  // namespace eng
