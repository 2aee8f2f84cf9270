/*
 * Checks that SetupConfig fills LeagueConfig's leagues by position in the configuration's list,
 * and that GetLeagueInfo finds them by exact title.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/game/LeagueConfig.h"
#include "foundation/game/RemoteGlobalConfig.h"

namespace carrom {
namespace {

TEST(LeagueConfig, EachLeagueTakesTheConfigurationsLeagueOfItsPlaceAndAShortListLeavesTheRest) {
    auto first = std::make_shared<LeagueInfo>();
    auto second = std::make_shared<LeagueInfo>(League{.Name = "L2", .Title = "Old Title", .Prize = 1});
    LeagueConfig leagues({first, second});
    GlobalConfig config;
    // One entry for two leagues: index 0 is overwritten, while index 1 has no counterpart and
    // keeps "Old Title".
    config.Leagues = {League{.Name = "L1", .Title = "Rookie", .WinExp = 30, .LooseExp = 10, .Prize = 200}};
    leagues.SetupConfig(RemoteGlobalConfig("GlobalConfig", "{}", config));

    EXPECT_EQ(first->Title(), "Rookie");
    EXPECT_EQ(first->CoinsWin(), 200);
    EXPECT_EQ(first->GetXp(true), 30);
    EXPECT_EQ(first->GetXp(false), 10);
    EXPECT_EQ(second->Title(), "Old Title");
    EXPECT_EQ(leagues.GetLeagueInfo("Rookie"), first);
    // The lookup is case-sensitive and answers an unknown title with null.
    EXPECT_EQ(leagues.GetLeagueInfo("rookie"), nullptr);
}

}  // namespace
}  // namespace carrom
