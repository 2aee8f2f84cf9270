/*
 * Checks the game's configuration model in three ways: the values a new GlobalConfig starts with,
 * how a JSON document is laid over an existing record, and whether the document shipped in the
 * source tree fits the model. For the last one the document is loaded into a record, the record is
 * written out again, and the two JSON trees are walked side by side. The remaining checks follow
 * references between sections, such as leagues to chests, which the JSON reader by itself does not
 * compare.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/json/JsonDoc.h"
#include "engine/json/PlainJson.h"
#include "foundation/game/GlobalConfig.h"

namespace carrom {
namespace {

// A file that cannot be opened yields an empty string rather than an error, so the caller has to
// check for that before parsing.
std::string ShippedDocument() {
    std::ifstream in(std::filesystem::path(CARROM_SOURCE_DIR) / "assets" / "config" / "GlobalConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every member of `document` is one the model knows (a misspelt name would silently be ignored),
// checked against the model's own written form, element by element for lists.
void ExpectKnownMembers(const eng::JsonDoc& document, const eng::JsonDoc& model, const std::string& where) {
    // Walks both trees together and only compares structure: plain values end the recursion
    // unchecked. The path grows on the way down, so a failure names its place, such as
    // GlobalConfig.Leagues[0].Title.
    if (document.is_object()) {
        // An ASSERT leaves only the current call, which is why the function returns void; the
        // callers further up carry on with their next member.
        ASSERT_TRUE(model.is_object()) << where;
        for (auto& [name, value] : document.items()) {
            ASSERT_TRUE(model.contains(name)) << "unknown member " << where << "." << name;
            ExpectKnownMembers(value, model[name], where + "." + name);
        }
    } else if (document.is_array()) {
        ASSERT_TRUE(model.is_array()) << where;
        // The model was filled from this same document, so each list must have come through with
        // as many elements as it had there.
        ASSERT_EQ(document.size(), model.size()) << where;
        for (size_t i = 0; i < document.size(); ++i)
            ExpectKnownMembers(document[i], model[i], where + "[" + std::to_string(i) + "]");
    }
}

TEST(GlobalConfig, AFreshRecordHoldsTheBuiltInDefaults) {
    GlobalConfig config;
    const AI& ai = config.AI;
    EXPECT_EQ(ai.SkipFreeShotsSpan, 0);
    EXPECT_EQ(ai.SkipTurnPercent, 0);
    EXPECT_EQ(ai.TimeoutToLeaveMinutes, 0);
    EXPECT_EQ(ai.PlayerLooseStreakForWinSolution, 2);
    EXPECT_EQ(ai.WinSolutionAccuracyShotMin, 7);
    EXPECT_EQ(ai.WinSolutionAccuracyShotMax, 9);
    EXPECT_FLOAT_EQ(ai.PlayerAccuracyPercent, 0.75f);
    EXPECT_EQ(ai.ActionTimeOutMin, 500);
    EXPECT_EQ(ai.ActionTimeOutMax, 1500);
    EXPECT_FLOAT_EQ(ai.AnimationDurationMin, 0.5f);
    EXPECT_FLOAT_EQ(ai.AnimationDurationMax, 1.0f);

    const ServerCommunicatorConfig& server = config.ServerCommunicatorConfig;
    EXPECT_FALSE(server.ServerIsEnabled);
    EXPECT_EQ(server.BaseUrl, "");
    EXPECT_EQ(server.DataSyncPath, "");
    // Each entry refers to the string inside config instead of copying it, so the table may not
    // outlive the record.
    struct Path {
        const std::string& value;
        const char* expected;
    } paths[] = {
        {server.LeaderBoardDataPath, "/api/v1/leaderboard"}, {server.AuthenticationPath, "/api/v1/auth"},
        {server.GlobalSearchPath, "/api/v1/search"},         {server.AddFriendPath, "/api/v1/addfriend"},
        {server.RemoveFriendPath, "/api/v1/removefriend"},   {server.SendGiftPath, "/api/v1/sendgift"},
        {server.AcceptGiftPath, "/api/v1/acceptgift"},       {server.RequestGiftPath, "/api/v1/requestgift"},
        {server.RetrieveFriendsPath, "/api/v1/friends"},
    };
    for (auto& path : paths) EXPECT_EQ(path.value, path.expected);
    EXPECT_EQ(server.RequestTimeout, 5);
    EXPECT_EQ(server.HttpTimeoutSeconds, 0);
    EXPECT_EQ(server.RequestCooldownMinutes, 0);

    // Everything else starts at zero, false or empty.
    EXPECT_EQ(config.StartBalance.Coins, 0);
    EXPECT_TRUE(config.Leagues.empty());
    EXPECT_TRUE(config.Inventory.Strikers.empty());
    EXPECT_FALSE(config.CommunicationSettings.IsEnabled);
    EXPECT_EQ(config.FacebookConfig.LoginReward.type, CurrencyType::Coins);
}

TEST(GlobalConfig, MembersADocumentLeavesOutKeepTheirValues) {
    GlobalConfig config;
    // Set before the document is applied: the document names Coins but not Gems, so a 3 afterwards
    // shows that nested objects are merged member by member and not replaced.
    config.StartBalance.Gems = 3;
    eng::PlainJson::FromJsonOverwrite(config, R"({
        "StartBalance": {"Coins": 250},
        "ServerCommunicatorConfig": {"BaseUrl": "https://game.example", "AuthenticationPath": "/v2/auth"},
        "Leagues": [{"Title": "Rookie League", "EntryFee": 100}],
        "SomethingNew": {"ignored": true}
    })");
    EXPECT_EQ(config.StartBalance.Coins, 250);
    EXPECT_EQ(config.StartBalance.Gems, 3);
    EXPECT_EQ(config.ServerCommunicatorConfig.BaseUrl, "https://game.example");
    EXPECT_EQ(config.ServerCommunicatorConfig.AuthenticationPath, "/v2/auth");
    EXPECT_EQ(config.ServerCommunicatorConfig.LeaderBoardDataPath, "/api/v1/leaderboard");
    EXPECT_EQ(config.AI.PlayerLooseStreakForWinSolution, 2) << "a document without AI leaves the opponent's defaults";
    ASSERT_EQ(config.Leagues.size(), 1u);
    EXPECT_EQ(config.Leagues[0].EntryFee, 100);
    // List elements are made anew from the document, so a member left out has the default of its
    // type, here 0.
    EXPECT_EQ(config.Leagues[0].Prize, 0);
}

TEST(GlobalConfig, TheShippedDocumentUsesOnlyTheModelsMembersAndHasWhatTheGameNeeds) {
    std::string text = ShippedDocument();
    ASSERT_FALSE(text.empty());
    GlobalConfig config;
    // FromJsonOverwrite ignores unknown members, so a misspelt name would pass here without a
    // sound. Writing the record back gives the full set of known names to compare with.
    eng::PlainJson::FromJsonOverwrite(config, text);
    ExpectKnownMembers(eng::JsonDoc::parse(text), eng::PlainJson::ToDocument(config), "GlobalConfig");

    EXPECT_GT(config.StartBalance.Coins, 0);
    ASSERT_FALSE(config.Leagues.empty());
    for (const League& league : config.Leagues) {
        EXPECT_FALSE(league.Title.empty());
        // The three shares split the whole, so changing one of them in the document means
        // adjusting another to keep the sum at 100.
        EXPECT_EQ(league.BronzePercent + league.SilverPercent + league.GoldPercent, 100) << league.Title;
    }
    EXPECT_EQ(config.Leagues.front().MinLevel, 1) << "a new player can enter the first league";
    ASSERT_FALSE(config.Levels.ExpToLevel.empty());
    // A player with no experience must already reach the first level, so its threshold has to be
    // 0.
    EXPECT_EQ(config.Levels.ExpToLevel.front(), 0);

    // The items a new save starts with exist, at levels a new player has.
    auto has = [](const auto& items, const char* skin) {
        // The first item with the skin decides, so a later duplicate is not looked at, and a skin
        // that is not listed counts as missing.
        for (const auto& item : items)
            if (item.Skin == skin) return item.MinLevel <= 1;
        return false;
    };
    EXPECT_TRUE(has(config.Inventory.Strikers, "StrikerDefault"));
    EXPECT_TRUE(has(config.Inventory.Powers, "PowerDefault"));
    EXPECT_TRUE(has(config.Inventory.Pucks, "PuckDefaultWhite"));
    EXPECT_TRUE(has(config.Inventory.Pucks, "PuckDefaultBlack"));
    // An item without any entry here would have no parameters to offer at any level, so an empty
    // list is refused for strikers and powers alike.
    for (const auto& striker : config.Inventory.Strikers) EXPECT_FALSE(striker.ParametersByLevel.empty());
    for (const auto& power : config.Inventory.Powers) EXPECT_FALSE(power.ParametersByLevel.empty());

    // Every league offers each chest kind a win can bring, and the shop's chest tiles find theirs.
    auto chestOf = [&](const std::string& league, const char* type) {
        // Chests refer to their league by its title and not by its Name, so retitling a league in
        // the document means changing its chests as well.
        for (const ChestData& chest : config.ChestsConfig.ChestsData)
            if (chest.League == league && chest.Type == type) return true;
        return false;
    };
    for (const League& league : config.Leagues)
        for (const char* type : {"Bronze", "Silver", "Gold"}) EXPECT_TRUE(chestOf(league.Title, type)) << league.Title;
    // The shop lists league titles too, and each of them needs at least a Bronze chest under that
    // title.
    for (const std::string& league : config.Shop.Chests) EXPECT_TRUE(chestOf(league, "Bronze")) << league;

    // The number of missions active at one time may not exceed the number defined. The cast keeps
    // the comparison between signed integers.
    EXPECT_GE(static_cast<int>(config.MissionsConfig.Missions.size()), config.MissionsConfig.ActiveMissionsNumber);
    ASSERT_FALSE(config.BattlePassConfig.Seasons.empty());
    // The first stage has to be open at zero points, so that a player who has just begun the
    // season already stands on it.
    EXPECT_EQ(config.BattlePassConfig.Seasons.front().Stages.front().PointsToUnlock, 0);
    EXPECT_FALSE(config.ServerCommunicatorConfig.ServerIsEnabled) << "the game plays offline out of the box";
}

}  // namespace
}  // namespace carrom
