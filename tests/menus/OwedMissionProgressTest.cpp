#include <gtest/gtest.h>

#include <memory>

#include "chests/ChestEngine.h"
#include "foundation/game/ChestsSaveFile.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/save/local/FileIOHelper.h"
#include "menus/road/OwedMissionProgress.h"
#include "season/missions/MissionsEngine.h"
#include "season/missions/MissionsSaveHandler.h"
#include "tests/foundation/WritePoints.h"
#include "tests/menus/OwedMatchKit.h"

namespace carrom {
namespace {

GlobalConfig Missions() {
    GlobalConfig config = testing::RookieLeagueWithChest("Bronze", 40);
    MissionsConfig& missions = config.MissionsConfig;
    missions.ActiveMissionsNumber = 3;
    missions.Reserve = 2;
    missions.ReplaceReserve = 1;
    missions.HoursRegainPeriod = 4;
    missions.Missions = {testing::MakeMission("Win", "WinGame", 5), testing::MakeMission("Win", "WinInRow", 5),
                         testing::MakeMission("Win", "WinInRoom", 5, "Rookie League")};
    return config;
}

// Each start reads the files as a killed game left them and builds the missions over them.
class OwedMissionProgressTest : public testing::OwedMatchTest {
protected:
    void ReleaseBuilt() override {
        if (handler) handler->Dispose();
        if (engine) engine->Dispose();
        handler.reset();
        engine.reset();
    }
    void BuildOverTheFiles() override {
        auto file = std::make_shared<MissionsSaveFile>();
        file->Load();
        auto chests = std::make_shared<ChestEngine>(bus, std::make_shared<ChestsSaveFile>(), remote, nullptr);
        handler = std::make_shared<MissionsSaveHandler>(file, remote, bus, chests, user, ads);
        engine = std::make_shared<MissionsEngine>(bus);
    }
    void Match(bool won) {
        BookMatch([&](UserData& data, int number) {
            data.pendingMissionMatch = number;
            data.pendingMissionWon = won;
            data.pendingMissionLeague = "Rookie League";
            data.pendingMissionMode = 0;
        });
    }
    void Settle() { SettleOwedMissionProgress(*user, *handler, *bus, nullptr, nullptr); }
    // The stored counts of the three slots: wins, wins in a row, wins in the league.
    std::vector<int> Stored() {
        MissionsData stored;
        FileIOHelper::Load("MissionsData", stored);
        std::vector<int> counts;
        for (const auto& slot : stored.Missions) counts.push_back(slot.CurrentCount);
        return counts;
    }

    std::shared_ptr<RemoteGlobalConfig> remote = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", Missions());
    std::shared_ptr<MissionsSaveHandler> handler;
    std::shared_ptr<MissionsEngine> engine;
};

TEST_F(OwedMissionProgressTest, AMatchsProgressReachesTheMissionsOnceWhetherTheWinSceneOrTheNextStartBringsIt) {
    Start();
    handler->GetMissionsData();
    Settle();
    EXPECT_EQ(Stored(), (std::vector<int>{0, 0, 0})) << "a file from before the booking owes nothing";

    Match(true);
    Start();  // killed before the win scene: the next start brings it
    Settle();
    EXPECT_EQ(Stored(), (std::vector<int>{1, 1, 1}));
    Start();  // killed right after: nothing more at the start after
    Settle();
    EXPECT_EQ(Stored(), (std::vector<int>{1, 1, 1}));

    Match(true);
    testing::WritePoints points;
    points.Mark();
    Settle();  // the win scene: every step of the win in one write
    EXPECT_EQ(points.Written(), std::vector<std::string>{"MissionsData"});
    EXPECT_EQ(Stored(), (std::vector<int>{2, 2, 2}));
    Settle();  // the next start, in the same run or after a kill
    Start();
    Settle();
    EXPECT_EQ(Stored(), (std::vector<int>{2, 2, 2}));

    Match(false);  // a loss breaks the streak, once
    Settle();
    EXPECT_EQ(Stored(), (std::vector<int>{2, 0, 2}));
    Start();
    Settle();
    EXPECT_EQ(Stored(), (std::vector<int>{2, 0, 2}));
}

}  // namespace
}  // namespace carrom
