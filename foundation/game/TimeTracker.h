#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "foundation/game/UserStats.h"
#include "foundation/save/local/UserFileBase.h"

namespace carrom {

// Counts the time the game spends in the foreground into the player's statistics and reports the
// play-time milestones. Time builds up in `untrackedPlaytime` and is folded into `totalPlaytime`, with
// a save, every DeltaTimeToSave seconds and when the application quits; a milestone is saved at once.
// Time in the background, or while the application is paused, does not count.
class TimeTracker final : public eng::Component {
public:
    static constexpr float DeltaTimeToSave = 15.0f;

    // `stats` lives in the data of `playerSave`, which is written after each change that must last.
    TimeTracker(std::shared_ptr<UserFileBase> playerSave, UserStats& stats);

    bool IsPaused() const { return _paused; }

protected:
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void TrackMilestone();
    void Fold();

    std::shared_ptr<UserFileBase> _playerSave;
    UserStats& _stats;
    bool _paused = false;
};

}  // namespace carrom
