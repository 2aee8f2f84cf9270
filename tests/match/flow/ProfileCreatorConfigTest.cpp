/*
 * Exercises the creation of opponent profiles, either drawn at random to suit the player or copied
 * from a known player's record. ProfileMaker joins a seeded engine, a creator fed with chosen skin
 * names and a small configuration, and a league with two names of each kind. Because the draws are
 * random, the tests repeat a call and check that results stay in a set or range, or that all
 * expected values turn up.
 */
#include "match/flow/ProfileCreatorConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "foundation/game/RemoteGlobalConfig.h"

namespace carrom::testing {
namespace {

// A fixed seed repeats the same draws on each run, so tests that must see every outcome do not
// depend on luck.
eng::EngineOptions Seeded() {
    eng::EngineOptions options;
    options.seed = 7;
    options.hasSeed = true;
    return options;
}

// A configuration whose strikers and pieces open at levels 1 and 3.
std::shared_ptr<RemoteGlobalConfig> Config() {
    GlobalConfig data;
    // Level 3 items stay closed to the opponents of a level 1 player, who are at level 1 or 2, and
    // are open to those of a level 5 player, at 4 to 6.
    for (auto [skin, level] : {std::pair{"StrikerDefault", 1}, std::pair{"StrikerGold", 3}}) {
        StrikerInventoryItem item;
        item.Skin = skin;
        item.MinLevel = level;
        data.Inventory.Strikers.push_back(item);
    }
    for (auto [skin, level] :
         {std::pair{"PuckDefaultWhite", 1}, std::pair{"PuckDefaultBlack", 1}, std::pair{"PuckJade", 3}}) {
        InventoryItem item;
        item.Skin = skin;
        item.MinLevel = level;
        data.Inventory.Pucks.push_back(item);
    }
    return std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", data);
}

struct ProfileMaker {
    // The lambda copies both lists, as it can be called after the constructor's parameters are
    // gone.
    explicit ProfileMaker(std::vector<std::string> avatars, std::vector<std::string> frames = {"FrameGold"})
        : creator(
              [=] {
                  return ProfileCreatorConfig::SkinNames{avatars, frames};
              },
              Config()) {
        league.SetMaleNames({"Arjun", "Ravi"});
        league.SetFemaleNames({"Asha", "Meera"});
    }
    // Declared first, so the engine is up before the creator and the league are built and goes
    // down after them.
    eng::Engine engine{Seeded()};
    ProfileCreatorConfig creator;
    LeagueInfo league;
};

// The name follows the avatar: the league's female or male names, any of its names for another avatar
// or for one whose names the league lacks; the base word and a number only for a league without names.
TEST(ProfileCreatorConfig, TheNameFitsTheAvatar) {
    ProfileMaker maker({});
    const std::set<std::string> all{"Arjun", "Ravi", "Asha", "Meera"};
    // "Female" counts anywhere in the avatar's name, but the male names need the capitalised word
    // at the start. So "maleAvatar" and "TheMaleAvatar" may get any of the four names.
    const std::vector<std::tuple<std::string, std::set<std::string>>> cases{
        {"FemaleAvatar 0", {"Asha", "Meera"}},
        {"MaleAvatar 2", {"Arjun", "Ravi"}},
        {"SuperFemale", {"Asha", "Meera"}},  // "Female" anywhere in the name
        {"AvatarDefault", all},
        {"maleAvatar", all},
        {"TheMaleAvatar", all},
    };
    for (const auto& [avatar, names] : cases)
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(names.count(maker.creator.CreateName(avatar, &maker.league))) << avatar;

    // Only one name is left in the whole league, so a single call settles it and no loop is
    // needed.
    LeagueInfo onlyMale;
    onlyMale.SetMaleNames({"Kabir"});
    onlyMale.SetFemaleNames({});
    EXPECT_EQ(maker.creator.CreateName("FemaleAvatar 1", &onlyMale), "Kabir") << "no blank name";

    LeagueInfo nameless;
    nameless.SetMaleNames({});
    nameless.SetFemaleNames({});
    // A league without names and no league at all must behave alike. The casts give both list
    // entries one type, without which the loop could not deduce it.
    for (const LeagueInfo* league :
         {static_cast<const LeagueInfo*>(&nameless), static_cast<const LeagueInfo*>(nullptr)})
        for (const std::string avatar : {"AvatarDefault", "FemaleAvatar 0", "MaleAvatar 0"})
            for (int i = 0; i < 20; ++i) {
                const std::string name = maker.creator.CreateName(avatar, league);
                // Searching backwards from position 0 can match only at the start, so this is a
                // prefix test.
                ASSERT_EQ(name.rfind("Guest_", 0), 0u) << avatar << ": " << name;
                // The prefix is six characters long, so "Guest_4821" leaves "4821". Without digits
                // there, stoi throws and the test fails.
                const int number = std::stoi(name.substr(6));
                EXPECT_GE(number, 1000);
                EXPECT_LE(number, 999999);
            }
}

// Levels stay near the player's and never drop below 1; skins are open at that level and the pieces
// never match the player's.
TEST(ProfileCreatorConfig, LevelsAndSkinsFollowThePlayer) {
    // IdentityAvatar is offered on purpose, to show that the creator passes over it.
    ProfileMaker maker({"MaleAvatar 0", "FemaleAvatar 1", "IdentityAvatar"}, {"FrameGold", "FrameSilver"});
    ProfileData player;
    std::set<int> levels;
    std::set<std::string> avatars;
    for (int i = 0; i < 60; ++i) {
        // Level 1 is the lower edge: one step down would give 0, so only 1 and 2 are allowed.
        player.level.SetValue(1);
        auto low = maker.creator.CreateOpponentProfile(player, &maker.league);
        EXPECT_GE(low->level.Value(), 1);
        EXPECT_LE(low->level.Value(), 2);
        EXPECT_EQ(low->puckSkin.Value(), "PuckDefaultBlack") << "the only other piece open at level 1 or 2";
        EXPECT_EQ(low->strikerSkin.Value(), "StrikerDefault");

        player.level.SetValue(5);
        auto mid = maker.creator.CreateOpponentProfile(player, &maker.league);
        levels.insert(mid->level.Value());
        avatars.insert(mid->avatarSkin.Value());
        EXPECT_NE(mid->puckSkin.Value(), player.puckSkin.Value());
        EXPECT_NE(mid->avatarSkin.Value(), "IdentityAvatar") << "the player's own picture is never an opponent's";
    }
    // An exact set catches a level that is missing as well as one too many: the player's 5, one
    // below and one above. Sixty draws leave practically no chance of missing one.
    EXPECT_EQ(levels, (std::set<int>{4, 5, 6}));
    EXPECT_EQ(avatars, (std::set<std::string>{"MaleAvatar 0", "FemaleAvatar 1"}));

    // This avatar is not in the creator's list, so it can only come from the reel. The name must
    // then follow the reel's avatar, not one drawn from the list.
    ReelResult reel{"FemaleAvatar 0", "FrameSilver"};
    auto reeled = maker.creator.CreateOpponentProfile(player, &maker.league, &reel);
    EXPECT_EQ(reeled->avatarSkin.Value(), "FemaleAvatar 0");
    EXPECT_EQ(reeled->frameSkin.Value(), "FrameSilver");
    EXPECT_TRUE(reeled->name.Value() == "Asha" || reeled->name.Value() == "Meera");
    EXPECT_EQ(reeled->powerSkin.Value(), ProfileData().powerSkin.Value()) << "the power keeps its default";
}

// With nothing else open, the opponent's pieces stay empty; an empty list of female names gives a name
// of the league's other list, never a blank one.
TEST(ProfileCreatorConfig, EmptyListsLeaveTheFieldEmpty) {
    ProfileMaker maker({"FemaleAvatar 0"});
    maker.league.SetFemaleNames({});
    ProfileData player;
    player.level.SetValue(1);
    // With black taken by the player, white is the only other piece open at level 1 or 2.
    player.puckSkin.SetValue("PuckDefaultBlack");
    auto profile = maker.creator.CreateOpponentProfile(player, &maker.league);
    EXPECT_TRUE(profile->name.Value() == "Arjun" || profile->name.Value() == "Ravi") << profile->name.Value();
    EXPECT_TRUE(profile->puckSkin.Value() == "PuckDefaultWhite");

    GlobalConfig none;
    // No skins, no inventory and no league: the creator must still return a profile, with empty
    // strings where it had nothing to choose from.
    ProfileCreatorConfig bare([] { return ProfileCreatorConfig::SkinNames{}; },
                              std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", none));
    auto empty = bare.CreateOpponentProfile(player, nullptr);
    EXPECT_EQ(empty->puckSkin.Value(), "");
    EXPECT_EQ(empty->avatarSkin.Value(), "");
}

// This overload takes neither a player nor a league, so nothing is drawn: level 9 stays 9 and the
// skins are taken as given. The record sets no avatar here, and the profile keeps its default one.
TEST(ProfileCreatorConfig, AKnownPlayerIsCopiedFromItsRecord) {
    ProfileMaker maker({});
    PlayerDto dto;
    dto.UserName = "Friend";
    dto.Level = 9;
    dto.StrikerId = "StrikerGold";
    dto.PucksId = "PuckJade";
    auto profile = maker.creator.CreateOpponentProfile(dto);
    EXPECT_EQ(profile->name.Value(), "Friend");
    EXPECT_EQ(profile->level.Value(), 9);
    EXPECT_EQ(profile->strikerSkin.Value(), "StrikerGold");
    EXPECT_EQ(profile->puckSkin.Value(), "PuckJade");
    EXPECT_EQ(profile->avatarSkin.Value(), ProfileData().avatarSkin.Value());
}

}  // namespace
}  // namespace carrom::testing
