/*
 * Plays through several weeks of the season by starting the game again and again over one data
 * folder, each time at a chosen moment of fake clocks. Matches and rewards are posted as messages
 * on the event bus, and the pump gives the services time to count points up. After a block of play
 * the state is written out as text, and the next start must produce the same text before anything
 * else happens. Wall clock and up-time are moved forward together between starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FramePump.h"
#include "engine/di/ProjectContext.h"
#include "foundation/root/GameProject.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/daily/DailyRewardService.h"
#include "season/events/LoseGameEventMessage.h"
#include "season/events/PotPuckEventMessage.h"
#include "season/events/WinGameEventMessage.h"
#include "season/missions/CollectChestRewardMessage.h"
#include "season/missions/CollectMissionRewardMessage.h"
#include "season/missions/HandleMissionProgressMessage.h"
#include "season/missions/IMissionsSaveHandler.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom {
namespace {

namespace fs = std::filesystem;
using eng::TimeSpan;

// The season titles and the number of mission slots checked below come from this shipped
// configuration.
const fs::path ConfigFolder = fs::path(CARROM_SOURCE_DIR) / "assets" / "config";

// One start of the game on the shipped configuration, at a given moment of the fake clocks. The missions
// drawn are seeded: an unlucky draw of small rewards would run the reserve out before the chest fills.
struct Start {
    // Both clocks are set before the project is installed and run, so no service sees another
    // moment while it starts up.
    Start(const fs::path& dataDir, eng::DateTime utcNow, int64_t bootMilliseconds) : run(dataDir, 11) {
        run.clock->SetUtcNow(utcNow);
        run.clock->Reboot(bootMilliseconds);
        installer = &GameProject::Install(run.engine, ConfigFolder);
        run.engine.Service<eng::ProjectContext>().Run();
    }
    template <class T>
    std::shared_ptr<T> Get() {
        return run.engine.Service<eng::ProjectContext>().GetContainer().Get<T>();
    }
    const ProjectInstaller::References& Saves() const { return installer->Configured(); }
    // Builds a new service on each call over the same save file, so whatever one update does for
    // the next has to pass through that save.
    DailyRewardService Daily() { return DailyRewardService(Saves().dailyRewardSaveFile, Get<RemoteGlobalConfig>()); }

    testing::GameRun run;
    // Built from the engine, so it must stay declared after the run.
    eng::FramePump pump{run.engine};
    ProjectInstaller* installer = nullptr;
};

// What a restart must give back, written out.
std::string StateOf(Start& start) {
    // One string lets a single comparison cover missions, pass and calendar, and a failure prints
    // both sides. A chest count of 4 with no overflow, a reserve of 3 and 2 replacements would
    // begin "chest 4+0 reserves 3/2 slots".
    const MissionsData& missions = start.Saves().missionsSaveFile->Data();
    std::string text = "chest " + std::to_string(missions.Chest.CurrentCount) + "+" +
                       std::to_string(missions.Chest.ExtraMP) + " reserves " + std::to_string(missions.Reserve) + "/" +
                       std::to_string(missions.ReplaceReserve) + " slots";
    for (const auto& slot : missions.Missions)
        text += " " + slot.Mission.Type + "=" + std::to_string(slot.CurrentCount) + (slot.IsAvailable ? "" : "(done)");
    const BattlePassData& pass = start.Saves().battlePassSaveFile->Data();
    text += " pass " + pass.CurrentSeason + ":" + std::to_string(pass.SeasonPoints.Value());
    text += " days " + std::to_string(start.Saves().dailyRewardSaveFile->Data().Rewards.size());
    return text;
}

class SeasonWeekTest : public testing::DataFolderTest {};

TEST_F(SeasonWeekTest, AWeekOfPlayAdvancesMissionsPassAndCalendarAndEveryRestartGivesTheSameState) {
    eng::DateTime now = eng::DateTime::FromCivil(2024, 3, 1, 9, 0, 0, 0, eng::DateTimeKind::Utc);
    // One hour of up-time, in milliseconds.
    int64_t boot = 3'600'000;
    std::string before;
    {
        Start start(_dir, now, boot);
        auto missions = start.Get<IMissionsSaveHandler>();
        auto pass = start.Get<BattlePassEngine>();
        auto bus = start.Get<IEventBus>();
        // A reference to the handler's live data, so the checks below see each change the messages
        // cause.
        MissionsData& data = missions->GetMissionsData();
        ASSERT_EQ(data.Missions.size(), 3u);
        EXPECT_EQ(pass->SeasonTitle(), "Season 1");
        start.Daily().Update();

        // Ten matches: two pots each, seven classic wins in the first league, three losses.
        for (int match = 0; match < 10; ++match) {
            bus->Post(PotPuckEventMessage{});
            bus->Post(PotPuckEventMessage{});
            // True for matches 2, 5 and 8, which gives the three losses among the ten.
            if (match % 3 == 2)
                bus->Post(LoseGameEventMessage("Rookie League", GameMode::Classic, "Common", "Common"));
            else
                bus->Post(WinGameEventMessage("Rookie League", GameMode::Classic, "Common", "Common"));
        }
        for (const auto& slot : data.Missions) EXPECT_TRUE(slot.IsCompleted()) << slot.Mission.Type;

        // Collecting the pot mission pays its season points, counted up into the pass and saved.
        const int points = data.Missions[1].Mission.MissionParams.Reward.CP;
        // The points were read first because collecting refills the slot, after which its reward
        // belongs to another mission.
        bus->Post(CollectMissionRewardMessage{1});
        EXPECT_TRUE(data.Missions[1].IsAvailable) << "refilled";
        EXPECT_NE(data.Missions[1].Mission.Icon, "Pot");
        // Allows 0.02 seconds a point and half a second more, so 10 points would get 0.7 seconds.
        start.pump.Seconds(points * 0.02 + 0.5);
        EXPECT_EQ(pass->SeasonPoints().Value(), points);

        // More missions until the chest is full; then it opens and the next starts with the overflow.
        for (int guard = 0; !data.Chest.IsFull() && guard < 50; ++guard) {
            const auto& slot = data.Missions[0];
            // Posts the mission's whole count at once under its own type and parameters, so one
            // message completes it. The slot is then collected and refilled for the next pass.
            bus->Post(HandleMissionProgressMessage(slot.Mission.Type, slot.Mission.MissionParams.Count,
                                                   slot.Mission.MissionParams.TextParams));
            bus->Post(CollectMissionRewardMessage{0});
        }
        // The loop also ends after 50 passes, so leaving it does not yet prove that the chest is
        // full.
        ASSERT_TRUE(data.Chest.IsFull());
        // Read before collecting, since these points become the next chest's starting count.
        const int overflow = data.Chest.ExtraMP;
        bus->Post(CollectChestRewardMessage{});
        EXPECT_EQ(data.Chest.CurrentCount, overflow);
        // Season points are counted up over time, so this lets the last rewards arrive before the
        // state is written down.
        start.pump.Seconds(5);

        // A replacement by video spends the reserve.
        missions->ReloadMission(2, true);
        EXPECT_EQ(data.ReplaceReserve, 1);
        before = StateOf(start);
    }
    {
        // Restart on the same day: everything as it was.
        Start start(_dir, now + TimeSpan::FromHours(1), boot + 3'600'000);
        // Compared before anything is posted or updated, so a start that changed the state by
        // itself would show here.
        EXPECT_EQ(StateOf(start), before);
        auto missions = start.Get<IMissionsSaveHandler>();
        EXPECT_EQ(missions->GetMissionsData().ReplaceReserve, 1) << "not before its period";
    }
    // Counts from the first start, as the restart an hour later did not change it. The up-time
    // moves by the same 24 hours, 86,400,000 milliseconds.
    now += TimeSpan::FromDays(1);
    boot += 86'400'000;
    {
        Start start(_dir, now, boot);
        auto missions = start.Get<IMissionsSaveHandler>();
        EXPECT_EQ(missions->GetMissionsData().ReplaceReserve, 2) << "regained after its period";
        // The update may add a calendar day, so the text for the next comparison is taken after
        // it.
        start.Daily().Update();
        before = StateOf(start);
    }
    now += TimeSpan::FromDays(1);
    boot += 86'400'000;
    {
        Start start(_dir, now, boot);
        // A further day has passed and the text still matches: the replacement reserve stays at 2,
        // and the calendar waits for its update.
        EXPECT_EQ(StateOf(start), before);
        start.Daily().Update();
        EXPECT_EQ(start.Saves().dailyRewardSaveFile->Data().Rewards.size(), 3u) << "day 3";
    }
    // From 3 March to 5 March, so no start falls on the 4th and the run of three days is broken.
    now += TimeSpan::FromDays(2);
    boot += 2LL * 86'400'000;
    {
        Start start(_dir, now, boot);
        start.Daily().Update();
        EXPECT_EQ(start.Saves().dailyRewardSaveFile->Data().Rewards.size(), 1u) << "a missed day starts again";
    }
    now += TimeSpan::FromDays(30);
    // 30 times 86,400,000 is 2,592,000,000, more than a 32-bit integer holds; the LL suffix makes
    // the multiplication 64-bit.
    boot += 30LL * 86'400'000;
    {
        Start start(_dir, now, boot);
        auto pass = start.Get<BattlePassEngine>();
        EXPECT_EQ(pass->SeasonTitle(), "Season 1") << "nothing rolls over by itself";
        // The season changes only through this call, which moves the title on and sets the points
        // back to 0.
        pass->SetUpSeason(false);
        EXPECT_EQ(pass->SeasonTitle(), "Season 2");
        EXPECT_EQ(pass->SeasonPoints().Value(), 0);
        before = StateOf(start);
    }
    {
        Start start(_dir, now, boot);
        // The test itself saved nothing after the change of season, so matching text means the
        // pass stored the new season on its own.
        EXPECT_EQ(StateOf(start), before);
    }
}

}  // namespace
}  // namespace carrom
