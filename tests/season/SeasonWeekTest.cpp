#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "engine/json/PlainJson.h"
#include "foundation/game/DailyRewardSaveFile.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/save/local/FileIOHelper.h"
#include "framework/core/IEventBus.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "season/events/LoseGameEventMessage.h"
#include "season/events/PotAndCoverQueenEventMessage.h"
#include "season/events/PotPuckEventMessage.h"
#include "season/events/WinGameEventMessage.h"
#include "season/missions/CollectChestRewardMessage.h"
#include "season/missions/CollectMissionRewardMessage.h"
#include "season/missions/IMissionsSaveHandler.h"
#include "tests/season/SeasonGameKit.h"

namespace carrom::testing {
namespace {

using eng::TimeSpan;

// Everything the season keeps, as the running game holds it; a deadline's boot-clock mark is only when it
// was last looked at.
std::string State(SeasonGame& game) {
    static const std::regex mark("\"_realSaveMark\":[0-9]+,");
    const std::string text = eng::PlainJson::ToJson(game.Get<IMissionsSaveHandler>()->GetMissionsData()) + "\n" +
                             eng::PlainJson::ToJson(game.Get<BattlePassSaveFile>()->Data()) + "\n" +
                             eng::PlainJson::ToJson(game.Get<DailyRewardSaveFile>()->Data());
    return std::regex_replace(text, mark, "");
}

// One match as the match and the win scene tell it: three pots, a queen every third match, then the result.
void PlayMatch(IEventBus& bus, int match) {
    for (int pot = 0; pot < 3; ++pot) bus.Post(PotPuckEventMessage{});
    if (match % 3 == 0) bus.Post(PotAndCoverQueenEventMessage{});
    if (match % 2 == 0)
        bus.Post(WinGameEventMessage("Rookie League", GameMode::Classic, "", ""));
    else
        bus.Post(LoseGameEventMessage("Rookie League", GameMode::Classic, "", ""));
}

// The daily reward as the player meets it: the home page's button opens the calendar, which adds today.
size_t OpenDailyReward(SeasonGame& game) {
    game.driver->Tap("HomeContent/DailyReward");
    game.driver->Frames(5);
    EXPECT_TRUE(game.Shown("DailyRewardScreen"));
    return game.Get<DailyRewardSaveFile>()->Data().Rewards.size();
}

// A week of play on a fake clock, with the game killed and started again at three points.
TEST(SeasonWeek, MissionsChestReservesSeasonAndDailyRewardOverAWeekSurviveRestarts) {
    SeasonGame game(PlayableMissions);
    ASSERT_TRUE(game.WaitForRewardedVideo()) << "with a video to watch, a refill spends a reserve mission";
    auto handler = game.Get<IMissionsSaveHandler>();
    MissionsData& first = handler->GetMissionsData();
    ASSERT_EQ(first.Missions.size(), 3u);
    EXPECT_EQ(OpenDailyReward(game), 1u) << "Monday is day 1";

    auto bus = game.Get<IEventBus>();
    for (int match = 0; match < 10; ++match) PlayMatch(*bus, match);
    MissionsData& played = handler->GetMissionsData();
    for (const auto& slot : played.Missions) {
        EXPECT_TRUE(slot.IsCompleted()) << slot.Mission.Type;
        EXPECT_EQ(slot.CurrentCount, slot.Mission.MissionParams.Count) << "a finished mission's count stays at its aim";
    }
    EXPECT_TRUE(handler->HasCompletedMissions());

    // Collecting books the mission points into the chest and counts the season points up; the file holds
    // the end total from the start, so the game killed during the count-up keeps it.
    auto pass = game.Get<BattlePassEngine>();
    const int pointsBefore = pass->SeasonPoints().Value();
    bus->Post(CollectMissionRewardMessage{0});
    EXPECT_EQ(handler->GetMissionsData().Chest.CurrentCount, 20);
    game.driver->Frames(2);
    EXPECT_LT(pass->SeasonPoints().Value(), pointsBefore + 10) << "the points count up";
    BattlePassData stored;
    FileIOHelper::Load("BattlePassData", stored);
    EXPECT_EQ(stored.SeasonPoints.Value(), pointsBefore + 10);
    const std::string reserveMission = handler->GetMissionsData().Missions[0].Mission.Type;
    EXPECT_EQ(handler->GetMissionsData().Reserve, 1) << "the slot took a reserve mission";

    game.Restart();  // 1: during the count-up
    ASSERT_TRUE(game.WaitForRewardedVideo());
    handler = game.Get<IMissionsSaveHandler>();
    pass = game.Get<BattlePassEngine>();
    bus = game.Get<IEventBus>();
    EXPECT_EQ(pass->SeasonPoints().Value(), pointsBefore + 10);
    EXPECT_EQ(handler->GetMissionsData().Chest.CurrentCount, 20);
    EXPECT_EQ(handler->GetMissionsData().Missions[0].Mission.Type, reserveMission);
    EXPECT_FALSE(handler->GetMissionsData().Missions[0].IsCompleted());

    // The second collection fills the chest; the third's points wait beyond it until it is opened.
    bus->Post(CollectMissionRewardMessage{1});
    EXPECT_TRUE(handler->GetMissionsData().Chest.IsFull());
    bus->Post(CollectMissionRewardMessage{2});
    EXPECT_EQ(handler->GetMissionsData().Chest.CurrentCount, 40) << "a full chest stops at its size";
    bus->Post(CollectChestRewardMessage{});
    EXPECT_EQ(handler->GetMissionsData().Chest.CurrentCount, 20) << "the new chest starts with what waited";
    game.driver->Seconds(1);
    EXPECT_EQ(pass->SeasonPoints().Value(), pointsBefore + 30);

    // Both reserve missions are spent; one more comes back after the regain period (four hours).
    MissionsData& spent = handler->GetMissionsData();
    EXPECT_EQ(spent.Reserve, 0);
    EXPECT_FALSE(spent.Missions[2].IsAvailable) << "the last collected slot waits";
    game.clock->Advance(TimeSpan::FromHours(3));
    EXPECT_FALSE(handler->GetMissionsData().Missions[2].IsAvailable) << "not before its period";
    game.clock->Advance(TimeSpan::FromHours(1) + TimeSpan::FromMinutes(1));
    MissionsData& regained = handler->GetMissionsData();
    EXPECT_TRUE(regained.Missions[2].IsAvailable) << "the waiting slot took the reserve that came back";
    EXPECT_EQ(regained.Reserve, 0);

    const std::string beforeSecond = State(game);
    game.Restart();  // 2: after the reserve came back
    EXPECT_EQ(State(game), beforeSecond);

    // Tuesday and Wednesday are days 2 and 3; Friday after a missed Thursday starts the calendar again.
    game.clock->Advance(TimeSpan::FromDays(1));
    game.Restart();
    EXPECT_EQ(OpenDailyReward(game), 2u);
    game.clock->Advance(TimeSpan::FromDays(1));
    game.Restart();
    EXPECT_EQ(OpenDailyReward(game), 3u);
    game.clock->Advance(TimeSpan::FromDays(2));
    game.Restart();
    EXPECT_EQ(OpenDailyReward(game), 1u) << "a missed day starts again at day 1";

    // Past the season's end the main menu rolls the season over: the next season, its points from 0.
    pass = game.Get<BattlePassEngine>();
    EXPECT_EQ(pass->SeasonTitle(), "Season 1");
    game.clock->Advance(TimeSpan::FromDays(30));
    game.Restart();
    pass = game.Get<BattlePassEngine>();
    EXPECT_EQ(pass->SeasonTitle(), "Season 2");
    EXPECT_EQ(pass->SeasonPoints().Value(), 0);
    EXPECT_EQ(game.driver->Get<eng::Text>("HomeContent/Season/Title").GetText(), "Season 2");

    const std::string beforeThird = State(game);
    game.Restart();  // 3: after the roll-over
    EXPECT_EQ(State(game), beforeThird);
}

}  // namespace
}  // namespace carrom::testing
