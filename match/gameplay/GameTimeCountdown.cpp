/*
 * Measures a turn against the game clock and draws what is left on the rings each update. Setup
 * starts or restarts it, and a negative _pausedLeft means it is running.
 */
#include "match/gameplay/GameTimeCountdown.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tasks/Frames.h"
#include "framework/extras/TaskExtensions.h"

namespace carrom {

void GameTimeCountdown::AddRing(eng::Image& ring) {
    ring.SetType(eng::ImageType::Filled);
    ring.SetFillMethod(eng::FillMethod::Vertical);
    ring.SetFillOrigin(0);
    _rings.emplace_back(&ring);
}

void GameTimeCountdown::Setup(float seconds) {
    _seconds = std::max(0.0f, seconds);
    _endTime = eng::Time::GameTime() + _seconds;
    _pausedLeft = -1;
}

void GameTimeCountdown::Pause() {
    // A second pause keeps the time saved by the first.
    if (_pausedLeft < 0) _pausedLeft = std::max(0.0, _endTime - eng::Time::GameTime());
}

bool GameTimeCountdown::IsFinish() const {
    // A paused countdown never finishes, so WaitFinishAsync goes on waiting until a new Setup runs
    // out or it is cancelled.
    return _pausedLeft < 0 && eng::Time::GameTime() >= _endTime;
}

eng::Task<> GameTimeCountdown::WaitFinishAsync(eng::CancellationToken ct) {
    co_await TaskExtensions::SafeAsync(eng::WaitUntilAsync([this] { return IsFinish(); }, ct));
}

float GameTimeCountdown::Progress() const {
    if (_seconds <= 0) return 0;
    // With 12 of 30 seconds left this gives 0.4.
    const double left = _pausedLeft >= 0 ? _pausedLeft : std::max(0.0, _endTime - eng::Time::GameTime());
    return static_cast<float>(std::clamp(left / _seconds, 0.0, 1.0));
}

void GameTimeCountdown::OnUpdate() {
    const float progress = Progress();
    for (auto& ring : _rings)
        if (eng::Image* image = ring.Get()) image->SetFillAmount(progress);
}

}  // namespace carrom
