/*
 * Keeps a streak of daily rewards in a save file and pays each day into the player's file. Update
 * appends a day or restarts the streak, GetRewards extends the saved days with upcoming ones for
 * display, and Collect pays by position. Two files are written one after the other, so each day
 * carries a number whose key is stored with the payment; Collect and Settle use that key to
 * recognise a day that was paid but not yet marked.
 */
#include "season/daily/DailyRewardService.h"

#include <algorithm>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/log/Log.h"

namespace carrom {
namespace {

// Dropping the time of day makes 23:50 and 00:10 the next morning exactly one day apart.
int64_t DayTicks(eng::DateTime date) {
    return date.Date().Ticks();
}

}  // namespace

DailyRewardService::DailyRewardService(std::shared_ptr<DailyRewardSaveFile> dailyRewardSaveFile,
                                       std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig)
    : _saveFile(std::move(dailyRewardSaveFile)), _remoteGlobalConfig(std::move(remoteGlobalConfig)) {}

// A damaged day pays nothing rather than taking gems.
CurrencyData DailyRewardService::RewardOf(const DailyReward& reward) {
    // Coins win when both are set: 50 coins and 3 gems pay 50 coins. With 0 coins and -2 gems the
    // reward is 0 gems.
    return reward.Coins > 0 ? CurrencyData(CurrencyType::Coins, reward.Coins)
                            : CurrencyData(CurrencyType::Gems, std::max(0, reward.Gems));
}

void DailyRewardService::Update() {
    Update(eng::Clock::LocalNow());
}

void DailyRewardService::Update(eng::DateTime todayDate) {
    auto& rewards = UserDailyRewards();
    const auto& cycle = ConfigDailyRewards();
    const int64_t today = DayTicks(todayDate);
    if (!rewards.empty()) {
        const int64_t last = DayTicks(rewards.back().Date());
        if (last == today) return;
        // A missed day, or a date that went back, starts again; so does a finished cycle, or one the
        // configuration has since shortened.
        if (last + eng::TimeSpan::TicksPerDay != today || rewards.size() >= cycle.size()) rewards.clear();
    }
    // Guards the index below: with a non-empty cycle, the clearing above leaves rewards.size()
    // less than cycle.size().
    if (cycle.empty()) {
        eng::EngineLog::Error("The daily-reward cycle has no days; the calendar stays empty");
        return;
    }
    DateDailyReward day;
    day.DateTicks = today;
    // The count of saved days is the place of the new one: two saved days take cycle[2], the third
    // reward, and a cleared calendar takes cycle[0].
    day.Reward = cycle[rewards.size()];
    day.Activated = true;
    day.Number = NextNumber();
    rewards.push_back(day);
    _saveFile->Save();
}

std::vector<DateDailyReward> DailyRewardService::GetRewards() const {
    std::vector<DateDailyReward> cells = _saveFile->Data().Rewards;
    // Without a saved day there is no date to count the placeholders from.
    if (cells.empty()) return cells;
    const auto& cycle = ConfigDailyRewards();
    const size_t saved = cells.size();
    const int64_t last = DayTicks(cells.back().Date());
    for (size_t i = saved; i < cycle.size(); ++i) {
        DateDailyReward placeholder;
        // With 2 days saved and a cycle of 5, indexes 2, 3 and 4 fall 1, 2 and 3 days after the
        // last saved day.
        placeholder.DateTicks = last + static_cast<int64_t>(i - saved + 1) * eng::TimeSpan::TicksPerDay;
        placeholder.Reward = cycle[i];
        cells.push_back(placeholder);
    }
    return cells;
}

// Numbers strictly increase even when the clock goes back: after 500, a clock reading 480 gives
// 501. A repeated number would match a key the player's file already holds, and that day would pay
// nothing. The new value is only in memory until the caller saves.
int64_t DailyRewardService::NextNumber() {
    auto& last = _saveFile->Data().LastNumber;
    last = std::max(last + 1, eng::Clock::UtcNow().Ticks());
    return last;
}

std::optional<CurrencyData> DailyRewardService::Collect(int position, UserSaveFile& userSaveFile, bool shownLater) {
    auto& rewards = UserDailyRewards();
    if (position < 0 || position >= static_cast<int>(rewards.size())) return std::nullopt;
    DateDailyReward& day = rewards[static_cast<size_t>(position)];
    if (!day.Activated || day.Collected) return std::nullopt;
    if (day.Number == 0) {
        // A day from an older file: numbered, and saved so, before its key is written anywhere.
        day.Number = NextNumber();
        _saveFile->Save();
    }
    const std::string key = GrantKey(day.Number);
    const CurrencyData reward = RewardOf(day.Reward);
    // A key already held means an earlier run paid this day but stopped before marking it; the day
    // is then only marked.
    const bool given = !userSaveFile.HoldsGrant(key);
    if (given) {
        UserSaveFile::SaveBatch batch(userSaveFile);
        userSaveFile.ChangeBalance(reward, shownLater);
        userSaveFile.MarkGrant(key);
        userSaveFile.Save();
    }
    // Marked after the player's file is saved. In the opposite order, a stop between the two
    // writes would lose the reward.
    day.Collected = true;
    _saveFile->Save();
    if (!given) return std::nullopt;
    return reward;
}

bool DailyRewardService::Settle(DailyRewardSaveFile& dailyRewardSaveFile, const UserSaveFile& userSaveFile) {
    bool marked = false;
    for (auto& day : dailyRewardSaveFile.Data().Rewards) {
        // A day numbered 0 has never had a key written, so there is nothing to look up.
        if (day.Collected || day.Number == 0 || !userSaveFile.HoldsGrant(GrantKey(day.Number))) continue;
        day.Collected = true;
        marked = true;
    }
    if (marked) dailyRewardSaveFile.Save();
    return marked;
}

bool DailyRewardService::IsIndicatorOn() const {
    const auto& rewards = _saveFile->Data().Rewards;
    if (rewards.empty()) return true;
    for (const auto& day : rewards)
        if (day.Activated && !day.Collected) return true;
    return false;
}

void DailyRewardService::Emulate(int days) {
    UserDailyRewards().clear();
    if (days <= 0) _saveFile->Save();
    const eng::DateTime today = eng::Clock::LocalNow().Date();
    // Runs from the oldest day to today, since Update restarts the streak unless each date follows
    // the last. Three days use offsets 2, 1 and 0; ten days over a cycle of seven restart once and
    // leave three.
    for (int back = days - 1; back >= 0; --back) Update(today - eng::TimeSpan::FromDays(back));
}

}  // namespace carrom
