/*
 * Checks how league assets take their values from the remote configuration and what they answer
 * when values are unset. SetupConfig copies the configuration's leagues onto the LeagueInfo
 * objects by position; afterwards the getters and the lookup by title reflect the new values. The
 * objects are shared with the test, which therefore reads the effect directly from them. The last
 * test covers the table sprites and puck arrangements, which are set on the league itself and not
 * by the configuration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/SceneObject.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "season/leagues/LeagueConfig.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom {
namespace {

TEST(LeagueConfig, EachLeagueTakesTheConfigurationsLeagueOfItsPlaceAndAShortListLeavesTheRest) {
    auto first = std::make_shared<LeagueInfo>();
    // Has no counterpart in the one-entry configuration below, so its own title must survive the
    // setup.
    auto second = std::make_shared<LeagueInfo>(League{.Name = "L2", .Title = "Old Title", .Prize = 1});
    LeagueConfig leagues({first, second});
    GlobalConfig config;
    config.Leagues = {League{.Name = "L1", .Title = "Rookie", .WinExp = 30, .LooseExp = 10, .Prize = 200}};
    leagues.SetupConfig(RemoteGlobalConfig("GlobalConfig", "{}", config));

    EXPECT_EQ(first->Title(), "Rookie");
    EXPECT_EQ(first->CoinsWin(), 200);
    EXPECT_EQ(first->GetXp(true), 30);
    EXPECT_EQ(first->GetXp(false), 10);
    EXPECT_EQ(second->Title(), "Old Title");
    // The lookup goes by the title just taken from the configuration, not by the name "L1", and it
    // is case-sensitive. An unknown title gives null.
    EXPECT_EQ(leagues.GetLeagueInfo("Rookie"), first);
    EXPECT_EQ(leagues.GetLeagueInfo("rookie"), nullptr);
    EXPECT_EQ(leagues.GetLeagueInfo("Nowhere"), nullptr);
}

TEST(LeagueConfig, BindingGoesByPositionWhateverTheTitlesAndExtraLeaguesGoNowhere) {
    // Shares its title with the second configured entry on purpose: a match by title would bind
    // that entry, while position binds "Rookie".
    auto first = std::make_shared<LeagueInfo>(League{.Name = "p", .Title = "Pro"});
    LeagueConfig leagues({first});
    GlobalConfig config;
    config.Leagues = {League{.Name = "a",
                             .Title = "Rookie",
                             .MinLevel = 3,
                             .WinCP = 7,
                             .LoseCP = 2,
                             .WinExp = 5,
                             .LooseExp = 5,
                             .EntryFee = 50,
                             .Prize = 90,
                             .BronzePercent = 60,
                             .SilverPercent = 30,
                             .GoldPercent = 10},
                      League{.Name = "b", .Title = "Pro"}};
    leagues.SetupConfig(RemoteGlobalConfig("GlobalConfig", "{}", config));

    EXPECT_EQ(first->Title(), "Rookie");
    EXPECT_EQ(first->Name(), "a");
    EXPECT_EQ(first->MinLevel(), 3);
    EXPECT_EQ(first->CoinsEntryFee(), 50);
    EXPECT_EQ(first->WinCP(), 7);
    EXPECT_EQ(first->LoseCP(), 2);
    // Win and loss experience are both 5 here; the test above tells them apart with 30 and 10.
    EXPECT_EQ(first->GetXp(true), 5);
    EXPECT_EQ(first->GetXp(false), 5);
    EXPECT_FLOAT_EQ(first->BronzePercent(), 60.f);
    EXPECT_FLOAT_EQ(first->SilverPercent(), 30.f);
    EXPECT_FLOAT_EQ(first->GoldPercent(), 10.f);
    EXPECT_EQ(leagues.GetLeagueInfo("Pro"), nullptr) << "the second entry has no asset";
}

// A league built without values still has to be playable, so the name lists and the puck count
// fall back to defaults, while experience stays 0 and a missing arrangement is null.
TEST(LeagueInfo, UnsetAssetValuesOfferTheDefaults) {
    LeagueInfo league;
    EXPECT_EQ(league.MaleNames(), std::vector<std::string>{"John"});
    EXPECT_EQ(league.FemaleNames(), std::vector<std::string>{"Jessica"});
    EXPECT_EQ(league.PucksAmount(), 4);
    EXPECT_EQ(league.GetXp(true), 0);
    EXPECT_EQ(league.GetArrangement("any"), nullptr);
}

class LeagueInfoTest : public testing::DataFolderTest {};

TEST_F(LeagueInfoTest, EveryTableServesBothRuleSetsAndArrangementsAreFoundByName) {
    testing::GameRun run(_dir);
    LeagueInfo league;
    // With no sprites set the answer is null, not a failure.
    EXPECT_EQ(league.GetTableSprite(GameMode::Classic), nullptr);

    auto texture = std::shared_ptr<eng::Texture>();
    auto wood = eng::Sprite::Create(texture, eng::Rect{0, 0, 4, 4});
    auto stone = eng::Sprite::Create(texture, eng::Rect{0, 0, 8, 8});
    // Both sprites are registered for Classic alone, yet Freestyle must be served from the same
    // tables.
    league.SetTableSprites({{GameMode::Classic, wood}, {GameMode::Classic, stone}});
    std::set<eng::Sprite*> seen;
    // The sprite can differ from call to call, so 128 draws are gathered in a set. If both are
    // equally likely, the chance of missing one is 2 to the power of -127.
    for (int i = 0; i < 64; ++i) {
        seen.insert(league.GetTableSprite(GameMode::Freestyle).get());
        seen.insert(league.GetTableSprite(GameMode::Classic).get());
    }
    EXPECT_EQ(seen, (std::set<eng::Sprite*>{wood.get(), stone.get()}));

    auto build = [](eng::SceneObject* parent) -> eng::SceneObject& { return eng::SceneObject::Create("x", parent); };
    // The league is given the addresses of these locals, so they have to live through the lookups.
    // Two share the name "Circle", and the first in the list wins.
    eng::Template diamond("Diamond", build), circle("Circle", build), twin("Circle", build);
    league.SetPucksArrangement({&diamond, &circle, &twin});
    EXPECT_EQ(league.GetArrangement("Circle"), &circle);
    EXPECT_EQ(league.GetArrangement("Diamond"), &diamond);
    EXPECT_EQ(league.GetArrangement("circle"), nullptr);
}

}  // namespace
}  // namespace carrom
