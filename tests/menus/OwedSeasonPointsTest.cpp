#include <gtest/gtest.h>

#include <memory>

#include "foundation/game/UserSaveFile.h"
#include "foundation/save/local/FileIOHelper.h"
#include "menus/road/OwedSeasonPoints.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "tests/menus/OwedMatchKit.h"

namespace carrom {
namespace {

GlobalConfig OneSeason() {
    GlobalConfig config;
    Stage first, second;
    second.PointsToUnlock = 500;
    config.BattlePassConfig.Seasons = {Season{"Spring", 10, {first, second}}};
    return config;
}

// Each start reads the files as a killed game left them and builds the battle pass over them.
class OwedSeasonPointsTest : public testing::OwedMatchTest {
protected:
    void ReleaseBuilt() override {
        engine.reset();
        pass.reset();
    }
    void BuildOverTheFiles() override {
        pass = std::make_shared<BattlePassSaveFile>();
        pass->Load();
        engine = std::make_shared<BattlePassEngine>(bus, pass, remote, ads);
    }
    void Match(int points) {
        BookMatch([&](UserData& data, int number) {
            data.pendingSeasonPoints = points;
            data.pendingSeasonMatch = number;
        });
    }
    void Settle() { SettleOwedSeasonPoints(*user, *pass, *engine); }
    int StoredPoints() {
        BattlePassData stored;
        FileIOHelper::Load("BattlePassData", stored);
        return stored.SeasonPoints.Value();
    }

    std::shared_ptr<RemoteGlobalConfig> remote =
        std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", OneSeason());
    std::shared_ptr<BattlePassSaveFile> pass;
    std::shared_ptr<BattlePassEngine> engine;
};

TEST_F(OwedSeasonPointsTest, AMatchsPointsAreAddedOnceWhetherTheWinSceneOrTheNextStartAddsThem) {
    Start();
    Settle();
    EXPECT_EQ(StoredPoints(), 0) << "a file from before the booking owes nothing";

    Match(30);
    Start();  // killed before the win scene: the next start adds them
    Settle();
    EXPECT_EQ(StoredPoints(), 30);
    Start();  // killed right after: nothing more at the start after
    Settle();
    EXPECT_EQ(StoredPoints(), 30);

    Match(-5);  // a lost match can take points away
    Settle();   // the win scene
    EXPECT_EQ(StoredPoints(), 25);
    Settle();  // the next start, in the same run or after a kill
    Start();
    Settle();
    EXPECT_EQ(StoredPoints(), 25);

    pass->SetupSeason(remote->Data().BattlePassConfig.Seasons[0]);
    Start();
    Settle();
    EXPECT_EQ(StoredPoints(), 0) << "a new season does not take the last match's points again";
}

}  // namespace
}  // namespace carrom
