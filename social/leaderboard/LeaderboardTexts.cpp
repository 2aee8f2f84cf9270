/*
 * Turns leaderboard data into the texts shown on the boards and in their popups, and checks a list
 * of leaders before it is used. The functions keep no state. The reward values contain sprite
 * marks, so they need a label that has the currency sprites.
 */
#include "social/leaderboard/LeaderboardTexts.h"

#include "engine/render/RichText.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"

namespace carrom::leaderboard_texts {

std::string BandPlaces(const RewardInfo& band) {
    if (band.StartLevel == band.EndLevel) return std::to_string(band.StartLevel);
    return std::to_string(band.StartLevel) + " - " + std::to_string(band.EndLevel);
}

std::optional<std::string> BandValue(const RewardInfo& band) {
    switch (band.RewardType) {
        case RewardType::Gems:
            return std::to_string(band.RewardAmount) + " <sprite=0>";
        case RewardType::Coins:
            return std::to_string(band.RewardAmount) + " <sprite=1>";
        default:
            return std::nullopt;
    }
}

std::string LevelRange(const RewardInfo& league) {
    return "Level: " + BandPlaces(league);
}

std::string EndsIn(eng::TimeSpan timeToFinish) {
    // A negative span is raised to zero, giving "Ends in: 0m". Below, hours stay even when zero if
    // there are days: "2d 0h 5m".
    if (timeToFinish < eng::TimeSpan()) timeToFinish = eng::TimeSpan();
    int days = timeToFinish.Days(), hours = timeToFinish.Hours(), minutes = timeToFinish.Minutes();
    if (days != 0)
        return "Ends in: " + std::to_string(days) + "d " + std::to_string(hours) + "h " + std::to_string(minutes) + "m";
    if (hours != 0) return "Ends in: " + std::to_string(hours) + "h " + std::to_string(minutes) + "m";
    return "Ends in: " + std::to_string(minutes) + "m";
}

std::string RankOf(const Levels& levels, int level) {
    std::string rank;
    // The last match wins, so entries must be in ascending MinLevel. With ranks from 1, 5 and 10,
    // level 7 gets the second.
    for (const auto& entry : levels.LevelToRank)
        if (entry.MinLevel <= level) rank = entry.Rank;
    return rank;
}

std::string LeagueTitle(const std::string& leagueName) {
    return eng::RichText::Escape(leagueName) + " league";
}

std::string WeeklyWinnings(int64_t winnings) {
    // 9999 is written out in full; 12345 becomes 12.345k, with the separator of the current
    // culture.
    if (winnings > 9999)
        return eng::text::Format(eng::text::Culture::Current(), "Weekly Winnings: {0:n3}k",
                                 float(double(winnings) / 1000.0));
    return "Weekly Winnings: " + std::to_string(winnings);
}

std::vector<PlayerDto> UsableLeaders(const std::optional<std::vector<PlayerDto>>& leaders) {
    if (!leaders) return {};
    // One gap rejects the whole list: places 1, 2, 4 give an empty result.
    for (size_t i = 0; i < leaders->size(); ++i)
        if ((*leaders)[i].Place != int(i) + 1) return {};
    return *leaders;
}

}  // namespace carrom::leaderboard_texts
