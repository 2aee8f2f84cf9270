#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "chests/popup/ChestPopup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/save/local/FileIOHelper.h"
#include "framework/core/IEventBus.h"
#include "menus/skins/SkinInfo.h"
#include "season/battlepass/AddSeasonPointsMessage.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "season/battlepass/RewardCode.h"
#include "season/battlepass/SeasonChest.h"
#include "season/battlepass/ui/SeasonOfferPopups.h"
#include "season/battlepass/ui/SeasonRewardController.h"
#include "season/battlepass/ui/SeasonScreenController.h"
#include "season/events/PotAndCoverQueenEventMessage.h"
#include "season/events/PotPuckEventMessage.h"
#include "season/events/WinGameEventMessage.h"
#include "season/missions/IMissionsSaveHandler.h"
#include "tests/foundation/WritePoints.h"
#include "tests/season/SeasonGameKit.h"
#include "tests/support/Picture.h"
#include "tests/support/XvfbDisplay.h"

namespace carrom::testing {
namespace {

// Pots, queens and wins enough for every first mission of the playable set.
void FinishFirstMissions(IEventBus& bus) {
    for (int i = 0; i < 8; ++i) bus.Post(PotPuckEventMessage{});
    for (int i = 0; i < 2; ++i) bus.Post(PotAndCoverQueenEventMessage{});
    for (int i = 0; i < 3; ++i) bus.Post(WinGameEventMessage("Rookie League", GameMode::Classic, "", ""));
}

bool Ready(SeasonGame& game, const std::string& popup) {
    return game.driver->Until(
        [&] {
            auto* object = game.driver->Find(popup);
            if (!object || !object->ActiveInHierarchy()) return false;
            auto* view = object->GetComponent<PopupView<>>();
            return !view || view->IsReady();
        },
        600);
}

int ShownNumber(SeasonGame& game, const std::string& path) {
    return std::stoi(game.driver->Get<eng::Text>(path).GetText());
}

// From the home page: the missions button's mark comes on with a finished mission; its popup collects
// into the saved balance at once while the shown balance counts up; a mission is replaced for a video
// and then for gems; the full chest opens in the chest popup and is replaced.
void PlayMissions(SeasonGame& game) {
    auto& driver = *game.driver;
    ASSERT_TRUE(game.WaitForRewardedVideo());
    EXPECT_FALSE(game.Shown("HomeContent/Missions/Indicator"));
    Picture home(driver.Screenshot("menu-home"));
    EXPECT_GT(home.CountDifferent(PixelRect::Of(driver.ScreenRectOf("HomeContent/Season")), Rgb::Hex(0x14213d)), 2000);

    auto bus = game.Get<IEventBus>();
    FinishFirstMissions(*bus);
    driver.Frames(2);
    EXPECT_TRUE(game.Shown("HomeContent/Missions/Indicator")) << "on as soon as a mission is finished";

    driver.Tap("HomeContent/Missions");
    ASSERT_TRUE(Ready(game, "MissionsPopup"));
    Picture popup(driver.Screenshot("menu-missions"));
    const auto heading = driver.ScreenRectOf("MissionsPopup/Panel/Slot0/Mission/Title/Aim");
    EXPECT_TRUE(driver.ScreenRectOf("MissionsPopup/Panel/Slot0").Contains({heading.x + 5, heading.y + 5}))
        << "the first heading has slid into its slot";
    EXPECT_GT(popup.Count(PixelRect::Of(heading), Rgb::Hex(0xffffff), 60), 40) << "and is written there";
    auto save = game.Get<UserSaveFile>();
    const int coins = save->Data().coinsAmount.Value();
    EXPECT_EQ(ShownNumber(game, "MissionsPopup/Panel/Coins/Value"), coins);

    driver.Tap("MissionsPopup/Panel/Slot0/Mission/CollectObject/Collect");
    EXPECT_EQ(save->Data().coinsAmount.Value(), coins + 100) << "credited at once";
    UserData stored;
    FileIOHelper::Load("UserData", stored);
    EXPECT_EQ(stored.coinsAmount.Value(), coins + 100) << "and saved";
    driver.Seconds(1.5);
    const int midway = ShownNumber(game, "MissionsPopup/Panel/Coins/Value");
    EXPECT_GT(midway, coins);
    EXPECT_LT(midway, coins + 100) << "the shown balance counts up";
    driver.Seconds(2);
    EXPECT_EQ(ShownNumber(game, "MissionsPopup/Panel/Coins/Value"), coins + 100);
    driver.Screenshot("menu-missions-collected");

    // Slot 1 (a win mission) is replaced: first for the one replacement a video pays for.
    auto handler = game.Get<IMissionsSaveHandler>();
    EXPECT_EQ(handler->GetMissionsData().ReplaceReserve, 1);
    driver.Tap("MissionsPopup/Panel/Slot0/Mission/Replace");
    ASSERT_TRUE(Ready(game, "ReplaceMissionPopup"));
    EXPECT_TRUE(game.Shown("ReplaceMissionPopup/Panel/Ads"));
    EXPECT_FALSE(game.Shown("ReplaceMissionPopup/Panel/Gems"));
    EXPECT_EQ(driver.Get<eng::Text>("ReplaceMissionPopup/Panel/Description").GetText(),
              "Watch ad to replace this mission?");
    driver.Screenshot("menu-replace-ad");
    const std::string replaced = handler->GetMissionsData().Missions[0].Mission.Type;
    driver.Tap("ReplaceMissionPopup/Panel/Ads");
    ASSERT_TRUE(driver.Until([&] { return game.Shown("HouseAd"); }, 300));
    ASSERT_TRUE(driver.Until([&] { return !game.Shown("ReplaceMissionPopup"); }, 600)) << "closed once paid";
    EXPECT_NE(handler->GetMissionsData().Missions[0].Mission.Type, replaced);
    EXPECT_EQ(handler->GetMissionsData().ReplaceReserve, 0);
    driver.Seconds(1);

    // The replacement reserve is spent: the next replacement asks for gems (5 of the 10).
    const std::string second = handler->GetMissionsData().Missions[0].Mission.Type;
    driver.Tap("MissionsPopup/Panel/Slot0/Mission/Replace");
    ASSERT_TRUE(Ready(game, "ReplaceMissionPopup"));
    EXPECT_FALSE(game.Shown("ReplaceMissionPopup/Panel/Ads"));
    EXPECT_TRUE(game.Shown("ReplaceMissionPopup/Panel/Gems"));
    EXPECT_EQ(driver.Get<eng::Text>("ReplaceMissionPopup/Panel/Gems/Price").GetText(), "5");
    EXPECT_EQ(driver.Get<eng::Text>("ReplaceMissionPopup/Panel/Description").GetText(),
              "Spend Gems to replace this mission?");
    driver.Screenshot("menu-replace-gems");
    WritePoints replacing;
    replacing.Mark();
    driver.Tap("ReplaceMissionPopup/Panel/Gems");
    ASSERT_TRUE(driver.Until([&] { return !game.Shown("ReplaceMissionPopup"); }, 300));
    replacing.Freeze();
    {
        // The gems and the paid mark in one write of the player's file; the new mission after it.
        const auto& written = replacing.Written();
        EXPECT_EQ(std::count(written.begin(), written.end(), "UserData"), 1) << ::testing::PrintToString(written);
        const auto user = std::find(written.begin(), written.end(), "UserData");
        EXPECT_NE(std::find(user, written.end(), "MissionsData"), written.end()) << ::testing::PrintToString(written);
        UserData stored;
        FileIOHelper::Load("UserData", stored);
        EXPECT_EQ(stored.gemsAmount.Value(), 5);
    }
    EXPECT_EQ(save->Data().gemsAmount.Value(), 5);
    EXPECT_NE(handler->GetMissionsData().Missions[0].Mission.Type, second);
    EXPECT_EQ(handler->GetMissionsData().ReplaceReserve, 0) << "paid in gems, no replacement spent";
    driver.Seconds(1);

    // The second collection fills the chest: its Open button hands it to the chest popup, which credits
    // it, and a new chest takes its place. The finished mission could have been swapped as well.
    EXPECT_TRUE(game.Shown("MissionsPopup/Panel/Slot1/Mission/Replace"));
    driver.Tap("MissionsPopup/Panel/Slot1/Mission/CollectObject/Collect");
    driver.Seconds(3.5);
    ASSERT_TRUE(handler->GetMissionsData().Chest.IsFull());
    EXPECT_TRUE(game.Shown("MissionsPopup/Panel/Chest/Open"));
    EXPECT_FALSE(driver.Get<eng::Button>("MissionsPopup/Panel/Slot2/Mission/CollectObject/Collect").IsInteractable())
        << "nothing more is collected into a full chest";
    Picture full(driver.Screenshot("menu-missions-chest-full"));
    const auto holder = PixelRect::Of(driver.ScreenRectOf("MissionsPopup/Panel/Chest/ChestHolder/Glow"));
    EXPECT_GT(full.Count(holder, Rgb::Hex(0xfff1b8), 20), 400) << "the full chest glows";
    const int coinsBeforeChest = save->Balance(CurrencyType::Coins);
    const std::string chestKey = handler->ChestGrantKey();
    WritePoints points;
    points.Mark();
    driver.Tap("MissionsPopup/Panel/Chest/Open/OpenChest");
    ASSERT_TRUE(driver.Until([&] { return game.Shown("ChestPopup"); }, 300));
    points.Freeze();
    EXPECT_GT(save->Balance(CurrencyType::Coins), coinsBeforeChest) << "the chest's coins are credited";
    EXPECT_EQ(handler->GetMissionsData().Chest.CurrentCount, 0);
    {
        // The contents and the chest's key in one write of the player's file; the chest replaced after it.
        const auto& written = points.Written();
        EXPECT_EQ(std::count(written.begin(), written.end(), "UserData"), 1) << ::testing::PrintToString(written);
        const auto user = std::find(written.begin(), written.end(), "UserData");
        EXPECT_NE(std::find(user, written.end(), "MissionsData"), written.end()) << ::testing::PrintToString(written);
        UserSaveFile stored;
        stored.Load();
        EXPECT_TRUE(stored.HoldsGrant(chestKey));
        EXPECT_EQ(stored.Balance(CurrencyType::Coins), save->Balance(CurrencyType::Coins));
    }
    EXPECT_FLOAT_EQ(driver.Get<eng::Image>("MissionsPopup/Panel/Chest/ChestHolder/Glow").GetColor().a, 0.f)
        << "the new chest is not lit";
    EXPECT_TRUE(driver.Get<eng::Button>("MissionsPopup/Panel/Slot2/Mission/CollectObject/Collect").IsInteractable());
    driver.Seconds(1);
    driver.Screenshot("menu-chest-popup");
}

// The daily-reward button: its mark is on until today's reward is taken from the calendar it opens.
void PlayDailyReward(SeasonGame& game) {
    auto& driver = *game.driver;
    EXPECT_TRUE(game.Shown("HomeContent/DailyReward/Indicator"));
    driver.Tap("HomeContent/DailyReward");
    auto* screenCanvas = driver.Get("DailyRewardScreen").GetComponent<eng::Canvas>();
    ASSERT_TRUE(driver.Until([&] { return screenCanvas->Enabled(); }, 120));
    driver.Seconds(0.5);
    Picture shown(driver.Screenshot("menu-daily"));
    auto& content = driver.Get("DailyRewardScreen/Panel/List/Content");
    ASSERT_FALSE(content.Children().empty());
    auto& today = *content.Children()[0];
    EXPECT_GT(shown.Count(PixelRect::Of(driver.ScreenRectOf(today)), StrikerBlue, 20), 2000) << "today's cell is blue";
    auto save = game.Get<UserSaveFile>();
    const int coins = save->Balance(CurrencyType::Coins);
    driver.Tap(driver.ScreenPointOf(*today.FindChild("Get")));
    ASSERT_TRUE(Ready(game, "TakeYourRewardPopup"));
    EXPECT_EQ(save->Balance(CurrencyType::Coins), coins + 100) << "day 1 of the shipped calendar";
    driver.Tap("TakeYourRewardPopup/Collect");
    driver.Seconds(0.5);
    EXPECT_FALSE(game.Shown("HomeContent/DailyReward/Indicator"));
    // The mission notices of the play above come one at a time over whatever is open; they go by themselves.
    int quiet = 0;
    ASSERT_TRUE(driver.Until(
        [&] {
            quiet = game.Shown("PopupCanvas/Popups/MissionNotificationPopup") ? 0 : quiet + 1;
            return quiet > 120;
        },
        6000));
    driver.Screenshot("menu-daily-collected");
    driver.Tap("DailyRewardScreen/Panel/Close");
    driver.Seconds(0.5);
    EXPECT_FALSE(screenCanvas->Enabled()) << "the screen is hidden again";

    // The back key closes it as the cross does; it asks nothing about quitting the game.
    driver.Tap("HomeContent/DailyReward");
    ASSERT_TRUE(driver.Until([&] { return screenCanvas->Enabled(); }, 120));
    driver.Seconds(0.5);
    driver.PressBack(30);
    EXPECT_FALSE(screenCanvas->Enabled());
    EXPECT_FALSE(game.Shown("QuitPopup"));
}

SeasonRewardController& Cell(SeasonScreenController& screen, int stage, bool isFree) {
    auto* track = isFree ? screen.Stages()[stage]->FreeContainer() : screen.Stages()[stage]->PremiumContainer();
    return *track->Children()[0]->GetComponent<SeasonRewardController>();
}

// Whatever follows a claim (the extra-points video or the premium pass) is put away with the back key.
void DismissFollowUp(SeasonGame& game, const std::string& name) {
    for (const char* popup : {"ExtraPointsPopup", "PurchasePremiumPopup"})
        if (Ready(game, popup) && game.Shown(popup)) {
            game.driver->Screenshot(name + "-" + popup);
            game.driver->PressBack();
            game.driver->Seconds(0.5);
            return;
        }
}

// The season button opens the season screen through the large-screen loader. Points reached three
// stages: the screen unlocks them one at a time; claimed rewards are given and saved with their claims,
// and their popups close by the close button or the Collect button; the premium pass is bought through
// the desktop store; the avatar (one the player did not own) and the chest of the premium track follow.
void PlaySeason(SeasonGame& game) {
    auto& driver = *game.driver;
    ASSERT_TRUE(game.WaitForRewardedVideo());
    auto pass = game.Get<BattlePassEngine>();
    game.Get<IEventBus>()->Post(AddSeasonPointsMessage(95, true));
    ASSERT_EQ(pass->UnlockedLevel(), 3);
    EXPECT_EQ(pass->CurrentLevel(), 0);

    driver.Tap("HomeContent/Season");
    ASSERT_TRUE(driver.Until([&] { return game.Shown("SeasonScreen"); }, 300));
    auto* screen = driver.Get("SeasonScreen").GetComponent<SeasonScreenController>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(game.Shown("HeavyFeatures/LoadingScreen")) << "the screen hid the loading overlay";
    std::vector<int> levels{pass->CurrentLevel()};
    ASSERT_TRUE(driver.Until(
        [&] {
            if (pass->CurrentLevel() != levels.back()) levels.push_back(pass->CurrentLevel());
            return !screen->IsUnlocking() && pass->CurrentLevel() == 3;
        },
        900));
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 3})) << "one stage at a time";
    const float stages = float(screen->Stages().size());
    EXPECT_NEAR(driver.Get<eng::ScrollView>("SeasonScreen/Panel/List").VerticalNormalizedPosition(),
                1 - 3 / (stages - 1), 0.01f)
        << "the list scrolled along to the last stage unlocked";
    driver.Seconds(1);
    Picture unlocked(driver.Screenshot("season-unlocked"));
    EXPECT_TRUE(game.Shown("SeasonScreen/Panel/GetPremium"));
    const std::string timeLeft = driver.Get<eng::Text>("SeasonScreen/Panel/TimeLeft/TimeLeft").GetText();
    EXPECT_EQ(timeLeft.rfind("Ends in ", 0), 0u) << timeLeft;
    EXPECT_GT(unlocked.CountDifferent(PixelRect::Of(driver.ScreenRectOf("SeasonScreen/Panel/TimeLeft/TimeLeft")),
                                      unlocked.At(int(driver.ScreenRectOf("SeasonScreen/Panel").x) + 20,
                                                  int(driver.ScreenRectOf("SeasonScreen/Panel/TimeLeft").y))),
              200)
        << "the time left is written";

    // The locked premium chest tells what it holds without offering the pass.
    auto& chestCell = Cell(*screen, 2, false).GetObject();
    ASSERT_TRUE(chestCell.FindChild("Info")->ActiveInHierarchy());
    driver.Tap(driver.ScreenPointOf(*chestCell.FindChild("Info")));
    ASSERT_TRUE(Ready(game, "ChestInfoPopup"));
    EXPECT_EQ(driver.Get<eng::Text>("ChestInfoPopup/Panel/Title").GetText(), "Rookie League");
    EXPECT_EQ(driver.Get<eng::Text>("ChestInfoPopup/Panel/Description").GetText(), "Bronze Chest");
    EXPECT_TRUE(game.Shown("ChestInfoPopup/Panel/ChestBronze"));
    EXPECT_FALSE(game.Shown("PurchasePremiumPopup"));
    Picture chestInfo(driver.Screenshot("season-chest-info"));
    EXPECT_GT(chestInfo.Count(PixelRect::Of(driver.ScreenRectOf("ChestInfoPopup/Panel/Rewards/Coins/Amount")),
                              Rgb::Hex(0xffffff), 60),
              20)
        << "the coins' range is written";
    driver.Tap("ChestInfoPopup/Panel/Ok");
    ASSERT_TRUE(driver.Until([&] { return !game.Shown("ChestInfoPopup"); }, 300));
    EXPECT_EQ(driver.Get<eng::Text>("SeasonScreen/Panel/Title").GetText(), "Season 1")
        << "the title names a season already";

    // A free reward closed with its close button, another with its Collect button: each paid once.
    auto save = game.Get<UserSaveFile>();
    const int coins = save->Balance(CurrencyType::Coins);
    driver.Tap(driver.ScreenPointOf(Cell(*screen, 2, true).GetObject()));
    ASSERT_TRUE(Ready(game, "CoinsRewardPopup"));
    EXPECT_EQ(driver.Get<eng::Text>("CoinsRewardPopup/Panel/Description").GetText(), "200 Coins");
    EXPECT_EQ(save->Balance(CurrencyType::Coins), coins + 200) << "given with the claim";
    {
        UserData stored;
        FileIOHelper::Load("UserData", stored);
        EXPECT_EQ(stored.coinsAmount.Value(), coins + 200) << "and saved with it, before the popup closes";
    }
    driver.Screenshot("season-coins-reward");
    driver.Tap("CoinsRewardPopup/Panel/Close");
    driver.Seconds(0.5);
    EXPECT_EQ(save->Balance(CurrencyType::Coins), coins + 200) << "the close adds nothing";
    DismissFollowUp(game, "season-follow-up");
    const int gems = save->Balance(CurrencyType::Gems);
    driver.Tap(driver.ScreenPointOf(Cell(*screen, 3, true).GetObject()));
    ASSERT_TRUE(Ready(game, "GemsRewardPopup"));
    driver.Tap("GemsRewardPopup/Panel/Collect");
    driver.Seconds(0.5);
    EXPECT_EQ(save->Balance(CurrencyType::Gems), gems + 2);
    DismissFollowUp(game, "season-follow-up-2");

    // A locked premium reward offers the pass; the information popup leads there as well.
    driver.Tap("SeasonScreen/Panel/Info");
    ASSERT_TRUE(Ready(game, "SeasonInfoPopup"));
    EXPECT_EQ(driver.Get<eng::Text>("SeasonInfoPopup/Panel/Title").GetText(), "Season 1");
    EXPECT_TRUE(game.Shown("SeasonInfoPopup/Panel/GetPremium"));
    EXPECT_FALSE(game.Shown("SeasonInfoPopup/Panel/Ok"));
    driver.Screenshot("season-info");
    driver.Tap("SeasonInfoPopup/Panel/GetPremium");
    ASSERT_TRUE(Ready(game, "PurchasePremiumPopup"));
    driver.Frames(5);
    EXPECT_EQ(driver.Get<eng::Text>("PurchasePremiumPopup/Panel/Purchase/Price").GetText(), "4.99 USD");
    auto* premium = driver.Get("PurchasePremiumPopup").GetComponent<PurchasePremiumPopup>();
    ASSERT_FALSE(premium->Cells().empty());
    Picture offer(driver.Screenshot("season-premium-offer"));
    driver.Tap("PurchasePremiumPopup/Panel/Purchase");
    ASSERT_TRUE(driver.Until([&] { return game.Shown("StoreDialog"); }, 300));
    driver.Screenshot("season-store-dialog");
    driver.Tap("StoreDialog/Panel/Buy");
    ASSERT_TRUE(driver.Until([&] { return !game.Shown("PurchasePremiumPopup"); }, 600)) << "bought: it closes";
    EXPECT_TRUE(pass->OwnsBattlePass());
    BattlePassData stored;
    FileIOHelper::Load("BattlePassData", stored);
    EXPECT_TRUE(stored.ownsBattlePass.Value()) << "the pass is saved";
    driver.Tap("SeasonInfoPopup/Panel/Close");
    driver.Seconds(1.5);
    EXPECT_FALSE(game.Shown("SeasonScreen/Panel/GetPremium"));
    EXPECT_TRUE(Cell(*screen, 3, false).IsAvailable()) << "the premium cells of reached stages opened";

    // The premium avatar, one no player owns at first, joins the collection and is saved with its claim;
    // the premium chest goes to the chest popup.
    const auto& avatars = save->Data().availableAvatars;
    ASSERT_FALSE(save->GetAvatarData("MaleAvatar 3").IsAvailable);
    driver.Tap(driver.ScreenPointOf(Cell(*screen, 3, false).GetObject()));
    ASSERT_TRUE(Ready(game, "AvatarRewardPopup"));
    {
        UserSaveFile stored;
        stored.Load();
        EXPECT_TRUE(stored.GetAvatarData("MaleAvatar 3").IsAvailable) << "saved at once, with the popup open";
    }
    Picture avatarReward(driver.Screenshot("season-avatar-reward"));
    EXPECT_GT(avatarReward.Count(PixelRect::Of(driver.ScreenRectOf("AvatarRewardPopup/Panel/Picture")),
                                 Rgb::Hex(0xf5c542), 30),
              500)
        << "the new avatar is drawn on its gold ground";
    driver.PressBack();
    driver.Seconds(0.5);
    EXPECT_NE(std::find(avatars.begin(), avatars.end(), "MaleAvatar 3"), avatars.end());
    DismissFollowUp(game, "season-follow-up-3");
    const int coinsBeforeChest = save->Balance(CurrencyType::Coins);
    driver.Tap(driver.ScreenPointOf(Cell(*screen, 2, false).GetObject()));
    ASSERT_TRUE(Ready(game, "ChestRewardPopup"));
    EXPECT_EQ(driver.Get<eng::Text>("ChestRewardPopup/Panel/Description").GetText(), "Bronze Chest");
    driver.Screenshot("season-chest-reward");
    {
        BattlePassData claims;
        FileIOHelper::Load("BattlePassData", claims);
        EXPECT_FALSE(claims.StageSaves[2].PremiumRewardsCollected[0])
            << "not claimed while its popup shows: a quit now keeps it to claim";
    }
    WritePoints points;
    points.Mark();
    driver.Tap("ChestRewardPopup/Panel/Collect");
    ASSERT_TRUE(driver.Until([&] { return game.Shown("ChestPopup"); }, 300)) << "the chest opens, no offer first";
    driver.Frames(2);
    points.Freeze();
    EXPECT_FALSE(game.Shown("ExtraPointsPopup"));
    EXPECT_FALSE(game.Shown("PurchasePremiumPopup"));
    EXPECT_GT(save->Balance(CurrencyType::Coins), coinsBeforeChest);
    {
        // The contents with the claim's key in one write of the player's file, then the claim.
        const auto& written = points.Written();
        EXPECT_EQ(std::count(written.begin(), written.end(), "UserData"), 1) << ::testing::PrintToString(written);
        const auto user = std::find(written.begin(), written.end(), "UserData");
        EXPECT_NE(std::find(user, written.end(), "BattlePassData"), written.end()) << ::testing::PrintToString(written);
        UserSaveFile stored;
        stored.Load();
        EXPECT_TRUE(stored.HoldsGrant(pass->RewardKey(2, 0, false)));
        BattlePassData claims;
        FileIOHelper::Load("BattlePassData", claims);
        EXPECT_TRUE(claims.StageSaves[2].PremiumRewardsCollected[0]);
    }
}

PopupController& MenuPopups(SeasonGame& game) {
    return *game.driver->Get("PopupCanvas/Popups").GetComponent<PopupController>();
}

// The store's three answers: a cancel leaves the offer open and says nothing; a decline shows the fail
// popup; a payment made as the game went is granted when the store brings it to the next run.
// Every reward of the shipped seasons gives the player something: a kind a cell grants, a positive
// amount, a chest the configuration holds, an avatar of the catalogue that a new player does not own,
// and no avatar twice.
TEST(SeasonMenu, EveryShippedSeasonRewardGivesSomething) {
    SeasonGame game;
    auto remote = game.Get<RemoteGlobalConfig>();
    auto skins = game.Get<SkinInfo>();
    const UserData fresh;
    std::set<std::string> avatars;
    const auto& seasons = remote->Data().BattlePassConfig.Seasons;
    ASSERT_FALSE(seasons.empty());
    for (const Season& season : seasons)
        for (size_t i = 0; i < season.Stages.size(); ++i)
            for (const auto* track : {&season.Stages[i].FreeRewards, &season.Stages[i].PremiumRewards})
                for (const StageReward& reward : *track) {
                    SCOPED_TRACE(season.Title + ", stage " + std::to_string(i) + ": " + reward.Type + " " +
                                 reward.Description);
                    if (reward.Type == RewardCode::Coins || reward.Type == RewardCode::Gems ||
                        reward.Type == RewardCode::LuckyShot) {
                        EXPECT_GT(reward.Amount, 0);
                    } else if (reward.Type == RewardCode::Chest) {
                        EXPECT_NE(SeasonChestOf(remote.get(), reward, "nothing"), nullptr);
                    } else if (reward.Type == RewardCode::Avatar) {
                        auto sprite = skins->GetAvatarSprite(reward.Description);
                        EXPECT_TRUE(sprite && sprite->Name() == reward.Description) << "drawn";
                        EXPECT_EQ(std::count(fresh.availableAvatars.begin(), fresh.availableAvatars.end(),
                                             reward.Description),
                                  0)
                            << "not owned at first";
                        EXPECT_TRUE(avatars.insert(reward.Description).second) << "given once";
                    } else {
                        ADD_FAILURE() << "grants nothing";
                    }
                }
}

TEST(SeasonMenu, ThePremiumPassCancelledDeclinedOrPaidWhileTheGameWent) {
    for (const std::string answer : {"Cancel", "Decline", "Buy"}) {
        SCOPED_TRACE(answer);
        SeasonGame game;
        auto& driver = *game.driver;
        eng::Forget(MenuPopups(game).ShowPopUpAsync<PurchasePremiumPopup>({}));
        ASSERT_TRUE(Ready(game, "PurchasePremiumPopup"));
        driver.Tap("PurchasePremiumPopup/Panel/Purchase");
        ASSERT_TRUE(driver.Until([&] { return game.Shown("StoreDialog"); }, 300));
        if (answer == "Buy") {
            driver.Tap("StoreDialog/Panel/Buy", 0);
            game.Restart();
            auto pass = game.Get<BattlePassEngine>();
            ASSERT_TRUE(driver.Until([&] { return pass->OwnsBattlePass(); }, 300)) << "granted in the next run";
            BattlePassData stored;
            FileIOHelper::Load("BattlePassData", stored);
            EXPECT_TRUE(stored.ownsBattlePass.Value());
            continue;
        }
        driver.Tap("StoreDialog/Panel/" + answer);
        driver.Seconds(1);
        EXPECT_EQ(game.Shown("FailPopup"), answer == "Decline");
        EXPECT_TRUE(game.Shown("PurchasePremiumPopup")) << "the offer stays open";
        EXPECT_FALSE(game.Get<BattlePassEngine>()->OwnsBattlePass());
        if (answer == "Decline") driver.Screenshot("premium-declined");
    }
}

// A season screen left open past the season's end follows the end as the menu does: the pass is no longer
// sold. A purchase begun before the end and paid after it is the next season's: the roll-over as the
// screen closes gives it, and it is kept across a kill.
TEST(SeasonMenu, ThePassIsNotSoldPastTheSeasonsEndAndAPurchaseAcrossItIsKept) {
    SeasonGame game;
    auto& driver = *game.driver;
    auto pass = game.Get<BattlePassEngine>();
    driver.Tap("HomeContent/Season");
    ASSERT_TRUE(driver.Until([&] { return game.Shown("SeasonScreen"); }, 300));
    driver.Seconds(1.5);
    ASSERT_TRUE(game.Shown("SeasonScreen/Panel/GetPremium"));
    const std::string season = pass->SeasonTitle();
    driver.Tap("SeasonScreen/Panel/GetPremium");
    ASSERT_TRUE(Ready(game, "PurchasePremiumPopup"));
    driver.Tap("PurchasePremiumPopup/Panel/Purchase");
    ASSERT_TRUE(driver.Until([&] { return game.Shown("StoreDialog"); }, 300));

    // The season ends while the store asks.
    game.clock->Advance(eng::TimeSpan::FromDays(31));
    driver.Frames(3);
    EXPECT_FALSE(game.Shown("SeasonScreen/Panel/GetPremium")) << "the pass is no longer offered";
    EXPECT_FALSE(pass->SellsPremium());
    driver.Tap("StoreDialog/Panel/Buy");
    ASSERT_TRUE(driver.Until([&] { return !game.Shown("PurchasePremiumPopup"); }, 600));
    EXPECT_FALSE(pass->OwnsBattlePass()) << "not the ended season's";

    // Nothing more is sold: the offer closes without asking the store.
    eng::Forget(MenuPopups(game).ShowPopUpAsync<PurchasePremiumPopup>({}));
    ASSERT_TRUE(Ready(game, "PurchasePremiumPopup"));
    driver.Tap("PurchasePremiumPopup/Panel/Purchase");
    ASSERT_TRUE(driver.Until([&] { return !game.Shown("PurchasePremiumPopup"); }, 300));
    driver.Seconds(0.5);
    EXPECT_FALSE(game.Shown("StoreDialog"));

    driver.Tap("SeasonScreen/Panel/Close");
    driver.Seconds(1.5);
    EXPECT_NE(pass->SeasonTitle(), season) << "rolled over as the screen closed";
    EXPECT_TRUE(pass->OwnsBattlePass()) << "the pass paid across the end is the new season's";
    game.Restart();
    EXPECT_TRUE(game.Get<BattlePassEngine>()->OwnsBattlePass()) << "saved";
}

// The season screen opened from the home page, with its reached stages unlocked.
SeasonScreenController* OpenSeasonScreen(SeasonGame& game) {
    auto& driver = *game.driver;
    driver.Tap("HomeContent/Season");
    EXPECT_TRUE(driver.Until([&] { return game.Shown("SeasonScreen"); }, 300));
    auto* screen = driver.Get("SeasonScreen").GetComponent<SeasonScreenController>();
    auto pass = game.Get<BattlePassEngine>();
    EXPECT_TRUE(
        driver.Until([&] { return !screen->IsUnlocking() && pass->CurrentLevel() == pass->UnlockedLevel(); }, 900));
    driver.Seconds(1);
    return screen;
}

// A claimed reward is kept by a quit or a kill with its popup open: coins are saved with their claim;
// a chest not yet opened is not claimed, and can be claimed after the restart.
TEST(SeasonMenu, AClaimedRewardOutlivesAQuitOrAKillWithItsPopupOpen) {
    SeasonGame game;
    game.Get<IEventBus>()->Post(AddSeasonPointsMessage(95, true));
    BattlePassSaveFile::GrantPremiumPass(*game.Get<BattlePassSaveFile>());
    auto* screen = OpenSeasonScreen(game);
    const int coins = game.Get<UserSaveFile>()->Balance(CurrencyType::Coins);
    game.driver->Tap(game.driver->ScreenPointOf(Cell(*screen, 2, true).GetObject()));
    ASSERT_TRUE(Ready(game, "CoinsRewardPopup"));
    game.QuitAndStart();
    EXPECT_EQ(game.Get<UserSaveFile>()->Balance(CurrencyType::Coins), coins + 200) << "kept by a quit";
    bool available = false, collected = false;
    game.Get<BattlePassEngine>()->GetStageReward(2, 0, true, available, collected);
    EXPECT_TRUE(collected) << "and claimed";

    screen = OpenSeasonScreen(game);
    game.driver->Tap(game.driver->ScreenPointOf(Cell(*screen, 2, false).GetObject()));
    ASSERT_TRUE(Ready(game, "ChestRewardPopup"));
    game.Restart();  // killed with the chest's popup open
    game.Get<BattlePassEngine>()->GetStageReward(2, 0, false, available, collected);
    EXPECT_FALSE(collected) << "a chest not opened is not claimed";
    EXPECT_EQ(game.Get<UserSaveFile>()->Balance(CurrencyType::Coins), coins + 200);
    screen = OpenSeasonScreen(game);
    game.driver->Tap(game.driver->ScreenPointOf(Cell(*screen, 2, false).GetObject()));
    ASSERT_TRUE(Ready(game, "ChestRewardPopup"));
    game.driver->Tap("ChestRewardPopup/Panel/Collect");
    ASSERT_TRUE(game.driver->Until([&] { return game.Shown("ChestPopup"); }, 300));
    EXPECT_GT(game.Get<UserSaveFile>()->Balance(CurrencyType::Coins), coins + 200) << "claimed after the restart";
    game.driver->Frames(2);
    game.Get<BattlePassEngine>()->GetStageReward(2, 0, false, available, collected);
    EXPECT_TRUE(collected);
}

// Watched to its end, the video closes the offer first and then counts its points in; closed any other
// way, the offer gives nothing.
TEST(SeasonMenu, TheExtraPointsVideo) {
    SeasonGame game;
    auto& driver = *game.driver;
    ASSERT_TRUE(game.WaitForRewardedVideo());
    auto pass = game.Get<BattlePassEngine>();
    const int points = pass->SeasonPoints().Value();
    eng::Forget(MenuPopups(game).ShowPopUpAsync<ExtraPointsPopup>({}));
    ASSERT_TRUE(Ready(game, "ExtraPointsPopup"));
    EXPECT_EQ(driver.Get<eng::Text>("ExtraPointsPopup/Panel/Title").GetText(), "Want more points for Season 1?");
    EXPECT_EQ(driver.Get<eng::Text>("ExtraPointsPopup/Panel/Description").GetText(), "+5 season points");
    driver.Screenshot("extra-points");
    driver.PressBack();
    driver.Seconds(1);
    EXPECT_EQ(pass->SeasonPoints().Value(), points) << "closed without the video";

    eng::Forget(MenuPopups(game).ShowPopUpAsync<ExtraPointsPopup>({}));
    ASSERT_TRUE(Ready(game, "ExtraPointsPopup"));
    driver.Tap("ExtraPointsPopup/Panel/Watch");
    ASSERT_TRUE(driver.Until([&] { return game.Shown("HouseAd"); }, 300));
    ASSERT_TRUE(driver.Until([&] { return pass->SeasonPoints().Value() > points; }, 600));
    EXPECT_FALSE(game.Shown("ExtraPointsPopup")) << "closed before the points come";
    driver.Seconds(1);
    EXPECT_EQ(pass->SeasonPoints().Value(), points + 5);
}

TEST(SeasonMenu, MissionsFromTheHomePage) {
    SeasonGame game(PlayableMissions);
    PlayMissions(game);
    game.driver->Tap("ChestPopup/CollectAllButton");
    ASSERT_TRUE(game.driver->Until([&] { return game.Shown("ChestPopup/BackButton"); }, 900));
    game.driver->Seconds(1);
    game.driver->Tap("ChestPopup/BackButton");
    ASSERT_TRUE(game.driver->Until([&] { return !game.Shown("ChestPopup"); }, 300));
    game.driver->Tap("MissionsPopup/Panel/Close");
    ASSERT_TRUE(game.driver->Until([&] { return !game.Shown("MissionsPopup"); }, 300));
    PlayDailyReward(game);
}

TEST(SeasonMenu, TheSameInAWindow) {
    XvfbDisplay display;
    SeasonGame game(PlayableMissions, eng::Backend::Window);
    ASSERT_NE(game.engine->GetPlatform()->Window(), nullptr);
    PlayMissions(game);
    game.Restart();
    PlaySeason(game);
}

TEST(SeasonMenu, TheSeasonScreenFromTheHomePage) {
    SeasonGame game;
    PlaySeason(game);
}

// The season screen closes with its cross and with the back key; neither asks about quitting the game.
TEST(SeasonMenu, TheSeasonScreenClosesWithItsCrossAndTheBackKey) {
    SeasonGame game;
    auto& driver = *game.driver;
    auto open = [&] {
        auto* screen = driver.Find("SeasonScreen");
        auto* canvas = screen ? screen->GetComponent<eng::Canvas>() : nullptr;
        return canvas && canvas->Enabled() && screen->ActiveInHierarchy();
    };
    for (bool byKey : {false, true}) {
        driver.Tap("HomeContent/Season");
        ASSERT_TRUE(driver.Until(open, 300));
        driver.Seconds(1);
        if (byKey) {
            driver.PressBack();
        } else {
            Picture shown(driver.Screenshot("season-screen"));
            EXPECT_GT(
                shown.Count(PixelRect::Of(driver.ScreenRectOf("SeasonScreen/Panel/Close")), Rgb::Hex(0xc8323a), 40),
                300)
                << "the red cross is drawn";
            driver.Tap("SeasonScreen/Panel/Close");
        }
        EXPECT_TRUE(driver.Until([&] { return !open(); }, 120)) << (byKey ? "back key" : "cross");
        EXPECT_FALSE(game.Shown("QuitPopup"));
    }
}

}  // namespace
}  // namespace carrom::testing
