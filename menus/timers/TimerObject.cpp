/*
 * Runs a countdown on either game time or real time and passes its progress to the listeners.
 * Setup starts it, OnUpdate advances it each frame, and reaching zero tells the listeners first
 * and then raises onFinish.
 */
#include "menus/timers/TimerObject.h"

#include "engine/core/Engine.h"
#include "engine/tasks/Frames.h"

namespace carrom {

void TimerObject::Setup(float seconds) {
    _setupSeconds = seconds;
    _isActive = true;
    if (_timerType == TimerType::GameTime)
        _timer = std::make_unique<GameTimeTimer>();
    else
        _timer = std::make_unique<RealTimeTimer>();
    _timer->Setup();
    _periodTimer.Setup();
    const auto length = eng::TimeSpan::FromSeconds(seconds);
    ForEachListener([&](TimerListener& listener) { listener.OnStart(length); });
}

float TimerObject::CurrentTime() const {
    // Can fall below zero on the last frame, so the end is tested with <= 0.
    return _setupSeconds - (_timer ? _timer->Value() : 0.0f);
}

void TimerObject::Pause() {
    if (!_isActive || CurrentTime() <= 0) return;
    _isActive = false;
    ForEachListener([](TimerListener& listener) { listener.OnPause(); });
}

void TimerObject::Resume() {
    if (_isActive || !_timer || CurrentTime() <= 0) return;
    _isActive = true;
}

void TimerObject::OnUpdate() {
    // While paused, Update is not called, so game time stands still; real time runs on and the
    // time left keeps falling.
    if (!_isActive || !_timer) return;
    _timer->Update(eng::Engine::Current().Time().deltaTime);
    if (_periodTimer.Value() >= _updatePeriod) {
        _periodTimer.Setup();
        const auto left = eng::TimeSpan::FromSeconds(CurrentTime());
        ForEachListener([&](TimerListener& listener) { listener.OnUpdate(left); });
    }
    if (CurrentTime() <= 0) {
        // Cleared before the callbacks, so the end is told once and a Setup called from one of
        // them stays active.
        _isActive = false;
        ForEachListener([](TimerListener& listener) { listener.OnFinish(); });
        onFinish.Raise();
    }
}

eng::Task<> TimerObject::WaitFinishAsync(eng::CancellationToken ct) {
    eng::Ref<TimerObject> self(this);
    while (!ct.IsCancellationRequested()) {
        TimerObject* timer = self.Get();
        if (!timer || timer->IsFinish()) co_return;
        try {
            co_await eng::NextFrameAsync(ct);
        } catch (const eng::OperationCanceledException&) {
            // Cancellation ends the wait quietly, so the caller sees a normal return.
            co_return;
        }
    }
}

eng::Task<> TimerObjectHandle::WaitFinishAsync(eng::CancellationToken ct) {
    if (auto* timer = _timer.Get()) co_await timer->WaitFinishAsync(std::move(ct));
}

}  // namespace carrom
