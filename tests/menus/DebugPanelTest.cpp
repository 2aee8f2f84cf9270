/*
 * Taps the developer panel's buttons and checks what each command did to the saves, the services
 * and the scene. The tests exist only in builds that define CARROM_DEVELOPER_PANEL. They run the
 * panel in three settings: alone with its parts handed over by setters, over the real
 * advertisement service with a presenter the test controls, and inside the whole game. Within a
 * test, state carries over from tap to tap, so the order of the steps matters. Several results are
 * read again through a fresh save file object, which shows that they reached storage and not just
 * memory.
 */
#include <gtest/gtest.h>

#include "chests/ChestEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Folders.h"
#include "engine/log/LogCapture.h"
#include "engine/sdk/ads/DesktopAdNetwork.h"
#include "engine/sdk/notify/DesktopNotifier.h"
#include "foundation/game/ChestsSaveFile.h"
#include "foundation/game/DailyRewardSaveFile.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "framework/core/GlobalEventBus.h"
#include "framework/serialize/JsonTextSerializer.h"
#include "match/flow/SessionDataController.h"
#include "menus/debug/DebugPanelController.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "season/leagues/LeagueConfig.h"
#include "season/levels/LevelController.h"
#include "store/ads/AdsService.h"
#include "tests/menus/GameKit.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

#ifdef CARROM_DEVELOPER_PANEL
// No game runs behind this panel. The return to the main menu is a callback that counts its calls,
// so the test can check the request without a scene change.
TEST(DeveloperPanel, CommandsWorkThroughItsButtons) {
    DebugPanelController* panel = nullptr;
    int toMainMenu = 0;
    std::shared_ptr<SettingsSaveFile> settings;
    MenuScreen screen([&](MenuScreen& s, eng::Scene&, eng::SceneObject& canvas) {
        settings = std::make_shared<SettingsSaveFile>(SettingsData{}, "SettingsData");
        panel = &DebugPanel::Build(canvas);
        panel->SetUserSaveFile(s.save);
        panel->SetSettingsSaveFile(settings);
        panel->SetToMainMenu([&] { ++toMainMenu; });
    });
    UiDriver& driver = screen.driver;
    // This screen has no menu button to open the panel, so the test activates it directly and lets
    // two frames pass before the first tap.
    panel->GetObject().SetActive(true);
    driver.Frames(2);
    const int coins = screen.save->Data().coinsAmount.Value();
    driver.Tap("DebugPanel/_plusCoinsButton");
    driver.Tap("DebugPanel/_plusGemsButton2");
    driver.Tap("DebugPanel/_minusGemsButton1");
    EXPECT_EQ(screen.save->Data().coinsAmount.Value(), coins + 500);
    // Unlike the coins, the gems are compared with a fixed total, so this also depends on how many
    // gems the kit's save starts with.
    EXPECT_EQ(screen.save->Data().gemsAmount.Value(), 900);
    driver.Tap("DebugPanel/_smartAIButton");
    EXPECT_EQ(screen.save->Data().Stats.successfulShots, 100);
    EXPECT_EQ(screen.save->Data().Stats.gamePlayed, 5);
    Picture shown(driver.Screenshot("developer-panel"));
    EXPECT_GT(shown.Count(PixelRect::Of(driver.ScreenRectOf("DebugPanel/Title")), Rgb::Hex(0xffffff), 40), 40);

    driver.Tap("DebugPanel/_tutorialButton");
    EXPECT_FALSE(screen.save->Data().completeTutorial);
    EXPECT_EQ(toMainMenu, 1);

    // After clearing the save the tutorial counts as completed, and the settings are back to on.
    settings->Data().music.SetValue(false);
    // Music is switched off and stored first, so that clearing has something to put back.
    // Otherwise the check below would pass without any reset.
    settings->Save();
    driver.Tap("DebugPanel/_clearSaveButton");
    // The tutorial button set this flag to false a few steps earlier, so a true value here must
    // come from the clearing.
    EXPECT_TRUE(screen.save->Data().completeTutorial);
    EXPECT_EQ(screen.save->Data().Stats.gamePlayed, 0);
    EXPECT_TRUE(settings->Data().music.Value());
    // A second object on the same file name starts from empty data and loads what was written,
    // independently of the screen's own save.
    UserSaveFile reread(UserData{}, screen.save->FileName());
    reread.Load();
    EXPECT_TRUE(reread.Data().completeTutorial);

    driver.Tap("DebugPanel/CloseButton");
    // Closing deactivates the panel but keeps the object, so the pointer can still be used.
    EXPECT_FALSE(panel->GetObject().ActiveSelf());
}

// Keeps an advertisement on screen until the test closes it, as a player would.
struct HeldAd final : eng::sdk::IAdPresenter {
    // Answers true to accept the advertisement but holds on to the callback. The advertisement
    // therefore stays open until the test calls it with the result it wants.
    bool Present(const eng::sdk::AdCreative&, std::function<void(bool)> closed) override {
        close = std::move(closed);
        return true;
    }
    // The assignment is also the return value, so the flag is set and true is returned in one
    // step.
    bool PresentBanner(const eng::sdk::AdCreative&) override { return bannerShown = true; }
    void HideBanner() override { bannerShown = false; }
    // Filled while an advertisement waits to be closed. The tests empty it when they close one, so
    // finding it filled again means a new one was presented.
    std::function<void(bool)> close;
    bool bannerShown = false;
};

// The panel's advertisement buttons over the real service and the desktop network.
TEST(DeveloperPanel, TheAdvertisementButtonsShowEachKindAndSayWhatCameBack) {
    eng::LogCapture log;
    auto presenter = std::make_shared<HeldAd>();
    std::shared_ptr<eng::sdk::DesktopAdNetwork> network;
    std::shared_ptr<AdsService> ads;
    DebugPanelController* panel = nullptr;
    MenuScreen screen([&](MenuScreen& s, eng::Scene&, eng::SceneObject& canvas) {
        GlobalConfig data;
        data.AdsConfig.AdModuleActive = true;
        data.AdsConfig.InterstitialPlacements = {{"WIN_SCREEN", 100}};
        data.AdsConfig.BannerPlacements = {{"WIN_SCREEN", 100}};
        s.save->Data().Stats.gamePlayed = 1;  // past the advertisement-free games
        eng::sdk::AdNetworkSettings settings;
        // The list holds pointers so that the loop changes the settings themselves and not copies.
        // With no loading delay, the test need not wait in real time.
        for (auto* unit : {&settings.banner, &settings.interstitial, &settings.rewardedVideo}) unit->loadDelayMs = 0;
        network = std::make_shared<eng::sdk::DesktopAdNetwork>(settings, presenter);
        ads = std::make_shared<AdsService>(
            std::make_shared<GlobalEventBus>(), s.save,
            std::make_shared<AdsConfigCreator>(std::make_shared<JsonTextSerializer>(), nullptr),
            std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", data), network, s.engine.MainThread());
        // The setup is started and not waited for here. The frames run by settle() below give it
        // the chance to finish.
        eng::Forget(ads->SetupConfigAsync());
        // The panel gets no setter call for this service, so the project container is its way to
        // it. The binding is made before the panel is built.
        s.engine.Service<eng::ProjectContext>().GetContainer().Bind<IAdsService>().FromInstance(ads);
        panel = &DebugPanel::Build(canvas);
    });
    UiDriver& driver = screen.driver;
    panel->GetObject().SetActive(true);
    // Each round flushes the network and then runs a frame, in which work posted to the main
    // thread can execute. It is repeated because one finished step may start the next.
    auto settle = [&] {
        for (int i = 0; i < 3; ++i) {
            network->Flush();
            driver.Frames(1);
        }
    };
    settle();
    auto lines = [&](const char* text) {
        int count = 0;
        // The whole message must match, and the count covers the log since the start of the test,
        // so later expectations are running totals.
        for (const auto& entry : log.Entries()) count += entry.message == text;
        return count;
    };

    driver.Tap("DebugPanel/_adsShowBannerButton");
    settle();
    EXPECT_TRUE(presenter->bannerShown);
    driver.Tap("DebugPanel/_adsHideBannerButton");
    settle();
    EXPECT_FALSE(presenter->bannerShown);

    driver.Tap("DebugPanel/_adsInterstitialButton");
    settle();
    // This stops the test on failure, because calling an empty function below would throw.
    ASSERT_TRUE(presenter->close) << "the interstitial is on screen";
    EXPECT_EQ(lines("continueAfterAdCallback"), 0) << "only once it has closed";
    // The callback is taken out before it is called, so the slot is already empty while it runs
    // and an advertisement presented meanwhile would not be wiped. Closing with false must still
    // let the game continue.
    std::exchange(presenter->close, nullptr)(false);
    settle();
    EXPECT_EQ(lines("continueAfterAdCallback"), 1);

    settle();
    driver.Tap("DebugPanel/_adsRewardButton");
    settle();
    ASSERT_TRUE(presenter->close) << "the video is on screen";
    // The video is closed with true, the result that leads to the reward callback counted below.
    std::exchange(presenter->close, nullptr)(true);
    settle();
    EXPECT_EQ(lines("rewardedCallback"), 1);
    // One continuation from the interstitial and one from the video: a rewarded video runs both
    // callbacks.
    EXPECT_EQ(lines("continueAfterAdCallback"), 2);
    // The network's thread must not post into the game once it is going.
    ads->Dispose();
}

// Seconds from now until a saved deadline.
double SecondsLeft(DateTimeSave& deadline) {
    return deadline.TimeRemainsFromNow().TotalSeconds();
}

// Every command of the panel in the running game, opened from the main menu's button.
TEST(DeveloperPanel, EveryCommandWorksInTheGame) {
    // Declared before the game so that it is destroyed after it, which keeps the folder in place
    // for as long as the game runs.
    TestDataFolder folder;
    Game game(folder.path);
    UiDriver& driver = game.driver;
    auto tap = [&](const std::string& command) { driver.Tap("DebugPanel/" + command, 3); };
    driver.Tap("DebugButton");
    ASSERT_TRUE(game.Shown("DebugPanel"));
    Picture panel(driver.Screenshot("developer-panel-in-game"));
    EXPECT_GT(
        panel.Count(PixelRect::Of(driver.ScreenRectOf("DebugPanel/_getPremiumPassButton")), Rgb::Hex(0x3f6d9a), 40),
        1000)
        << "the last button is drawn on the panel";
    // A reference into the live save, so the checks below see each command's effect without
    // fetching the data again.
    UserData& user = game.save->Data();

    // The advertisement buttons ask the game's own service: a new player sees no interstitial, and the
    // continuation runs at once.
    {
        // The capture lives in its own block, so an equal message from another command cannot
        // satisfy this check.
        eng::LogCapture log;
        tap("_adsInterstitialButton");
        EXPECT_TRUE(log.Contains("continueAfterAdCallback"));
    }

    // Balances, saved at once.
    const int coins = game.save->Balance(CurrencyType::Coins), gems = game.save->Balance(CurrencyType::Gems);
    // Two coin steps up and one down leave 500. The gem taps cancel out except for a single 100.
    for (const char* command : {"_plusCoinsButton", "_plusCoinsButton", "_minusCoinsButton", "_plusGemsButton2",
                                "_plusGemsButton1", "_minusGemsButton1", "_minusGemsButton2", "_plusGemsButton1"})
        tap(command);
    EXPECT_EQ(game.save->Balance(CurrencyType::Coins), coins + 500);
    EXPECT_EQ(game.save->Balance(CurrencyType::Gems), gems + 100);
    // No save is requested here, so finding the new balance in the file shows that the command
    // itself stored it.
    UserSaveFile reread;
    reread.Load();
    EXPECT_EQ(reread.Data().coinsAmount.Value(), coins + 500);

    // Levels: ten short of the next, then the next.
    auto levels = game.Service<LevelController>();
    // Copied, so the old limits remain available after the level has changed.
    const LevelInfo first = levels->CurrentLevel();
    tap("_preLevelUpButton");
    // With a limit of 100 this would be 90 and still the old level. The next tap brings it to 100
    // and one level higher.
    EXPECT_EQ(levels->CurrentLevel().CurrentXpAmount, first.MaxXpAmount - 10);
    EXPECT_EQ(levels->CurrentLevel().Level, first.Level);
    tap("_levelUpButton");
    // Experience is not reset on levelling up: the new level begins with the amount that completed
    // the old one.
    EXPECT_EQ(levels->CurrentLevel().CurrentXpAmount, first.MaxXpAmount);
    EXPECT_EQ(levels->CurrentLevel().Level, first.Level + 1);

    // Timers of the save.
    tap("_luckyShotFastTimerButton");
    // The second of tolerance here and in the later checks covers the time between the tap and the
    // reading.
    EXPECT_NEAR(SecondsLeft(user.freeLuckyShotDate), 30, 1);
    tap("_premiumOfferFastTimerButton");
    EXPECT_NEAR(SecondsLeft(user.LastOfferShow), 0, 1);
    tap("_smartAIButton");
    EXPECT_EQ(user.Stats.successfulShots, 100);
    EXPECT_EQ(user.Stats.gamePlayed, 5);
    // A copy is essential, since a reference would compare the list with itself after the tap.
    const auto powersBefore = user.powerStatuses;
    tap("_addPowerPointsButton100");
    // A power may be new, or may gain pieces or a level. The last entries are compared only when
    // both lists have the same length.
    EXPECT_TRUE(user.powerStatuses.size() != powersBefore.size() ||
                user.powerStatuses.back().Pieces != powersBefore.back().Pieces ||
                user.powerStatuses.back().Level != powersBefore.back().Level)
        << "the power points went into the powers";

    // The daily calendar replayed, and replaced.
    auto daily = game.Service<DailyRewardSaveFile>();
    const size_t calendar = game.Service<RemoteGlobalConfig>()->Data().DailyRewards.size();
    tap("_dailyReward5thButton");
    // A calendar shorter than five days is filled completely: 7 days give 5 rewards, 3 days give
    // 3.
    EXPECT_EQ(daily->Data().Rewards.size(), std::min<size_t>(5, calendar));
    tap("_dailyRewardLastButton");
    EXPECT_EQ(daily->Data().Rewards.size(), calendar);
    tap("_dailyRewardResetButton");
    EXPECT_TRUE(daily->Data().Rewards.empty());

    // A chest of the chosen type and league, and the chosen slot's deadline.
    auto chests = game.Service<ChestEngine>();
    auto& slots = game.Service<ChestsSaveFile>()->Data().ChestSaves;
    tap("_chestTypeDropdown");
    // The selections are read after the tap and not written into the test, so it holds for
    // whichever type and league are chosen.
    const std::string type = driver.Get("DebugPanel/_chestTypeDropdown").GetComponent<DebugChoice>()->Selected();
    const std::string league = driver.Get("DebugPanel/_chestLeagueDropdown").GetComponent<DebugChoice>()->Selected();
    ASSERT_FALSE(type.empty());
    tap("_adChestButton");
    // Stops here if the slot is empty, because the lines below dereference the optional chest.
    ASSERT_TRUE(slots[0].ChestData.has_value());
    EXPECT_EQ(slots[0].ChestData->Type, type);
    EXPECT_EQ(slots[0].ChestData->League, league);
    tap("_chestPreOpenTimeButton");
    EXPECT_NEAR(SecondsLeft(slots[0].DateTimeSave), 10, 1);
    tap("_chestPreOpenNowTimeButton");
    // The wait is one advertisement's worth of minutes plus ten seconds, so 30 minutes would give
    // 1810 seconds.
    EXPECT_NEAR(SecondsLeft(slots[0].DateTimeSave), chests->Config().MinutesPerAd * 60 + 10, 1);
    ChestsSaveFile chestFile;
    chestFile.Load();
    EXPECT_NEAR(SecondsLeft(chestFile.Data().ChestSaves[0].DateTimeSave), chests->Config().MinutesPerAd * 60 + 10, 1);

    // The three reminders, half a minute from now, once.
    for (const char* command :
         {"_luckyShotNotificationButton", "_dailyRewardNotificationButton", "_freeCoinsNotificationButtonButton"})
        tap(command);
    // A second notifier on the game's own files folder, used to list the reminders the buttons
    // scheduled.
    eng::sdk::DesktopNotifier notifier(game.engine.Service<eng::Folders>().FilesDir());
    // The clock's milliseconds are cut to whole seconds to match the fire times. The tolerance of
    // one second below absorbs that rounding and the time since the taps.
    const int64_t due = eng::Clock::UtcNow().ToUnixMilliseconds() / 1000 + 30;
    int reminders = 0;
    for (const auto& entry : notifier.Entries())
        if (std::abs(entry.fireTime - due) <= 1 && entry.repeatSeconds == 0) ++reminders;
    EXPECT_EQ(reminders, 3);

    // The season: its end, its points, the premium pass.
    auto pass = game.Service<BattlePassSaveFile>();
    tap("_battlePassPreEndButton");
    EXPECT_NEAR(SecondsLeft(pass->Data().SeasonEnd), 10, 1);
    tap("_battlePassDayLeftButton");
    // One day of 86400 seconds plus ten.
    EXPECT_NEAR(SecondsLeft(pass->Data().SeasonEnd), 86410, 1);
    const int points = pass->Data().SeasonPoints.Value();
    tap("_addSeasonPoints100Button");
    EXPECT_EQ(pass->Data().SeasonPoints.Value(), points + 100);
    tap("_addSeasonPoints1000Button");
    EXPECT_GT(pass->Data().SeasonPoints.Value(), points + 100) << "up to the season's top";
    tap("_getPremiumPassButton");
    BattlePassSaveFile passFile;
    passFile.Load();
    EXPECT_TRUE(passFile.Data().ownsBattlePass.Value());
    tap("_endCurrentSeasonButton");
    // Just an upper bound, since a season that has already ended gives a negative value.
    EXPECT_LE(SecondsLeft(pass->Data().SeasonEnd), 0.5);

    // Clearing the save empties the slots and leaves the tutorial done.
    tap("_clearSaveButton");
    // A slot counts as empty either without chest data or with data in the Empty state.
    EXPECT_FALSE(slots[0].ChestData.has_value() && slots[0].ChestState != ChestState::Empty);
    EXPECT_TRUE(game.save->Data().completeTutorial);
    EXPECT_EQ(game.save->Data().Stats.gamePlayed, 0);

    // The scene jumps: a win, a quick freestyle match, and the tutorial again from the menu.
    tap("_youWinButton");
    ASSERT_TRUE(driver.Until([&] { return game.Scene() == "Win"; }, 300));
    EXPECT_EQ(game.Service<SessionDataController>()->GetData(false, false)->PlayerWinnerType, PlayerType::Player);
    // Loads the menu directly instead of playing through the win screen. The panel then has to be
    // opened again from its button.
    game.engine.Scenes().LoadSceneImmediate("Main");
    driver.Frames(3);
    driver.Tap("DebugButton");
    tap("_quickGameFreestyleButton");
    ASSERT_TRUE(driver.Until([&] { return game.Scene() == "Game"; }, 300));
    auto session = game.Service<SessionDataController>()->GetData(false, false);
    EXPECT_EQ(session->GameMode, GameMode::Freestyle);
    // The quick match takes the first configured league.
    EXPECT_EQ(session->LeagueInfo(), game.Service<LeagueConfig>()->Leagues().front());
    game.engine.Scenes().LoadSceneImmediate("Main");
    driver.Frames(3);
    // Establishes that the button is hidden beforehand. The scene is already Main, so its name
    // alone could not show below that the tutorial command had worked.
    EXPECT_FALSE(game.Shown("TutorialButton"));
    driver.Tap("DebugButton");
    tap("_tutorialButton");
    ASSERT_TRUE(driver.Until([&] { return game.Scene() == "Main" && game.Shown("TutorialButton"); }, 300))
        << "the menu leads into the tutorial again";
}
#endif

}  // namespace
}  // namespace carrom::testing
