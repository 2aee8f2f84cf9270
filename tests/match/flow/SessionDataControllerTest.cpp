/*
 * Checks how the session controller makes, keeps and replaces the session a match starts from.
 * With nothing stored, it builds one from the default league, the saved player profile and the
 * profile creator, then hands out the same object again. A fake creator logs its calls, so a test
 * can tell a stored session from a new one. The last test leaves the controller out and checks how
 * a session draws a layout from its league.
 */
#include "match/flow/SessionDataController.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "foundation/game/UserSaveFile.h"
#include "match/flow/IOpponentProfileCreator.h"
#include "match/table/ArrangementJson.h"

namespace carrom::testing {
namespace {

// Each overload logs a line and returns a profile with a telling name, so tests see which one ran,
// how often and in what order.
struct FakeProfileCreator final : IOpponentProfileCreator {
    std::vector<std::string> calls;
    std::shared_ptr<ProfileData> CreateOpponentProfile(const ProfileData& playerProfile, const LeagueInfo* leagueInfo,
                                                       const ReelResult* = nullptr) override {
        calls.push_back("generated for level " + std::to_string(playerProfile.level.Value()) +
                        (leagueInfo ? " in " + leagueInfo->Title() : ""));
        auto profile = std::make_shared<ProfileData>();
        profile->name.SetValue("Generated");
        return profile;
    }
    std::shared_ptr<ProfileData> CreateOpponentProfile(const PlayerDto& dto) override {
        calls.push_back("known " + dto.UserName);
        auto profile = std::make_shared<ProfileData>();
        profile->name.SetValue(dto.UserName);
        return profile;
    }
};

class SessionDataControllerTest : public ::testing::Test {
protected:
    // The level and the league title set here come back in the log as "generated for level 5 in
    // Bronze", which proves that both reached the creator.
    SessionDataControllerTest() {
        League league;
        league.Title = "Bronze";
        userFile->Profile().level.SetValue(5);
        controller = &eng::SceneObject::Create("Session").AddComponent<SessionDataController>();
        controller->SetDefaultLeagueInfo(std::make_shared<LeagueInfo>(league));
        controller->SetUserSaveFile(userFile);
        controller->SetProfileCreatorConfig(creator);
    }

    // Declared first: members are built before the constructor's body, which needs a running
    // engine to create the scene object.
    eng::Engine engine;
    std::shared_ptr<UserSaveFile> userFile = std::make_shared<UserSaveFile>();
    std::shared_ptr<FakeProfileCreator> creator = std::make_shared<FakeProfileCreator>();
    // A plain pointer, because the component belongs to its scene object.
    SessionDataController* controller = nullptr;
};

TEST_F(SessionDataControllerTest, WithNothingStoredADefaultSessionIsMadeAndKept) {
    auto data = controller->GetData(true, false);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->LeagueInfo(), nullptr);
    EXPECT_EQ(data->LeagueInfo()->Title(), "Bronze");
    EXPECT_EQ(data->PlayerData.profile.get(), &userFile->Profile()) << "the player's own saved profile";
    EXPECT_EQ(data->OpponentData.profile->name.Value(), "Generated");
    EXPECT_EQ(creator->calls, std::vector<std::string>{"generated for level 5 in Bronze"});
    EXPECT_EQ(data->GameMode, GameMode::Classic);
    EXPECT_EQ(data->GameStartData.playerPuckType, PuckType::White);

    EXPECT_EQ(controller->GetData(true, false), data);
    // Other arguments must not be answered with the stored session, yet this call may add no line
    // to the log.
    EXPECT_NE(controller->GetData(false, true), data);
    EXPECT_EQ(creator->calls.size(), 1u) << "a session made without an opponent generates none";
}

TEST_F(SessionDataControllerTest, AKnownOpponentReplacesTheStoredSession) {
    // Stores a session first, so that there is one to replace.
    auto before = controller->GetData(true, false);
    PlayerDto friendDto;
    friendDto.UserName = "Friend";
    auto data = controller->CreateData(friendDto);

    EXPECT_NE(data, before);
    // CreateData must store the new session as well as return it.
    EXPECT_EQ(controller->GetData(true, false), data);
    EXPECT_EQ(data->OpponentData.profile->name.Value(), "Friend");
    // Only two entries: the GetData call after CreateData was served from the store and generated
    // nobody.
    EXPECT_EQ(creator->calls, (std::vector<std::string>{"generated for level 5 in Bronze", "known Friend"}));
}

}  // namespace
}  // namespace carrom::testing

namespace carrom::testing {
namespace {

// A league plays one of its arrangements, drawn at random, as the session's start layout; a league
// without any leaves the layout to the table.
TEST(GameSessionDataLeague, SetupLeagueDrawsOneOfItsArrangements) {
    eng::Engine engine;
    // The inner lambda holds its own copy of the id, as it can run after this call has returned.
    // The id also names the arrangement that the test reads back.
    auto arrangement = [](const std::string& id) {
        return eng::Template(id, [id](eng::SceneObject* parent) -> eng::SceneObject& {
            auto& root = eng::SceneObject::Create(id, parent);
            root.AddComponent<ArrangementJson>();
            return root;
        });
    };
    // The league is given the addresses of these two, so they must live as long as it does.
    const eng::Template first = arrangement("First"), second = arrangement("Second");
    auto league = std::make_shared<LeagueInfo>();
    league->SetPucksArrangement({&first, &second});

    std::set<std::string> drawn;
    // A fresh session for each draw. At even odds, thirty draws miss one of two layouts about once
    // in 500 million runs.
    for (int i = 0; i < 30; ++i) {
        GameSessionData session;
        session.SetupLeague(league);
        EXPECT_EQ(session.LeagueInfo(), league);
        ASSERT_TRUE(session.GameStartData.arrangementData.has_value());
        drawn.insert(session.GameStartData.arrangementData->id);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"First", "Second"}));

    GameSessionData bare;
    bare.SetupLeague(std::make_shared<LeagueInfo>());
    EXPECT_FALSE(bare.GameStartData.arrangementData.has_value());
}

}  // namespace
}  // namespace carrom::testing
