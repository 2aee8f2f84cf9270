/*
 * Checks how a leaderboard answer is read from JSON and how its values become the texts on the
 * boards. The first two tests pass JSON through JsonTextSerializer and look at what is set and
 * what stays empty. The others call the text helpers and ProfilePopup::WinRate directly on
 * hand-made values, with no server or screen behind them. The tests share no state, so their order
 * does not matter.
 */
#include <gtest/gtest.h>

#include "framework/serialize/JsonTextSerializer.h"
#include "server/leaderboard/LeaderboardResponse.h"
#include "social/leaderboard/LeaderboardTexts.h"
#include "social/profile/ProfilePopup.h"

namespace carrom::testing {
namespace {

namespace texts = leaderboard_texts;

RewardInfo Band(int start, int end, int amount, int type) {
    RewardInfo band;
    band.StartLevel = start;
    band.EndLevel = end;
    band.RewardAmount = amount;
    band.RewardType = RewardType(type);
    return band;
}

// A bare number counts days, so "3" is three days. In "2.13:45:10.5" the part before the first dot
// is days and the part after the last is a fraction of a second. The members are spelled in lower
// case here and with capitals in the next test.
TEST(LeaderboardWire, EndsInIsReadInEveryAcceptedFormAndMembersInAnyCase) {
    JsonTextSerializer serializer;
    struct Case {
        const char* endsIn;
        eng::TimeSpan expected;
    } cases[] = {{"0:05:00", eng::TimeSpan::FromMinutes(5)},
                 {"1.00:00:00", eng::TimeSpan::FromDays(1)},
                 {"3", eng::TimeSpan::FromDays(3)},
                 {"2.13:45:10.5", eng::TimeSpan::FromDays(2) + eng::TimeSpan::FromHours(13) +
                                      eng::TimeSpan::FromMinutes(45) + eng::TimeSpan::FromSeconds(10.5)}};
    for (const auto& c : cases) {
        auto answer = serializer.Deserialize<LeaderboardResponse>(std::string(R"({"endsIn": ")") + c.endsIn +
                                                                  R"(", "world": {"leaders": [{"place": 1}]}})");
        ASSERT_TRUE(answer) << c.endsIn;
        EXPECT_EQ(answer->EndsIn, c.expected) << c.endsIn;
        ASSERT_TRUE(answer->World && answer->World->Leaders) << c.endsIn;
        EXPECT_EQ(answer->World->Leaders->size(), 1u);
    }
}

TEST(LeaderboardWire, MissingPartsStayMissing) {
    JsonTextSerializer serializer;
    // World is present with an empty list, so the checks below can look inside it while Country,
    // which is absent, must stay unset.
    auto answer = serializer.Deserialize<LeaderboardResponse>(R"({"World": {"Leaders": []}})");
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->Country);
    EXPECT_FALSE(answer->World->CurrentUser);
    EXPECT_FALSE(answer->World->LastWeekResult);
    EXPECT_FALSE(answer->World->RewardsInfos);
}

TEST(LeaderboardTexts, BandsLevelsAndTimeLeft) {
    EXPECT_EQ(texts::BandPlaces(Band(4, 10, 0, 0)), "4 - 10");
    EXPECT_EQ(texts::BandPlaces(Band(1, 1, 0, 0)), "1");
    EXPECT_EQ(texts::BandValue(Band(1, 1, 250, 1)), "250 <sprite=0>");
    EXPECT_EQ(texts::BandValue(Band(1, 1, 900, 2)), "900 <sprite=1>");
    EXPECT_EQ(texts::BandValue(Band(1, 1, 900, 0)), std::nullopt);
    EXPECT_EQ(texts::LevelRange(Band(5, 9, 0, 0)), "Level: 5 - 9");

    using eng::TimeSpan;
    struct Case {
        TimeSpan left;
        const char* text;
    } cases[] = {{TimeSpan::FromDays(2) + TimeSpan::FromHours(5) + TimeSpan::FromMinutes(7), "Ends in: 2d 5h 7m"},
                 {TimeSpan::FromHours(3), "Ends in: 3h 0m"},
                 {TimeSpan::FromMinutes(42) + TimeSpan::FromSeconds(59), "Ends in: 42m"},
                 {TimeSpan::FromMinutes(-3), "Ends in: 0m"}};
    // Units are cut, not rounded: 42 minutes 59 seconds reads 42m. Three whole hours still show
    // their 0m, and a time already past reads 0m rather than a negative number.
    for (const auto& c : cases) EXPECT_EQ(texts::EndsIn(c.left), c.text);
}

TEST(LeaderboardTexts, RankWinningsNamesAndWinRate) {
    Levels levels;
    levels.LevelToRank = {{1, "Novice"}, {5, "Expert"}, {10, "Master"}};
    EXPECT_EQ(texts::RankOf(levels, 0), "");
    EXPECT_EQ(texts::RankOf(levels, 7), "Expert");
    EXPECT_EQ(texts::RankOf(levels, 10), "Master");
    EXPECT_EQ(texts::WeeklyWinnings(9999), "Weekly Winnings: 9999");
    EXPECT_EQ(texts::WeeklyWinnings(12345), "Weekly Winnings: 12.345k");
    // A league name from the server is never markup.
    EXPECT_EQ(texts::LeagueTitle("<b>Pro</b>"), eng::RichText::Escape("<b>Pro</b>") + " league");
    EXPECT_EQ(ProfilePopup::WinRate(0, 0), "0");
    EXPECT_EQ(ProfilePopup::WinRate(2, 3), "66.67 %");
}

TEST(LeaderboardTexts, OnlyRowsInPlaceOrderCanBeWalked) {
    auto rows = [](std::vector<int> places) {
        std::vector<PlayerDto> list;
        for (int place : places) list.emplace_back().Place = place;
        return std::optional(list);
    };
    EXPECT_EQ(texts::UsableLeaders(rows({1, 2, 3})).size(), 3u);
    // Places must start at 1 and have no gap. A list that breaks this is refused whole: 1, 3, 4
    // does not even keep its first row.
    EXPECT_TRUE(texts::UsableLeaders(rows({1, 3, 4})).empty());
    EXPECT_TRUE(texts::UsableLeaders(rows({2, 3})).empty());
    EXPECT_TRUE(texts::UsableLeaders(std::nullopt).empty());
}

}  // namespace
}  // namespace carrom::testing
