/*
 * Adds up play time and reports milestones in minutes. Each unpaused frame grows an untracked
 * remainder, checks milestones against total plus remainder, and folds the remainder into the
 * total past a threshold, so the save is not written every frame.
 */
#include "foundation/game/TimeTracker.h"

#include "engine/core/Time.h"
#include "foundation/game/CarromAnalytics.h"

namespace carrom {

TimeTracker::TimeTracker(std::shared_ptr<UserFileBase> playerSave, UserStats& stats)
    : _playerSave(std::move(playerSave)), _stats(stats) {}

void TimeTracker::OnUpdate() {
    if (_paused) return;
    // Real frame time: the game is in front of the player even while its clock is slowed or stopped.
    _stats.untrackedPlaytime += eng::Time::UnscaledDeltaTime();
    TrackMilestone();
    if (_stats.untrackedPlaytime > DeltaTimeToSave) Fold();
}

void TimeTracker::TrackMilestone() {
    // Whole minutes, rounded down: 290 s total plus 15 s untracked gives 5.
    int minutes = static_cast<int>((_stats.totalPlaytime + _stats.untrackedPlaytime) / 60.0f);
    // Relies on ascending milestones: it stops at the first one not yet reached and reports at
    // most one per call.
    for (int milestone : CarromAnalytics::Playtimes) {
        if (milestone <= _stats.trackedPlaytimeIndex) continue;
        if (milestone > minutes) return;
        CarromAnalytics::ReportPlaytime(milestone, _stats);
        // Stores the milestone's minutes, not its position in the list.
        _stats.trackedPlaytimeIndex = milestone;
        _playerSave->Save();
        return;
    }
}

void TimeTracker::Fold() {
    _stats.totalPlaytime += _stats.untrackedPlaytime;
    _stats.untrackedPlaytime = 0;
    _playerSave->Save();
}

void TimeTracker::OnApplicationPause(bool paused) {
    _paused = paused;
}

void TimeTracker::OnApplicationFocus(bool focused) {
    _paused = !focused;
}

// Keeps the remainder that has not reached the threshold.
void TimeTracker::OnApplicationQuit() {
    Fold();
}

}  // namespace carrom
