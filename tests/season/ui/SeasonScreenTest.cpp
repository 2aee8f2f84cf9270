#include <gtest/gtest.h>

#include <memory>

#include "foundation/game/UserData.h"
#include "foundation/save/local/FileIOHelper.h"
#include "season/battlepass/ui/SeasonRewardController.h"
#include "season/battlepass/ui/SeasonScreenBuilder.h"
#include "season/battlepass/ui/StageRewardPopup.h"
#include "tests/season/SeasonTestSupport.h"
#include "tests/season/ui/SeasonScreenKit.h"

namespace carrom::testing {
namespace {

Stage CoinsStage(int points, int coins) {
    Stage stage;
    stage.PointsToUnlock = points;
    stage.FreeRewards = {{"Coins", coins, "", ""}};
    stage.PremiumRewards = {{"Gems", 5, "", ""}};
    return stage;
}

TEST(SeasonScreenController, ProgressRunsFromTheUnlockedStageToTheNextAndIsFullAtTheTop) {
    const std::vector<Stage> stages{CoinsStage(0, 1), CoinsStage(10, 1), CoinsStage(200, 1)};
    struct Case {
        int unlocked, points, progress, target;
    } cases[] = {{2, 200, 190, 190}, {1, 50, 40, 190}, {0, 9, 9, 10}};
    for (const Case& c : cases) {
        int progress = 0, target = 0;
        SeasonScreenController::CalculateProgress(stages, c.unlocked, c.points, progress, target);
        EXPECT_EQ(progress, c.progress) << c.points;
        EXPECT_EQ(target, c.target) << c.points;
    }
}

// Points reached two stages the player has not seen: opening the screen unlocks them one at a time,
// saving the shown stage after each; then a reached free reward is claimed (stored at once) and its
// popup grants the coins when the back key closes it.
TEST(SeasonScreen, UnlocksReachedStagesOneAtATimeAndAClaimedRewardIsGrantedOnAnyClose) {
    GlobalConfig config;
    config.BattlePassConfig.Seasons = {
        Season{"Monsoon", 30, {CoinsStage(0, 100), CoinsStage(10, 250), CoinsStage(50, 300), CoinsStage(90, 400)}}};
    auto remote = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", config);
    auto file = std::make_shared<BattlePassSaveFile>();
    auto ads = std::make_shared<FakeRewardAds>();
    std::shared_ptr<BattlePassEngine> pass;
    SeasonScreenController* controller = nullptr;
    SeasonScreen season([&](MenuScreen& s, eng::Scene&, eng::SceneObject& canvas) {
        auto& project = s.engine.Service<eng::ProjectContext>().GetContainer();
        pass = std::make_shared<BattlePassEngine>(project.Get<IEventBus>(), file, remote, ads);
        project.Bind<BattlePassEngine>().FromInstance(pass);
        controller = &SeasonScreenBuilder::Build(canvas, nullptr);
    });
    MenuScreen& screen = season.screen;
    auto& driver = screen.driver;
    controller->SetPopupController(&season.Popups());
    screen.Bus().Post(AddSeasonPointsMessage(60, true));
    ASSERT_EQ(pass->UnlockedLevel(), 2);

    eng::Forget(controller->ShowAsync());
    driver.Frames(3);
    EXPECT_TRUE(controller->IsUnlocking());
    EXPECT_TRUE(driver.Get("SeasonScreen/Panel/Block").ActiveSelf()) << "input waits for the unlocks";
    EXPECT_EQ(driver.Get<eng::Text>("SeasonScreen/Panel/Title").GetText(), "Monsoon Season");
    EXPECT_EQ(driver.Get<eng::Text>("SeasonScreen/Panel/Progress").GetText(), "10/40");
    EXPECT_EQ(driver.Get<eng::Text>("SeasonScreen/Panel/Stage/Number").GetText(), "3");
    driver.Seconds(1.1);
    EXPECT_EQ(pass->CurrentLevel(), 1) << "one stage at a time";
    BattlePassData stored;
    FileIOHelper::Load("BattlePassData", stored);
    EXPECT_EQ(stored.CurrentStage.Value(), 1) << "saved after each";
    driver.Seconds(1.6);
    EXPECT_EQ(pass->CurrentLevel(), 2);
    EXPECT_FALSE(controller->IsUnlocking());
    EXPECT_FALSE(driver.Get("SeasonScreen/Panel/Block").ActiveSelf());
    const auto& stages = controller->Stages();
    ASSERT_EQ(stages.size(), 4u);
    EXPECT_FALSE(stages[2]->DarkPlane()->ActiveSelf());
    EXPECT_TRUE(stages[3]->DarkPlane()->ActiveSelf());
    EXPECT_TRUE(stages[3]->Delimiter()->ActiveSelf()) << "the marker comes back on the next stage";
    driver.Seconds(0.7);  // the cells' unlocks
    Picture shown(driver.Screenshot("season-unlocked"));

    auto& cell = *stages[1]->FreeContainer()->Children()[0];
    auto* reward = cell.GetComponent<SeasonRewardController>();
    ASSERT_TRUE(reward->IsAvailable());
    EXPECT_GT(shown.Count(PixelRect::Of(driver.ScreenRectOf(*cell.FindChild("Amount"))), Rgb::Hex(0xffffff), 60), 20)
        << "the amount is written on the cell";
    const int coins = screen.save->Data().coinsAmount.Value();
    driver.Tap(driver.ScreenPointOf(cell));
    FileIOHelper::Load("BattlePassData", stored);
    EXPECT_TRUE(stored.StageSaves[1].FreeRewardsCollected[0]) << "the claim is stored before the grant";
    EXPECT_EQ(screen.save->Data().coinsAmount.Value(), coins);
    driver.Until([&] {
        auto* popup = screen.Cached<CoinsRewardPopup>();
        return popup && popup->IsReady();
    });
    EXPECT_EQ(driver.Get<eng::Text>("CoinsRewardPopup/Panel/Description").GetText(), "250 Coins");
    driver.Screenshot("season-reward");
    driver.PressBack();
    driver.Seconds(0.5);
    EXPECT_EQ(screen.save->Data().coinsAmount.Value(), coins + 250) << "granted on the back key's close";
    UserData user;
    FileIOHelper::Load("UserData", user);
    EXPECT_EQ(user.coinsAmount.Value(), coins + 250);
    driver.Tap(driver.ScreenPointOf(cell));
    driver.Seconds(0.5);
    EXPECT_EQ(screen.save->Data().coinsAmount.Value(), coins + 250) << "a claimed cell pays no more";

    eng::Forget(controller->HideAsync());
    driver.Seconds(0.5);
    EXPECT_TRUE(controller->Stages().empty());
}

}  // namespace
}  // namespace carrom::testing
