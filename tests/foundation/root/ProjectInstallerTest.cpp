/*
 * Starts the whole game over a temporary data folder and checks what the project installer leaves
 * behind: saves that survive restarts, the order of its steps, platform settings and which
 * services follow the stored configuration. A start has two phases, installing and running, and
 * tests use the gap between them to move the clock, hook the steps or change the platform. State
 * passes from one start to the next only through files in the folder, written either by an earlier
 * start or straight into it as JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chests/ChestEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/TimeSpan.h"
#include "engine/di/ProjectContext.h"
#include "chests/ChestEngine.h"
#include "framework/ui/BuildInfo.h"
#include "engine/core/Platform.h"
#include "engine/input/Input.h"
#include "foundation/game/ApplicationSettings.h"
#include "foundation/game/CommunicationSettings.h"
#include "foundation/root/GameProject.h"
#include "foundation/root/ProjectInstaller.h"
#include "season/battlepass/BattlePassEngine.h"
#include "server/auth/AuthenticationService.h"
#include "server/auth/IAuthenticationService.h"
#include "server/facebook/FacebookService.h"
#include "server/sync/DataSyncService.h"
#include "foundation/log/FileLogSystem.h"
#include "foundation/root/GameProject.h"
#include "foundation/root/ProjectInstaller.h"
#include "foundation/save/local/FileIOHelper.h"
#include "foundation/save/storage/LocalStorage.h"
#include "framework/extras/IRoutineRunner.h"
#include "framework/sound/SoundLoadSceneHandler.h"
#include "season/missions/IMissionsSaveHandler.h"
#include "season/missions/MissionsSaveHandler.h"
#include "store/ads/AdsService.h"
#include "store/billing/BillingFacade.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom {
namespace {

namespace fs = std::filesystem;
using testing::DataFolderTest;
using testing::GameRun;
using Step = ProjectInstaller::Step;

// The figures expected below, such as 500 coins or an ads count of 3, come from these files, so
// changing the shipped configuration means changing the tests too.
const fs::path ConfigFolder = fs::path(CARROM_SOURCE_DIR) / "assets" / "config";

// One start of the game over a data folder: the project context as the game composes it.
struct Start {
    // Only installs the project; nothing runs until Run is called, which leaves room to set a hook
    // or move the clock. The installer is found through the engine of the run, so the run must be
    // declared, and thus built, before it.
    explicit Start(const fs::path& dataDir)
        : run(dataDir), installer(&GameProject::Install(run.engine, ConfigFolder)) {}

    eng::ProjectContext& Context() { return run.engine.Service<eng::ProjectContext>(); }
    void Run() { Context().Run(); }
    template <class T>
    std::shared_ptr<T> Get() {
        // Resolves from the project's container, so services are asked for after Run has done its
        // bindings.
        return Context().GetContainer().Get<T>();
    }
    // Usable while the steps are still running too: the step hook reads the saves through it.
    const ProjectInstaller::References& Saves() const { return installer->Configured(); }

    GameRun run;
    // Points at the installer that Install returned by reference; this struct does not delete it.
    ProjectInstaller* installer;
};

class ProjectInstallerTest : public DataFolderTest {
protected:
    // Files as an earlier run left them.
    void Store(const std::string& fileName, const std::string& json) {
        // Lives just for this call, so the file is on disk and the run is gone before the test
        // begins its own start.
        GameRun earlier(_dir);
        FileIOHelper::Save(fileName, std::string_view(json));
    }
};

// Three starts share the folder. The first fills the saves, the second reads them back on the same
// day, and the third runs a day later to move the day counter.
TEST_F(ProjectInstallerTest, ASecondStartReadsBackEverySaveAndCountsTheSessions) {
    int64_t firstDay = 0;
    {
        Start start(_dir);
        start.Run();
        const auto& saves = start.Saves();
        UserData& user = saves.userSaveFile->Data();
        EXPECT_FALSE(user.firstLaunch);
        EXPECT_EQ(user.coinsAmount.Value(), 500) << "the shipped start balance";
        EXPECT_EQ(user.gemsAmount.Value(), 10);
        EXPECT_EQ(user.Stats.gameSessions, 1);
        EXPECT_EQ(user.Stats.daysPlayed, 1);
        // The time of day is cut off, so starts at different hours of one day compare equal.
        firstDay = eng::Clock::LocalNow().Date().Ticks();
        EXPECT_EQ(user.Stats.firstStartDateTicks, firstDay);
        EXPECT_EQ(start.Get<UserSaveFile>(), saves.userSaveFile) << "the configured instance is the bound one";

        ASSERT_NE(start.Get<DataSyncService>(), nullptr);
        user.profile.name.SetValue("Meera");
        // 500 from the start balance plus 250 makes the 750 the second start expects. Granting the
        // start balance again would give a different sum.
        saves.userSaveFile->ChangeBalance(CurrencyType::Coins, 250, false);
        PlayerDto friendRecord;
        friendRecord.UserName = "Asha";
        // Five billion is beyond the 32-bit range, so the balance comes back whole only if it is
        // stored and read as 64 bits.
        friendRecord.GemBalance = 5'000'000'000;
        user.friends.push_back(friendRecord);
        user.inventoryPurchases.push_back("StrikerGold");
        // Two hours ahead, so the timer must still be running when the second start reads it.
        user.freeCoinsDate.SetupFromNow(eng::TimeSpan::FromHours(2));
        saves.userSaveFile->Save();

        // Only music is switched off. The second start checks sound as well, to show that one
        // switch does not carry over to the other.
        saves.settingsSaveFile->Data().music.SetValue(false);
        saves.settingsSaveFile->Save();

        DateDailyReward day;
        day.SetDate(eng::DateTime::FromCivil(2024, 3, 1));
        day.Reward = {20, 1};
        day.Activated = true;
        saves.dailyRewardSaveFile->Data().Rewards.push_back(day);
        saves.dailyRewardSaveFile->Data().notificationId = 9;
        saves.dailyRewardSaveFile->Save();

        BattlePassData& pass = saves.battlePassSaveFile->Data();
        pass.CurrentSeason = "Season 1";  // a configured season, which the pass keeps
        pass.ownsBattlePass.SetValue(true);
        pass.SeasonPoints.SetValue(40);
        // Two fresh stages with a single premium reward marked in the second. Reading back {true,
        // false} there and {false, false} for the first stage's free rewards shows that stage,
        // kind and position are all kept.
        pass.StageSaves.assign(2, StageSave{});
        pass.StageSaves[1].PremiumRewardsCollected[0] = true;
        saves.battlePassSaveFile->Save();

        // Nothing was changed in these three, but they are written so that each file named in the
        // configuration exists for the check below.
        saves.missionsSaveFile->Save();
        saves.chestsSaveFile->Save();
        saves.authenticationSaveFile->Save();
        for (const auto& name : saves.userFilesConfig->FileNames())
            EXPECT_TRUE(LocalStorage::Current()->Exists(name)) << name;
    }
    {
        Start start(_dir);
        start.Run();
        const auto& saves = start.Saves();
        const UserData& user = saves.userSaveFile->Data();
        EXPECT_EQ(user.coinsAmount.Value(), 750) << "the start balance is granted once";
        EXPECT_EQ(user.gemsAmount.Value(), 10);
        EXPECT_EQ(user.profile.name.Value(), "Meera");
        ASSERT_EQ(user.friends.size(), 1u);
        EXPECT_EQ(user.friends[0].UserName, "Asha");
        EXPECT_EQ(user.friends[0].GemBalance, 5'000'000'000);
        EXPECT_EQ(user.inventoryPurchases, std::vector<std::string>{"StrikerGold"});
        // A timer that was lost or reset to its end would count as over here.
        EXPECT_FALSE(saves.userSaveFile->Data().freeCoinsDate.IsOver());
        EXPECT_EQ(user.Stats.gameSessions, 2);
        EXPECT_EQ(user.Stats.daysPlayed, 1) << "the same day";
        EXPECT_EQ(user.Stats.firstStartDateTicks, firstDay);

        EXPECT_FALSE(saves.settingsSaveFile->Music().Value());
        EXPECT_TRUE(saves.settingsSaveFile->Sound().Value());

        const DailyRewardData& daily = saves.dailyRewardSaveFile->Data();
        ASSERT_EQ(daily.Rewards.size(), 1u);
        EXPECT_EQ(daily.Rewards[0].Date(), eng::DateTime::FromCivil(2024, 3, 1));
        EXPECT_EQ(daily.Rewards[0].Reward.Coins, 20);
        EXPECT_TRUE(daily.Rewards[0].Activated);
        // Activated was set and Collected was not, so the two flags must be stored apart.
        EXPECT_FALSE(daily.Rewards[0].Collected);
        EXPECT_EQ(daily.notificationId, 9);

        const BattlePassData& pass = saves.battlePassSaveFile->Data();
        EXPECT_EQ(pass.CurrentSeason, "Season 1");
        EXPECT_TRUE(pass.ownsBattlePass.Value());
        EXPECT_EQ(pass.SeasonPoints.Value(), 40);
        ASSERT_EQ(pass.StageSaves.size(), 2u);
        EXPECT_EQ(pass.StageSaves[1].PremiumRewardsCollected, (std::vector<bool>{true, false}));
        EXPECT_EQ(pass.StageSaves[0].FreeRewardsCollected, (std::vector<bool>{false, false}));
    }
    {
        Start start(_dir);
        // Moved after installing and before running, so the statistics step sees the next day:
        // sessions go from 2 to 3 and days from 1 to 2.
        start.run.clock->Advance(eng::TimeSpan::FromDays(1));
        start.Run();
        const UserStats& stats = start.Saves().userSaveFile->Data().Stats;
        EXPECT_EQ(stats.gameSessions, 3);
        EXPECT_EQ(stats.daysPlayed, 2) << "a new day";
        EXPECT_EQ(stats.firstStartDateTicks, firstDay);
        // The last day follows the moved clock while the first start date above stays where it
        // was.
        EXPECT_EQ(stats.lastDayPlayedTicks, eng::Clock::LocalNow().Date().Ticks());
    }
}

// What each step finds when it begins.
struct StepView {
    // The step about to run; its own work is not yet visible in the other fields.
    Step step;
    bool logFile = false;
    bool billing = false;
    bool routineRunner = false;
    bool soundHandler = false;
    bool settingsLoaded = false;
    int sessions = 0;
    // -1 means that no user save is on disk yet, which a stored count of 0 could not be told from.
    int storedSessions = -1;
    bool firstLaunch = true;
    // Handlers on the save's change event; an eager service that subscribes early would raise it
    // above 0.
    size_t userSaveWatchers = 0;
    bool battlePass = false;
};

TEST_F(ProjectInstallerTest, TheBuildRecordGivesTheFourPartVersionWithTheSourcesRevision) {
    Start start(_dir);
    start.Run();
    std::string version = start.Get<BuildInfo>()->GetFullVersionName();
    // Four parts are joined by three dots, as in 1.2.3.4.
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 3) << version;
    // An empty last part would still have three dots, so the ending is checked separately.
    EXPECT_FALSE(version.ends_with(".")) << "the build sets a revision: " << version;
}

// Once the project runs, the frames no longer wait for the display, the loop aims at the target rate and
// one finger at a time is read, whatever the platform held before.
TEST_F(ProjectInstallerTest, TheApplicationSettingsTurnVSyncAndMultiTouchOffAndSetTheFrameRate) {
    eng::Engine engine(eng::EngineOptions{.backend = eng::Backend::Headless, .dataDir = _dir});
    GameProject::Install(engine, ConfigFolder);
    auto* platform = engine.GetPlatform();
    ASSERT_NE(platform, nullptr);
    // Each value is set to something other than what is expected later, after installing and
    // before running. What is read back can then come only from the run, not from defaults that
    // happened to agree.
    platform->SetVSync(true);
    platform->SetTargetFrameRate(30);
    eng::Input::SetMultiTouchEnabled(true);
    engine.Service<eng::ProjectContext>().Run();
    EXPECT_FALSE(platform->VSync());
    EXPECT_EQ(platform->TargetFrameRate(), ApplicationSettings::DefaultTargetFrameRate);
    EXPECT_FALSE(eng::Input::State().MultiTouchEnabled());
}

// A save whose session and day counters are at the top of their range starts again without overflowing.
TEST_F(ProjectInstallerTest, SessionCountersAtTheTopOfTheirRangeStayThere) {
    // 2147483647 is the largest signed 32-bit number. Adding one to it would overflow, so the
    // installer has to leave a full counter as it is.
    Store("UserData", R"({"firstLaunch": false, "Stats": {"gameSessions": 2147483647, "daysPlayed": 2147483647}})");
    Start start(_dir);
    start.Run();
    const UserStats& stats = start.Saves().userSaveFile->Data().Stats;
    EXPECT_EQ(stats.gameSessions, 2147483647);
    EXPECT_EQ(stats.daysPlayed, 2147483647);
}

// A hook takes a snapshot as each step begins, and the snapshots are compared afterwards with the
// step that should have caused each change. Anything an eager service would do must be missing
// from all of them and present once Run returns.
TEST_F(ProjectInstallerTest, TheStepsRunInTheirOrderAndEagerServicesWaitForTheLast) {
    // Sound is on unless a save says otherwise, so reading it as off is the sign that the stored
    // settings have been loaded.
    Store("SettingsData", R"({"sound":{"value":false}})");
    Start start(_dir);
    std::vector<StepView> views;
    // Must be set before Run. The lambda keeps references to the start and the list, both of which
    // outlive the run.
    start.installer->SetStepHook([&](Step step, eng::Container& container) {
        StepView view{step};
        view.logFile = fs::exists(_dir / "Logs" / "GameLog.txt");
        view.billing = container.HasBinding<BillingFacade>();
        view.routineRunner = container.HasBinding<IRoutineRunner>();
        view.soundHandler = container.HasBinding<SoundLoadSceneHandler>();
        view.settingsLoaded = !start.Saves().settingsSaveFile->Sound().Value();
        const UserData& user = start.Saves().userSaveFile->Data();
        view.sessions = user.Stats.gameSessions;
        // Without a file the count stays at -1. The save is read into a separate object, so
        // looking at the disk does not alter the live data.
        if (LocalStorage::Current()->Exists("UserData")) {
            UserData stored;
            FileIOHelper::Load("UserData", stored);
            view.storedSessions = stored.Stats.gameSessions;
        }
        view.firstLaunch = user.firstLaunch;
        view.userSaveWatchers = start.Saves().userSaveFile->OnDataChanged.HandlerCount();
        view.battlePass = container.HasBinding<BattlePassEngine>();
        views.push_back(view);
    });
    start.Run();

    std::vector<std::string> order;
    // Names are compared rather than numbers, so a failure prints the order in words.
    for (const auto& view : views) order.emplace_back(ProjectInstaller::StepName(view.step));
    EXPECT_EQ(order, (std::vector<std::string>{"logging",
                                               "remote configuration",
                                               "billing",
                                               "social sign-in",
                                               "application support",
                                               "analytics",
                                               "sound",
                                               "scene navigation and notifications",
                                               "saves",
                                               "configuration assets",
                                               "friend notifications",
                                               "level",
                                               "statistics",
                                               "server",
                                               "real-time communication",
                                               "missions",
                                               "chests",
                                               "advertisements",
                                               "data providers",
                                               "authentication",
                                               "friends",
                                               "battle pass"}));
    // Ties the list above to the enumeration: a step that is added but never run, or run twice,
    // changes one count and not the other.
    ASSERT_EQ(views.size(), size_t(ProjectInstaller::StepCount));

    // Strictly later, because a snapshot is taken before its step works. The billing step itself
    // finds no billing; social sign-in, right after it, is the first to find it. This relies on
    // the enumeration following the running order.
    auto after = [](const StepView& view, Step step) { return static_cast<int>(view.step) > static_cast<int>(step); };
    for (const StepView& view : views) {
        SCOPED_TRACE(std::string(ProjectInstaller::StepName(view.step)));
        EXPECT_EQ(view.logFile, after(view, Step::Logging));
        EXPECT_EQ(view.billing, after(view, Step::Billing)) << "bound by the billing step itself";
        EXPECT_EQ(view.routineRunner, after(view, Step::ApplicationSupport));
        EXPECT_EQ(view.soundHandler, after(view, Step::Sound));
        EXPECT_EQ(view.settingsLoaded, after(view, Step::Saves)) << "every save is read in the saves step";
        // The count goes from 0 to 1 in the statistics step, and the stored one from -1 straight
        // to 1, so no user save is written before the session is counted.
        EXPECT_EQ(view.sessions, after(view, Step::Statistics) ? 1 : 0);
        EXPECT_EQ(view.storedSessions, after(view, Step::Statistics) ? 1 : -1) << "the statistics are written at once";
        // Even the step named for the battle pass begins without it, so the binding can be seen
        // only after the run, as checked below.
        EXPECT_FALSE(view.battlePass);
        // Nothing eager exists yet: the configuration has not been applied and nobody watches the save.
        EXPECT_TRUE(view.firstLaunch);
        EXPECT_EQ(view.userSaveWatchers, 0u);
    }
    EXPECT_TRUE(start.Context().GetContainer().HasBinding<BattlePassEngine>());
    EXPECT_FALSE(start.Saves().userSaveFile->Data().firstLaunch) << "applied once the eager services stand";
    // The same count was 0 in each snapshot, so these watchers subscribed after the last step had
    // begun.
    EXPECT_GT(start.Saves().userSaveFile->OnDataChanged.HandlerCount(), 0u);
}

// The configuration carried by the assets is the shipped one; the device's cache holds a later fetch.
TEST_F(ProjectInstallerTest, ServicesThatCopySettingsKeepWhatStoodBeforeTheStoredDocumentWasApplied) {
    // Each section differs from the shipped configuration, so every value read later shows which
    // of the two documents it came from. The lists are also short, to show what happens to entries
    // they do not cover.
    Store("GlobalConfig", R"({
        "StartBalance": {"Coins": 777, "Gems": 7},
        "ChestsConfig": {"AdsCount": 99},
        "MissionsConfig": {"Reserve": 42},
        "FacebookConfig": {"NameQuery": "/cached"},
        "ServerCommunicatorConfig": {"BaseUrl": "https://cached.example"},
        "AdsConfig": {"AppKey": "cached-key"},
        "Shop": {"Gems": [{"Title": "Pile", "Amount": 1, "productid": "cached.gems", "isSpecial": false}]},
        "Levels": {"ExpToLevel": [0, 10]},
        "LuckyShot": {"GoldenShotsCount": 33},
        "CommunicationSettings": {"Url": "wss://cached.example"}
    })");
    Start start(_dir);
    start.Run();
    auto config = start.Get<RemoteGlobalConfig>();
    // Without this, the checks for shipped values would also pass if the cache had never been
    // read.
    ASSERT_EQ(config->Data().ChestsConfig.AdsCount, 99) << "the cache was applied";

    // Copied when they were made, before the application.
    EXPECT_EQ(start.Get<ChestEngine>()->Config().AdsCount, 3);
    // The handler is bound by its interface, so it is cast to the class whose configuration is
    // read.
    EXPECT_EQ(std::static_pointer_cast<MissionsSaveHandler>(start.Get<IMissionsSaveHandler>())->Config().Reserve, 3);
    EXPECT_EQ(start.Get<FacebookService>()->Config().NameQuery, "/me?fields=first_name");
    EXPECT_EQ(std::static_pointer_cast<AuthenticationService>(start.Get<IAuthenticationService>())->Config().BaseUrl,
              "");
    EXPECT_NE(start.Get<AdsService>()->Config().AppKey, "cached-key");
    // The billing products are a copy as well: the shipped pack is known here and the cached one
    // is not.
    EXPECT_NE(start.Get<BillingFacade>()->GetProduct("carrom.gems.small"), nullptr);
    EXPECT_EQ(start.Get<BillingFacade>()->GetProduct("cached.gems"), nullptr);

    // Read each time, or refreshed by every application.
    const UserData& user = start.Saves().userSaveFile->Data();
    // The start balance is granted from the applied document, so 777 stands here in place of the
    // shipped 500.
    EXPECT_EQ(user.coinsAmount.Value(), 777);
    EXPECT_EQ(user.gemsAmount.Value(), 7);
    EXPECT_EQ(start.Saves().levelConfig->Levels(), (std::vector<int>{0, 10}));
    EXPECT_EQ(start.Saves().luckyShotConfig->GoldenShotsCount(), 33);
    const auto& gems = start.Get<ProductConfig>()->GemProducts();
    // Guards entry 1 below. The document lists a single pack, so a second can come only from the
    // shipped list.
    ASSERT_GE(gems.size(), 2u);
    // The first pack takes on the document's identifier and amount, although billing above still
    // does not know it.
    EXPECT_EQ(gems[0].ID(), "cached.gems") << "the shop's packs are the project's, given every application";
    EXPECT_EQ(gems[0].CurrencyData().value, 1);
    EXPECT_EQ(gems[1].ID(), "carrom.gems.medium") << "a pack beyond the document's list keeps its own";
    EXPECT_NE(start.Get<CommunicationSettings>()->Url, "wss://cached.example")
        << "resolved when the eager silent connection was made";
}

}  // namespace
}  // namespace carrom
