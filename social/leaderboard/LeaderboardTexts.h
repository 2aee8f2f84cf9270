#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TimeSpan.h"
#include "foundation/game/Levels.h"
#include "foundation/game/PlayerDto.h"
#include "foundation/game/RewardInfo.h"

namespace carrom::leaderboard_texts {

// "4 - 10" for a band of places (or levels), "1" for a single one.
std::string BandPlaces(const RewardInfo& band);
// "250 <sprite=0>" for gems, "<sprite=1>" for coins; none for a band without a currency.
std::optional<std::string> BandValue(const RewardInfo& band);
// The leagues overview's level range.
std::string LevelRange(const RewardInfo& league);
// Days, hours and minutes left; never seconds. A week already over reads as no time left.
std::string EndsIn(eng::TimeSpan timeToFinish);
// The title of the last rank whose level the player has reached; empty below every rank.
std::string RankOf(const Levels& levels, int level);
// "Rookie league", the name escaped (it comes from the server).
std::string LeagueTitle(const std::string& leagueName);
std::string WeeklyWinnings(int64_t winnings);

// The rows of a board when they can be walked by place (entry i has Place i + 1); any other list is
// treated as no list, because the scrolling list finds neighbours by place.
std::vector<PlayerDto> UsableLeaders(const std::optional<std::vector<PlayerDto>>& leaders);

}  // namespace carrom::leaderboard_texts
