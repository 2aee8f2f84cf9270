/*
 * Checks the defaults of a freshly built session and the lookups that turn a player type into that
 * side's data and puck colour. Each test works on a session of its own and needs no engine.
 */
#include "match/flow/GameSessionData.h"

#include <gtest/gtest.h>

namespace carrom::testing {
namespace {

TEST(GameSessionDataTest, ANewSessionIsAClassicLocalMatchWithWhiteForTheHumanSideMovingFirst) {
    GameSessionData data;
    EXPECT_EQ(data.GameMode, GameMode::Classic);
    EXPECT_TRUE(data.LocalMode);
    EXPECT_EQ(data.PlayerWinnerType, PlayerType::None);
    EXPECT_TRUE(data.GameStartData.playerTurn);
    EXPECT_FALSE(data.GameStartData.arrangementData.has_value());
    EXPECT_EQ(data.LeagueInfo(), nullptr);
    ASSERT_NE(data.PlayerData.profile, nullptr);
    EXPECT_NE(data.PlayerData.profile, data.OpponentData.profile) << "each side has its own profile";
}

TEST(GameSessionDataTest, EachSideFindsItsOwnDataAndColour) {
    GameSessionData data;
    // The reverse of the default colours, so a lookup that ignored the stored values would fail.
    data.GameStartData.playerPuckType = PuckType::Black;
    data.GameStartData.opponentPuckType = PuckType::White;
    struct Case {
        PlayerType type;
        // Compared by address: the lookup must hand out the session's own member, not a copy.
        carrom::PlayerData* side;
        PuckType colour;
    } cases[] = {{PlayerType::Player, &data.PlayerData, PuckType::Black},
                 {PlayerType::Opponent, &data.OpponentData, PuckType::White},
                 {PlayerType::None, nullptr, PuckType::None}};
    for (auto [type, side, colour] : cases) {
        EXPECT_EQ(data.GetPlayerData(type), side) << static_cast<int>(type);
        EXPECT_EQ(data.GameStartData.GetPuckType(type), colour) << static_cast<int>(type);
    }
}

}  // namespace
}  // namespace carrom::testing
