#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Frames.h"
#include "engine/tasks/LifetimeOwner.h"
#include "engine/tasks/Task.h"

namespace eng {

// A repeating per-frame callback of the scheduler. Stop() ends it (safe from inside the callback and
// after the engine is gone); the callback is released at the phase's next run.
class FrameCallback {
public:
    void Stop() { _stopped = true; }
    bool IsStopped() const { return _stopped; }

private:
    friend class FrameScheduler;
    std::function<bool()> _callback;  // false: stop
    bool _stopped = false;
};

// The per-engine service behind the frame waits (Frames.h) and the reactive per-frame watches.
// One ordered list per phase: waits and callbacks of a phase run in the order they were made.
class FrameScheduler {
public:
    explicit FrameScheduler(Engine& engine);
    ~FrameScheduler();
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;

    Task<> NextFrame(LifetimeOwner owner, CancellationToken token, FramePhase phase);
    Task<> Delay(LifetimeOwner owner, double milliseconds, CancellationToken token, TimeKind kind);
    Task<> WaitUntil(LifetimeOwner owner, std::function<bool()> predicate, CancellationToken token, FramePhase phase);
    Task<> WaitWhile(LifetimeOwner owner, std::function<bool()> predicate, CancellationToken token, FramePhase phase);

    // Calls `callback` once in every run of `phase`, from the next frame on, until it returns false, is
    // stopped, or `owner` is destroyed. A callback that throws is logged and stopped.
    std::shared_ptr<FrameCallback> AddCallback(FramePhase phase, std::function<bool()> callback,
                                               LifetimeOwner owner = {});

    // Pending waits and callbacks, for tests and diagnostics.
    size_t PendingCount() const;

private:
    enum class Kind { NextFrame, Delay, Until, While, Callback };
    struct Entry {
        Kind kind = Kind::NextFrame;
        uint64_t registeredAt = 0;  // frame (or fixed step) index at the call; checked once it is later
        LifetimeOwner owner = {};
        CancellationToken token = {};
        detail::TaskCorePtr<void> core = {};
        double deadline = 0;
        TimeKind timeKind = TimeKind::Game;
        std::function<bool()> predicate = {};
        std::shared_ptr<FrameCallback> callback = {};
    };

    Task<> Add(Entry entry, FramePhase phase);
    void EnsureHook(FramePhase phase);
    void RunPhase(FramePhase phase);
    uint64_t CurrentIndex(FramePhase phase) const;
    // Works an entry that is due; true when it is done.
    bool Process(Entry& entry);

    Engine& _engine;
    std::vector<Entry> _lists[static_cast<int>(FramePhase::Count)];
    HookId _hooks[static_cast<int>(FramePhase::Count)] = {};
    HookId _frameStartHook = 0;
    uint64_t _frameIndex = 0;
    uint64_t _fixedStepIndex = 0;
    bool _inFixedHook = false;
};

}  // namespace eng
