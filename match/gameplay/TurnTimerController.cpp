#include "match/gameplay/TurnTimerController.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "match/gameplay/ITimerObject.h"
#include "match/striker/StrikerGameConfig.h"

namespace carrom {

void TurnTimerController::RealTimeTimer::Setup() {
    _start = eng::Time::RealtimeSinceStartup();
}

double TurnTimerController::RealTimeTimer::Value() const {
    return _start ? eng::Time::RealtimeSinceStartup() - *_start : 0.0;
}

void TurnTimerController::OnCreated() {
    _realTimeTimer.Setup();
    _gameTimeTimer.Setup();
    _countedUntil = eng::Time::RealtimeSinceStartup();
    _countedFrame = eng::Time::FrameCount();
}

void TurnTimerController::OnUpdate() {
    CountFrame();
}

void TurnTimerController::OnDestroyed() {
    // A wait still under way must not reach this component again.
    if (_timerTokenSource) _timerTokenSource->Cancel();
}

void TurnTimerController::OnApplicationPause(bool paused) {
    // Up to the pause the game ran; from the return on it runs again.
    if (paused) CountFrame();
    _countedUntil = eng::Time::RealtimeSinceStartup();
    _inBackground = paused;
}

void TurnTimerController::CountFrame() {
    const double now = eng::Time::RealtimeSinceStartup();
    const int64_t frame = eng::Time::FrameCount();
    if (!_inBackground) {
        // Whole real time, not the frame's capped delta: a slow frame is time the game ran, and so is a
        // game slowed or frozen by its time scale.
        _gameTimeTimer.Update(std::max(0.0, now - _countedUntil));
    } else if (frame != _countedFrame) {
        // Frames that still run in the background count the turn down themselves.
        _gameTimeTimer.Update(eng::Time::UnscaledDeltaTime());
    }
    _countedUntil = now;
    _countedFrame = frame;
}

double TurnTimerController::UncountedSeconds() {
    CountFrame();
    return std::max(0.0, _realTimeTimer.Value() - _gameTimeTimer.Value());
}

int32_t TurnTimerController::TurnTime() const {
    return _strikerGameConfig ? _strikerGameConfig->TurnTime() : DefaultTurnTime;
}

bool TurnTimerController::IsFinish() const {
    return _timer && _timer->IsFinish();
}

void TurnTimerController::Setup(float secondsLevel, eng::CancellationToken ct) {
    double fullTime = static_cast<double>(secondsLevel) - 1.0 + TurnTime();
    double owedTime = std::clamp(UncountedSeconds(), 0.0, std::max(0.0, fullTime));
    _gameTimeTimer.Update(owedTime);
    if (_timer) {
        _timer->Setup(static_cast<float>(fullTime - owedTime));
        if (_held) _timer->Pause();
    }

    // A new countdown replaces one that nobody stopped, so the old one's waiters never raise OnStop.
    if (_timerTokenSource) _timerTokenSource->Cancel();
    _timerTokenSource = eng::CancellationTokenSource::CreateLinkedTokenSource({ct});
    eng::Forget(WaitFinishAsync());
}

eng::Task<> TurnTimerController::WaitFinishAsync() {
    // A timer that was never set going or has been stopped has nothing left to run out.
    eng::CancellationToken token = _timerTokenSource ? _timerTokenSource->Token() : eng::CancellationToken::Canceled();
    if (!_timer || token.IsCancellationRequested()) co_return;
    co_await _timer->WaitFinishAsync(token);
    if (token.IsCancellationRequested()) co_return;
    OnStop.Raise();
}

void TurnTimerController::SetHeld(bool held) {
    if (_held == held) return;
    _held = held;
    // Only a countdown still under way stands still or goes on; a stopped one stays stopped.
    const bool running = _timerTokenSource && !_timerTokenSource->Token().IsCancellationRequested();
    if (!_timer || !running) return;
    if (held)
        _timer->Pause();
    else
        _timer->Resume();
}

void TurnTimerController::Stop() {
    if (_timer) _timer->Pause();
    if (!_timerTokenSource) return;
    _timerTokenSource->Cancel();
    _timerTokenSource->Dispose();
}

}  // namespace carrom
