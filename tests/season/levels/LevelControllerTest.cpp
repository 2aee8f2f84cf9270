/*
 * Checks the mapping from experience to level and the controller that applies it to the player's
 * save file. LevelConfig finds the level for an amount; LevelController adds experience, stores
 * the resulting level and saves. Both share the configuration object, so thresholds can change
 * under a running controller.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/save/local/FileIOHelper.h"
#include "season/levels/LevelConfig.h"
#include "season/levels/LevelController.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom {
namespace {

// Stands for "no upper end" in the last level.
constexpr int Top = std::numeric_limits<int>::max();

// The level is the number of thresholds reached, at least 1: with {0, 100, 250}, 99 is level 1 and
// 100 is level 2. Below a first threshold of 20, an amount of 5 is still level 1 and becomes its
// own minimum, so the minimum never exceeds the current amount.
TEST(LevelConfig, ThresholdsStartEachLevelAndTheLastLevelHasNoEnd) {
    struct Case {
        std::vector<int> thresholds;
        int xp;
        int level, min, max;
    } cases[] = {
        {{0, 100, 250}, 0, 1, 0, 100},
        {{0, 100, 250}, 99, 1, 0, 100},
        {{0, 100, 250}, 100, 2, 100, 250},
        {{0, 100, 250}, 250, 3, 250, Top},
        {{0, 100, 250}, 9000, 3, 250, Top},
        {{0}, 12345, 1, 0, Top},
        {{}, 40, 1, 0, Top},
        {{20, 100}, 5, 1, 5, 100},
    };
    for (const Case& c : cases) {
        LevelInfo info = LevelConfig(c.thresholds).GetLevel(c.xp);
        EXPECT_EQ(info.Level, c.level) << c.xp;
        EXPECT_EQ(info.MinXpAmount, c.min) << c.xp;
        EXPECT_EQ(info.MaxXpAmount, c.max) << c.xp;
        EXPECT_EQ(info.CurrentXpAmount, c.xp);
    }
}

class LevelControllerTest : public testing::DataFolderTest {};

TEST_F(LevelControllerTest, AddedExperienceSetsTheLevelAndSavesButNewThresholdsWaitForTheNextGain) {
    testing::GameRun run(_dir);
    auto save = std::make_shared<UserSaveFile>();
    auto levels = std::make_shared<LevelConfig>(std::vector<int>{0, 100, 250});
    LevelController controller(save, levels);
    int told = 0;
    auto watch = save->Data().xpAmount.SubscribeToChanges([&](const int&) { ++told; });

    controller.AddXp(260);
    EXPECT_EQ(save->Level(), 3) << "two thresholds crossed at once";
    EXPECT_EQ(told, 1);
    UserData stored;
    FileIOHelper::Load("UserData", stored);
    EXPECT_EQ(stored.xpAmount.Value(), 260);
    EXPECT_EQ(stored.profile.level.Value(), 3);

    GlobalConfig steeper;
    steeper.Levels.ExpToLevel = {0, 200, 500};
    levels->SetupConfig(RemoteGlobalConfig("GlobalConfig", "{}", steeper));
    // 260 lies between 200 and 500, so the computed level is 2, while the saved 3 stays until the
    // next gain.
    EXPECT_EQ(controller.CurrentLevel().Level, 2);
    EXPECT_EQ(save->Level(), 3);
    // Even a gain of 0 recomputes the level, and the level may go down.
    controller.AddXp(0);
    EXPECT_EQ(save->Level(), 2);
    // The callback holds a reference to the local counter, so it is detached before that goes out
    // of scope.
    watch.Dispose();
}

}  // namespace
}  // namespace carrom
