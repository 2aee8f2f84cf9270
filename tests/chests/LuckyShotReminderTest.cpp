/*
 * Runs the whole game project headless on a manual clock and follows one lucky-shot reminder from
 * scheduling to falling due. Turns are finished by calling the scene's controller directly, with
 * no shot played. The test then compares two views of the same moment: the entries held by the
 * notifier and the status given by the lucky-shot info. Time moves by advancing the clock, so
 * hours pass without waiting.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "chests/luckyshot/LuckyShotConfig.h"
#include "chests/luckyshot/LuckyShotController.h"
#include "chests/luckyshot/LuckyShotInfo.h"
#include "chests/luckyshot/LuckyShotScene.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/root/GameProject.h"
#include "menus/notifications/CarromNotificator.h"
#include "menus/road/RoadScenes.h"

namespace carrom::testing {
namespace {

namespace fs = std::filesystem;

int64_t Seconds(const eng::ManualClock& clock) {
    // Integer division drops the milliseconds, giving the whole seconds that the notifier's fire
    // times are compared in.
    return clock.UtcNow().ToUnixMilliseconds() / 1000;
}

// The lucky-shot reminders the notifier holds.
std::vector<eng::sdk::DesktopNotifier::Entry> LuckyShotReminders(const eng::sdk::DesktopNotifier& notifier) {
    // Entries are picked by title alone and returned as copies, so other notifications the game
    // schedules do not disturb the counts.
    std::vector<eng::sdk::DesktopNotifier::Entry> found;
    for (const auto& entry : notifier.Entries())
        if (entry.title == "Lucky shot") found.push_back(entry);
    return found;
}

// The whole game's project on the lucky-shot scene under a manual clock: a free shot spent schedules
// the reminder for the moment it refills, HoursTimer hours on, which comes due then and not before; a
// golden shot spent schedules none.
TEST(LuckyShotReminder, ASpentFreeShotIsRemindedWhenItRefillsAndAGoldenOneIsNot) {
    // The process id keeps test processes running at the same time out of each other's folders; a
    // leftover folder under the same id is cleared before use.
    const fs::path folder = fs::temp_directory_path() / ("carrom_lucky_reminder_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        eng::EngineOptions options;
        options.backend = eng::Backend::Headless;
        options.dataDir = folder;
        options.seed = 3;
        options.hasSeed = true;
        eng::Engine engine(options);
        auto clock = std::make_shared<eng::ManualClock>();
        // The manual clock goes in before the project is installed and run, so that services
        // started there already read the time this test controls.
        engine.Service<eng::Clock>().SetSource(clock);
        ProjectInstaller& project = GameProject::Install(engine, fs::path(CARROM_SOURCE_DIR) / "assets" / "config");
        engine.Service<eng::ProjectContext>().Run();
        auto& container = engine.Service<eng::ProjectContext>().GetContainer();
        auto save = project.Configured().userSaveFile;
        auto notifier = container.Get<CarromNotificator>()->Notifier();
        auto info = container.Get<LuckyShotInfo>();
        // The wait is read from the game's own configuration, so the expectations below follow a
        // changed setting.
        const int hours = container.Get<LuckyShotConfig>()->HoursTimer();
        RegisterRoadScenes(engine);
        engine.Scenes().LoadSceneImmediate(luckyshot::LuckyShotScene::Name);
        engine.RunFrame(1.0 / 60);
        luckyshot::LuckyShotController* controller = nullptr;
        for (const auto& object : engine.Scenes().ActiveScene().RootObjects())
            if (auto* found = object->GetComponentInChildren<luckyshot::LuckyShotController>(true)) controller = found;
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(info->Status(), LuckyShotStatus::AvailableFree);
        ASSERT_TRUE(LuckyShotReminders(*notifier).empty());

        const int64_t spent = Seconds(*clock);
        // A null ring is a turn that hit nothing: even a miss spends the free shot and schedules
        // its reminder.
        controller->OnFinishTurn(nullptr);
        auto reminders = LuckyShotReminders(*notifier);
        ASSERT_EQ(reminders.size(), 1u);
        EXPECT_EQ(reminders[0].fireTime, spent + int64_t(hours) * 3600) << "when the free shot refills";
        EXPECT_EQ(info->Status(), LuckyShotStatus::NotAvailable);

        // Stops one minute short of the refill; the two-minute step further down then lands one
        // minute past it. With a 20-hour timer, the checks would fall at 19:59 and 20:01 after the
        // shot.
        clock->Advance(eng::TimeSpan::FromHours(hours) - eng::TimeSpan::FromMinutes(1));
        for (const auto& due : notifier->TakeDue(Seconds(*clock))) EXPECT_NE(due.title, "Lucky shot") << "not early";
        EXPECT_EQ(info->Status(), LuckyShotStatus::NotAvailable);
        clock->Advance(eng::TimeSpan::FromMinutes(2));
        bool reminded = false;
        // Other notifications may fall due at the same time, so one matching title among them is
        // enough.
        for (const auto& due : notifier->TakeDue(Seconds(*clock))) reminded |= due.title == "Lucky shot";
        EXPECT_TRUE(reminded) << "due once the shot is back";
        EXPECT_EQ(info->Status(), LuckyShotStatus::AvailableFree);

        // The golden shot is added while the free one is available again. The status staying
        // AvailableFree after the turn shows that the golden shot was spent and the free one kept.
        save->Data().premiumShotsAmount = 1;
        controller->OnFinishTurn(nullptr);
        EXPECT_EQ(LuckyShotReminders(*notifier).size(), 1u) << "a golden shot is not reminded";
        EXPECT_EQ(info->Status(), LuckyShotStatus::AvailableFree) << "the free shot is still there";
    }
    // The inner block has closed by now, so the engine and the save file are gone before their
    // folder is deleted.
    fs::remove_all(folder);
}

}  // namespace
}  // namespace carrom::testing
