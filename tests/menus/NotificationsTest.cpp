/*
 * Checks that reminders survive a restart and are neither repeated nor lost, and that the draw for
 * the first move is balanced. The notifier tests write entries to a temporary folder and read them
 * back through a new instance. The daily reminder test fixes the clock and runs the set-up twice
 * over one save, with the stored id linking save and notifier.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Folders.h"
#include "engine/core/ManualClock.h"
#include "engine/sdk/notify/DesktopNotifier.h"
#include "foundation/game/DailyRewardSaveFile.h"
#include "menus/notifications/CarromNotificator.h"
#include "menus/road/VersusScenes.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

using eng::sdk::DesktopNotifier;

// Entries outlive the notifier, are taken once when due, and a repeating one moves on to its next time.
TEST(DesktopNotifier, EntriesAreKeptInTheFolderAndTakenOnceWhenDue) {
    TestDataFolder folder;
    {
        // The scope ends this notifier before the next one is built, so the file alone carries the
        // entries over. Ids count up from 1.
        DesktopNotifier notifier(folder.path);
        EXPECT_EQ(notifier.Schedule("Free coins", "waiting", 1000), 1);
        EXPECT_EQ(notifier.Schedule("Daily", "today", 2000, 86400), 2);
    }
    DesktopNotifier reread(folder.path);
    ASSERT_EQ(reread.Entries().size(), 2u);
    // One second before the first entry's time, so nothing is due yet.
    EXPECT_TRUE(reread.TakeDue(999).empty());
    auto due = reread.TakeDue(1500);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].title, "Free coins");
    EXPECT_TRUE(reread.TakeDue(1500).empty()) << "a one-shot entry is shown once";
    // The times 2000, 88400 and 174800 have all passed by 174805, yet the entry comes back once,
    // not three times.
    due = reread.TakeDue(2000 + 86400 * 2 + 5);
    ASSERT_EQ(due.size(), 1u);
    // A third instance reads the file, so the new time was saved by TakeDue itself. Index 1 also
    // shows that the taken one-shot entry keeps its place in the list.
    EXPECT_EQ(DesktopNotifier(folder.path).Entries()[1].fireTime, 2000 + 86400 * 3) << "the next day after now";
}

TEST(DesktopNotifier, ABrokenFileLosesTheRemindersNotTheGame) {
    TestDataFolder folder;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // notifier reads it.
    std::ofstream(folder.path / DesktopNotifier::FileName) << "{ not json";
    DesktopNotifier notifier(folder.path);
    EXPECT_TRUE(notifier.Entries().empty());
    EXPECT_EQ(notifier.Schedule("a", "b", 1), 1);
}

// The daily reminder is set up once in the life of the save, at the next local midnight, repeating.
TEST(CarromNotificator, TheDailyReminderIsScheduledOnceAtTheNextLocalMidnight) {
    TestDataFolder folder;
    eng::Engine engine(MenuScreen::Options(folder.path, eng::Backend::Headless));
    auto clock = std::make_shared<eng::ManualClock>();
    engine.Service<eng::Clock>().SetSource(clock);
    clock->SetUtcNow(eng::DateTime::FromCivil(2026, 3, 10, 21, 30, 0, 0, eng::DateTimeKind::Utc));
    clock->SetLocalOffset(eng::TimeSpan::FromMinutes(60));  // 22:30 local
    auto notifier = std::make_shared<DesktopNotifier>(engine.Service<eng::Folders>().FilesDir());
    // Each round loads a fresh save, as a new start would, while the notifier stays. The second
    // round must find the stored id and schedule nothing.
    for (int run = 0; run < 2; ++run) {
        auto save = std::make_shared<DailyRewardSaveFile>();
        save->Load();
        CarromNotificator(save, notifier).Initialize();
    }
    const auto entries = notifier->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].repeatSeconds, 86400);
    EXPECT_EQ(entries[0].fireTime,
              eng::DateTime::FromCivil(2026, 3, 10, 23, 0, 0, 0, eng::DateTimeKind::Utc).ToUnixMilliseconds() / 1000)
        << "local midnight is 23:00 UTC";
    DailyRewardSaveFile reread;
    reread.Load();
    EXPECT_EQ(reread.Data().notificationId, entries[0].id);
}

}  // namespace
}  // namespace carrom::testing

namespace carrom::testing {
namespace {

// Each past first move of the player lowers the next chance by a tenth; at a balance of 5 never.
TEST(PreGame, TheFirstMoveLeansAgainstWhoeverStartedBefore) {
    // The chance is 0.5 - 0.1 * diff and the draw must be strictly below it: diff 2 gives 0.3, so
    // 0.29 starts and 0.31 does not; diff -2 gives 0.7. At 5 the chance is 0, which even a draw of
    // 0 does not beat.
    struct Case {
        int diff;
        float random;
        bool playerStarts;
    } cases[] = {{0, 0.49f, true},  {0, 0.5f, false}, {2, 0.29f, true},
                 {2, 0.31f, false}, {5, 0.0f, false}, {-2, 0.69f, true}};
    for (const auto& c : cases)
        EXPECT_EQ(PreGameController::DrawPlayerTurn(c.diff, c.random), c.playerStarts) << c.diff << " " << c.random;
}

}  // namespace
}  // namespace carrom::testing
