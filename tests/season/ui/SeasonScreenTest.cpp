/*
 * Plays whole visits to the season screen and follows a player's progress from posted points to
 * the saved files. Points raise the pass's unlocked level at once, while its current level, the
 * one already shown to the player, catches up stage by stage as the open screen plays its unlocks;
 * the gap between the two is what a visit works through. The tests drive time past known animation
 * lengths and then compare the screen, the pass and the files read back from disk. One test covers
 * the progress calculation alone, and the last covers chest contents and both countdowns.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/game/UserData.h"
#include "foundation/save/local/FileIOHelper.h"
#include "season/battlepass/ui/BattlePassButton.h"
#include "season/battlepass/ui/ChestInfoPopup.h"
#include "season/battlepass/ui/SeasonOfferPopups.h"
#include "season/battlepass/ui/SeasonRewardController.h"
#include "season/battlepass/ui/SeasonScreenBuilder.h"
#include "season/battlepass/ui/StageRewardPopup.h"
#include "season/ui/SeasonLook.h"
#include "tests/season/SeasonTestSupport.h"
#include "tests/season/ui/SeasonScreenKit.h"

namespace carrom::testing {
namespace {

// Builds a stage with one free coin reward of the given amount and a fixed premium reward of 5
// gems, so each side has exactly one cell, at index 0.
Stage CoinsStage(int points, int coins) {
    Stage stage;
    stage.PointsToUnlock = points;
    stage.FreeRewards = {{"Coins", coins, "", ""}};
    stage.PremiumRewards = {{"Gems", 5, "", ""}};
    return stage;
}

TEST(SeasonScreenController, ProgressRunsFromTheUnlockedStageToTheNextAndIsFullAtTheTop) {
    const std::vector<Stage> stages{CoinsStage(0, 1), CoinsStage(10, 1), CoinsStage(200, 1)};
    // The thresholds are 0, 10 and 200. With stage 1 unlocked and 50 points, progress is 50 - 10 =
    // 40 out of 200 - 10 = 190. With stage 0 and 9 points it is 9 out of 10. At the top there is
    // no next stage, so the last step is measured again and is full: 200 - 10 = 190 of 190.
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
// saving the shown stage after each; then a reached free reward is claimed: the coins are saved with the
// claim at the tap, and its popup only shows them.
// The season screen over a pass of its own: four stages of coins, at 0, 10, 50 and 90 points.
struct MonsoonScreen {
    // This and the controller must stay declared above season. Members are initialised in order,
    // and season's initialiser runs the callback that assigns both; declared after it, they would
    // be reset to null once the callback had filled them.
    std::shared_ptr<BattlePassEngine> pass;
    SeasonScreenController* controller = nullptr;
    SeasonScreen season{[this](MenuScreen& s, eng::Scene&, eng::SceneObject& canvas) {
        GlobalConfig config;
        config.BattlePassConfig.Seasons = {
            Season{"Monsoon", 30, {CoinsStage(0, 100), CoinsStage(10, 250), CoinsStage(50, 300), CoinsStage(90, 400)}}};
        auto remote = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", config);
        auto& project = s.engine.Service<eng::ProjectContext>().GetContainer();
        pass = std::make_shared<BattlePassEngine>(project.Get<IEventBus>(), std::make_shared<BattlePassSaveFile>(),
                                                  remote, std::make_shared<FakeRewardAds>());
        // Claims pay into the same save that the menu scene uses, which is why the tests can read
        // the coins from screen.save.
        pass->SetUserSaveFile(s.save);
        project.Bind<BattlePassEngine>().FromInstance(pass);
        controller = &SeasonScreenBuilder::Build(canvas, nullptr);
    }};
};

TEST(SeasonScreen, UnlocksReachedStagesOneAtATimeAndAClaimedRewardIsSavedWithItsClaim) {
    MonsoonScreen monsoon;
    // Binds by position to the members of MonsoonScreen, so adding or reordering a member there
    // has to be matched here.
    auto& [pass, controller, season] = monsoon;
    MenuScreen& screen = season.screen;
    auto& driver = screen.driver;
    controller->SetPopupController(&season.Popups());
    // 60 points pass the thresholds 10 and 50 but not 90, so the unlocked level becomes 2 while
    // the shown level is still 0. That leaves two stages for the screen to unlock.
    screen.Bus().Post(AddSeasonPointsMessage(60, true));
    ASSERT_EQ(pass->UnlockedLevel(), 2);

    eng::Forget(controller->ShowAsync());
    driver.Frames(3);
    EXPECT_TRUE(controller->IsUnlocking());
    EXPECT_TRUE(driver.Get("SeasonScreen/Panel/Block").ActiveSelf()) << "input waits for the unlocks";
    EXPECT_EQ(driver.Get<eng::Text>("SeasonScreen/Panel/Title").GetText(), "Monsoon Season");
    // The progress already counts from the unlocked level, not from the stage being shown: 60 - 50
    // = 10 points out of 90 - 50 = 40. The number below it is that level's index 2 plus one.
    EXPECT_EQ(driver.Get<eng::Text>("SeasonScreen/Panel/Progress").GetText(), "10/40");
    EXPECT_EQ(driver.Get<eng::Text>("SeasonScreen/Panel/Stage/Number").GetText(), "3");
    // Each stage: its marker goes (0.3 s), the list scrolls to it (0.5 s) and it unlocks (0.7 s).
    driver.Seconds(1.6);
    EXPECT_EQ(pass->CurrentLevel(), 1) << "one stage at a time";
    // Loaded from disk into a separate object, so the check sees what was written and not what the
    // pass holds in memory.
    BattlePassData stored;
    FileIOHelper::Load("BattlePassData", stored);
    EXPECT_EQ(stored.CurrentStage.Value(), 1) << "saved after each";
    driver.Seconds(2.0);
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

    // The free cell of stage 1, worth 250 coins. It became claimable through the unlock just
    // played.
    auto& cell = *stages[1]->FreeContainer()->Children()[0];
    auto* reward = cell.GetComponent<SeasonRewardController>();
    ASSERT_TRUE(reward->IsAvailable());
    EXPECT_GT(shown.Count(PixelRect::Of(driver.ScreenRectOf(*cell.FindChild("Amount"))), Rgb::Hex(0xffffff), 60), 20)
        << "the amount is written on the cell";
    EXPECT_GT(shown.Count(PixelRect::Of(driver.ScreenRectOf(*cell.FindChild("Get"))), MarkGreen, 40), 200)
        << "the claim prompt has faded in";
    const int coins = screen.save->Data().coinsAmount.Value();
    driver.Tap(driver.ScreenPointOf(cell));
    // Read back before waiting for the popup, so the claim and the coins must have been written by
    // the tap itself and not by the popup's opening or closing.
    FileIOHelper::Load("BattlePassData", stored);
    EXPECT_TRUE(stored.StageSaves[1].FreeRewardsCollected[0]) << "the claim is stored at the tap";
    UserData user;
    FileIOHelper::Load("UserData", user);
    EXPECT_EQ(user.coinsAmount.Value(), coins + 250) << "and the coins with it: a quit with the popup open keeps them";
    driver.Until([&] {
        auto* popup = screen.Cached<CoinsRewardPopup>();
        return popup && popup->IsReady();
    });
    EXPECT_EQ(driver.Get<eng::Text>("CoinsRewardPopup/Panel/Description").GetText(), "250 Coins");
    driver.Screenshot("season-reward");
    driver.PressBack();
    driver.Seconds(0.5);
    EXPECT_EQ(screen.save->Data().coinsAmount.Value(), coins + 250) << "the close adds nothing more";
    FileIOHelper::Load("UserData", user);
    EXPECT_EQ(user.coinsAmount.Value(), coins + 250);
    // The cell is still on screen after its claim, so a second tap must find the reward collected
    // and leave the balance alone.
    driver.Tap(driver.ScreenPointOf(cell));
    driver.Seconds(0.5);
    EXPECT_EQ(screen.save->Data().coinsAmount.Value(), coins + 250) << "a claimed cell pays no more";

    // Hiding empties the controller's stage list, and stages refers to that very list, so it must
    // not be indexed after this.
    eng::Forget(controller->HideAsync());
    driver.Seconds(0.5);
    EXPECT_TRUE(controller->Stages().empty());
    const std::string progress = driver.Get<eng::Text>("SeasonScreen/Panel/Progress").GetText();
    // Five more points would turn the text from 10/40 into 15/40 if the closed screen were still
    // listening.
    screen.Bus().Post(AddSeasonPointsMessage(5, true));
    driver.Frames(3);
    EXPECT_EQ(driver.Get<eng::Text>("SeasonScreen/Panel/Progress").GetText(), progress)
        << "the visit's points watch ended with it";
}

// Closed while the first of two reached stages unlocks: the run stops there and then, that stage counts
// as shown (and is saved so), and the next visit unlocks the second.
TEST(SeasonScreen, ClosingUnderAStagesUnlockKeepsThatStageShown) {
    MonsoonScreen monsoon;
    auto& [pass, controller, season] = monsoon;
    auto& driver = season.screen.driver;
    controller->SetPopupController(&season.Popups());
    season.screen.Bus().Post(AddSeasonPointsMessage(60, true));
    ASSERT_EQ(pass->UnlockedLevel(), 2);
    eng::Forget(controller->ShowAsync());
    driver.Frames(3);
    // About 1.0 s lies between the 0.8 s at which the unlock begins and the 1.5 s at which it
    // would finish, so the close below lands in the middle of it. The shown level is still 0 at
    // that point because it moves on only when an unlock ends.
    driver.Seconds(1.0);  // the marker has gone (0.3 s), the list has scrolled (0.5 s): stage 1 unlocks
    ASSERT_TRUE(controller->IsUnlocking());
    ASSERT_EQ(pass->CurrentLevel(), 0);
    // No time is driven between this call and the checks after it: the run must be stopped, the
    // level raised and the file written within the call, without waiting for the hide to finish.
    eng::Forget(controller->HideAsync());
    EXPECT_FALSE(controller->IsUnlocking()) << "the unlock ends with the close, not with its animation";
    EXPECT_EQ(pass->CurrentLevel(), 1);
    BattlePassData stored;
    FileIOHelper::Load("BattlePassData", stored);
    EXPECT_EQ(stored.CurrentStage.Value(), 1) << "and is saved";
    // Longer than the 1.5 s of a full stage, so a run that had carried on in the background would
    // have raised the level to 2 by now.
    driver.Seconds(2.0);
    EXPECT_EQ(pass->CurrentLevel(), 1) << "the stage not begun waits for the next visit";

    eng::Forget(controller->ShowAsync());
    driver.Frames(3);
    // Only one stage is left to unlock, which fits well within 3 s.
    driver.Seconds(3.0);
    EXPECT_EQ(pass->CurrentLevel(), 2);
    EXPECT_FALSE(controller->IsUnlocking());
}

// A chest cell's info button lists what the chest may hold, also while the cell is locked, and neither
// grants anything nor offers the pass the cell itself would; a chest no configuration matches opens
// nothing. The season's countdown ends with the screen's time left hidden and the menu button's end
// message.
TEST(SeasonScreen, AChestCellTellsWhatItHoldsAndTheSeasonCountdownEnds) {
    // Only the threshold of 10 is kept from the helper; both reward lists are replaced. No points
    // are posted in this test, so this stage stays locked throughout.
    Stage chests = CoinsStage(10, 1);
    chests.FreeRewards = {{"Chest", 0, "Gold", "Nowhere League"}};
    chests.PremiumRewards = {{"Chest", 0, "Silver", "Rookie League"}};
    GlobalConfig config;
    config.BattlePassConfig.Seasons = {Season{"Monsoon", 30, {CoinsStage(0, 100), chests}}};
    // League and type are the two values that tie this entry to the premium reward above. It is
    // the only chest configured, so the gold one of "Nowhere League" finds no match.
    ChestData silver;
    silver.League = "Rookie League";
    silver.Type = "Silver";
    silver.Reward.CoinsMax = 80;
    silver.Reward.GemsMax = 3;
    silver.Reward.PiecesMin = 2;
    silver.Reward.PiecesMax = 6;
    // A chest gives coins and gems only through entries of their kind.
    silver.Reward.Items = {{"Coins", 0, false}, {"Gems", 0, false}};
    config.ChestsConfig.ChestsData = {silver};
    auto remote = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", config);
    auto ads = std::make_shared<FakeRewardAds>();
    std::shared_ptr<BattlePassEngine> pass;
    SeasonScreenController* controller = nullptr;
    SeasonScreen season([&](MenuScreen& s, eng::Scene&, eng::SceneObject& canvas) {
        auto& project = s.engine.Service<eng::ProjectContext>().GetContainer();
        pass = std::make_shared<BattlePassEngine>(project.Get<IEventBus>(), std::make_shared<BattlePassSaveFile>(),
                                                  remote, ads);
        project.Bind<BattlePassEngine>().FromInstance(pass);
        // The config is also bound on its own here, which MonsoonScreen, having only coins and
        // gems to show, does without.
        project.Bind<RemoteGlobalConfig>().FromInstance(remote);
        controller = &SeasonScreenBuilder::Build(canvas, nullptr);
    });
    MenuScreen& screen = season.screen;
    auto& driver = screen.driver;
    controller->SetPopupController(&season.Popups());
    eng::Forget(controller->ShowAsync());
    driver.Seconds(1);
    const std::string timeLeft = driver.Get<eng::Text>("SeasonScreen/Panel/TimeLeft/TimeLeft").GetText();
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. A 30-day season that has just begun has slightly less than 30 days left, hence 29d;
    // the hours after it are left open.
    EXPECT_EQ(timeLeft.rfind("Ends in 29d ", 0), 0u) << timeLeft;
    driver.Screenshot("season-timer");

    const auto& stages = controller->Stages();
    ASSERT_EQ(stages.size(), 2u);
    auto& coinsCell = *stages[0]->FreeContainer()->Children()[0];
    auto& silverCell = *stages[1]->PremiumContainer()->Children()[0];
    auto& strayCell = *stages[1]->FreeContainer()->Children()[0];
    EXPECT_FALSE(coinsCell.FindChild("Info")->ActiveSelf()) << "only chests have contents to tell";
    ASSERT_TRUE(silverCell.FindChild("Info")->ActiveInHierarchy());
    EXPECT_TRUE(silverCell.FindChild("Lock")->ActiveSelf());

    const int coins = screen.save->Data().coinsAmount.Value();
    driver.Tap(driver.ScreenPointOf(*silverCell.FindChild("Info")));
    ASSERT_TRUE(driver.Until([&] {
        auto* popup = screen.Cached<ChestInfoPopup>();
        return popup && popup->IsReady();
    }));
    auto text = [&](const std::string& path) {
        return driver.Get<eng::Text>("ChestInfoPopup/Panel/" + path).GetText();
    };
    EXPECT_EQ(text("Title"), "Rookie League");
    EXPECT_EQ(text("Description"), "Silver Chest");
    // Coins and gems are shown by their configured maximum, 80 and 3, while the pieces are shown
    // as a range from minimum to maximum, "X2-6".
    EXPECT_EQ(text("Rewards/Coins/Amount"), "80");
    EXPECT_EQ(text("Rewards/Gems/Amount"), "3");
    EXPECT_EQ(text("Rewards/Pieces/Amount"), "X2-6");
    EXPECT_TRUE(driver.Get("ChestInfoPopup/Panel/ChestSilver").ActiveSelf());
    EXPECT_FALSE(driver.Get("ChestInfoPopup/Panel/ChestBronze").ActiveSelf());
    EXPECT_FALSE(driver.Get("ChestInfoPopup/Panel/ChestGold").ActiveSelf());
    // The popup may never have been created, so a null pointer counts as not open, just as an
    // inactive popup does.
    auto* purchase = screen.Cached<PurchasePremiumPopup>();
    EXPECT_FALSE(purchase && purchase->IsActive()) << "the info button is not the locked cell's tap";
    Picture info(driver.Screenshot("season-chest-info"));
    const auto panel = driver.ScreenRectOf("ChestInfoPopup/Panel");
    for (const char* part : {"Title", "Description", "Rewards/Coins/Amount", "Rewards/Pieces/Amount"}) {
        const auto rect = driver.ScreenRectOf(std::string("ChestInfoPopup/Panel/") + part);
        // For upright rectangles, having two opposite corners inside the panel means the whole
        // part is inside.
        EXPECT_TRUE(panel.Contains({rect.x, rect.y}) && panel.Contains({rect.x + rect.width, rect.y + rect.height}))
            << part << " inside the panel";
    }
    EXPECT_GT(info.Count(PixelRect::Of(driver.ScreenRectOf("ChestInfoPopup/Panel/Rewards/Pieces/Amount")),
                         Rgb::Hex(0xffffff), 60),
              20)
        << "the pieces' range is written on its strip";
    const auto chest = PixelRect::Of(driver.ScreenRectOf("ChestInfoPopup/Panel/ChestSilver"));
    // Takes the panel's own colour from a point 30 pixels in from its left edge at half height,
    // and counts the pixels in the chest's area that differ from it. The picture is thus detected
    // without naming its colours.
    EXPECT_GT(info.CountDifferent(chest, info.At(int(panel.x) + 30, int(panel.y + panel.height / 2))), 2000)
        << "the chest is drawn";
    driver.PressBack();
    driver.Seconds(0.5);
    EXPECT_FALSE(screen.Cached<ChestInfoPopup>()->IsActive());
    EXPECT_EQ(screen.save->Data().coinsAmount.Value(), coins) << "telling grants nothing";
    bool available = false, collected = false;
    pass->GetStageReward(1, 0, false, available, collected);
    EXPECT_FALSE(collected);

    driver.Tap(driver.ScreenPointOf(*strayCell.FindChild("Info")));
    driver.Seconds(0.5);
    // The popup is still cached from the silver chest, so here the test is that it stays inactive,
    // not that it is absent.
    EXPECT_FALSE(screen.Cached<ChestInfoPopup>()->IsActive()) << "no chest of that league is configured";

    // The menu's season button over the same engine, with its own countdown.
    auto& button = menu_look::TextButton(*screen.canvas, "SeasonButton", "", menu_look::ButtonStyle::Secondary,
                                         {0, -700}, {620, 110});
    BattlePassButtonController::Parts parts;
    parts.button = &button;
    parts.title = &menu_look::Label(button.GetObject(), "Title", "", 42, menu_look::TextOnDark, {0, 20}, {560, 56});
    parts.timer = &season_look::SeasonCountdown(button.GetObject(), "Ends in", 30, menu_look::TextOnDarkSecondary,
                                                {0, -28}, {560, 46});
    // Looks up a child that the SeasonCountdown call just above creates, so it has to come after
    // that call.
    parts.timerText = button.GetObject().FindChild("TimeLeft")->GetComponent<eng::Text>();
    auto& menuButton = button.GetObject().AddComponent<BattlePassButtonController>();
    menuButton.Construct(pass, screen.SceneContainer().Get<IEventBus>());
    menuButton.SetParts(parts);
    // The button shows the bare season name, whereas the screen's title adds "Season" to it.
    EXPECT_EQ(parts.title->GetText(), "Monsoon");

    // Both countdowns are restarted at one second, so 1.5 s of driven time ends them without
    // waiting out the season.
    driver.Get("SeasonScreen/Panel/TimeLeft").GetComponent<TimerObject>()->Setup(1.f);
    parts.timer->Setup(1.f);
    driver.Seconds(1.5);
    // The two ends differ: the screen hides its whole time-left object although the text in it has
    // changed, while the button's text takes a message of its own and is meant to stay readable.
    EXPECT_FALSE(driver.Get("SeasonScreen/Panel/TimeLeft").ActiveSelf()) << "the screen's time left goes";
    EXPECT_EQ(driver.Get<eng::Text>("SeasonScreen/Panel/TimeLeft/TimeLeft").GetText(), "Season ended");
    EXPECT_EQ(parts.timerText->GetText(), "Season finished") << "the button's end message stays";
}

}  // namespace
}  // namespace carrom::testing
