#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "foundation/game/CurrencyData.h"
#include "foundation/game/DailyRewardSaveFile.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"

namespace carrom {

// The daily-reward calendar: consecutive local days on which the player opened the screen, each with
// the configured reward of its place in the cycle. A missed day, or a finished cycle, starts it again
// at day 1. The cycle is read from the configuration at each use.
class DailyRewardService {
public:
    DailyRewardService(std::shared_ptr<DailyRewardSaveFile> dailyRewardSaveFile,
                       std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig);

    std::vector<DateDailyReward>& UserDailyRewards() { return _saveFile->Data().Rewards; }
    const std::vector<DailyReward>& ConfigDailyRewards() const { return _remoteGlobalConfig->Data().DailyRewards; }

    // Adds the day (a local date) to the calendar and saves; nothing when it is already the last day.
    void Update(eng::DateTime todayDate);
    // The same with today's local date.
    void Update();
    // The saved days, then dated placeholders for the rest of the cycle (not saved).
    std::vector<DateDailyReward> GetRewards() const;
    // Pays an activated, uncollected day once: its reward goes into the player's file with the day's key
    // in one write (held back from the shown balance for a count-up when `shownLater`), then the day is
    // saved collected; returns the reward. Nothing for any other position, and nothing more for a day
    // whose reward the player's file already holds (the game ended between the two writes).
    std::optional<CurrencyData> Collect(int position, UserSaveFile& userSaveFile, bool shownLater = false);
    // Marks collected (and saves) the days whose reward the player's file holds; true when it marked any.
    static bool Settle(DailyRewardSaveFile& dailyRewardSaveFile, const UserSaveFile& userSaveFile);
    static std::string GrantKey(int64_t number) { return "daily/" + std::to_string(number); }
    // A reward waits: the calendar is empty or some reached day is not collected.
    bool IsIndicatorOn() const;
    // For testing by hand: the calendar of `days` consecutive days ending today, none collected.
    void Emulate(int days);

    static CurrencyData RewardOf(const DailyReward& reward);

private:
    int64_t NextNumber();

    std::shared_ptr<DailyRewardSaveFile> _saveFile;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
};

}  // namespace carrom
