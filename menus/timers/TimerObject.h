#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeSpan.h"
#include "engine/reactive/Event.h"
#include "match/gameplay/ITimerObject.h"
#include "menus/timers/ITimer.h"
#include "menus/timers/RealTimeTimer.h"
#include "menus/timers/TimerListener.h"

namespace carrom {

enum class TimerType { RealTime = 0, GameTime = 1 };

// A countdown: told a length, it measures the time gone on its clock, refreshes its listeners at most
// every update period of real time and ends once, telling the listeners and then `onFinish`.
//
//   running --Pause--> paused --Resume--> running --time up (frame check)--> finished
//
// On the real-time clock the time keeps going while paused; a countdown that ran out while paused stays
// inactive and reports no end, although IsFinish() holds.
class TimerObject final : public eng::Component, public ITimerObject {
public:
    eng::Event<> onFinish;

    void SetTimerType(TimerType type) { _timerType = type; }
    void SetUpdatePeriod(float seconds) { _updatePeriod = seconds; }
    void AddListener(TimerListener& listener) { _listeners.emplace_back(&listener); }

    void Setup(float seconds) override;
    void Setup(eng::TimeSpan ts) { Setup(static_cast<float>(ts.TotalSeconds())); }
    // Seconds left; below zero once the length has passed. Needs a Setup first.
    float CurrentTime() const;
    bool IsFinish() const override { return CurrentTime() <= 0; }
    bool IsActive() const { return _isActive; }
    void Pause() override;
    void Resume() override;
    // Ends in the frame in which IsFinish() holds; a cancelled token ends it quietly.
    eng::Task<> WaitFinishAsync(eng::CancellationToken ct) override;

protected:
    void OnCreated() override { _periodTimer.Setup(); }
    void OnUpdate() override;

private:
    template <class F>
    void ForEachListener(F&& f) {
        auto listeners = _listeners;
        for (auto& ref : listeners)
            if (auto* listener = ref.Get()) f(*listener);
    }

    TimerType _timerType = TimerType::RealTime;
    float _updatePeriod = 0.2f;
    std::vector<eng::Ref<TimerListener>> _listeners;
    bool _isActive = false;
    float _setupSeconds = 0;
    std::unique_ptr<ITimer> _timer;
    RealTimeTimer _periodTimer;
};

// The countdown component as a service for what outlives a frame of it (the match's turn timer): a
// countdown whose object is gone counts as finished and ignores the rest.
class TimerObjectHandle final : public ITimerObject {
public:
    explicit TimerObjectHandle(TimerObject& timer) : _timer(&timer) {}

    void Setup(float seconds) override {
        if (auto* timer = _timer.Get()) timer->Setup(seconds);
    }
    void Pause() override {
        if (auto* timer = _timer.Get()) timer->Pause();
    }
    void Resume() override {
        if (auto* timer = _timer.Get()) timer->Resume();
    }
    bool IsFinish() const override {
        auto* timer = _timer.Get();
        return !timer || timer->IsFinish();
    }
    eng::Task<> WaitFinishAsync(eng::CancellationToken ct) override;
    TimerObject* Get() const { return _timer.Get(); }

private:
    eng::Ref<TimerObject> _timer;
};

}  // namespace carrom
