#include "engine/sdk/notify/DesktopNotifier.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "engine/core/RegularFile.h"
#include "tests/support/HostileFiles.h"

namespace eng::sdk {
namespace {

namespace fs = std::filesystem;
using carrom::testing::Hostile;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Notifications : public carrom::testing::PlantingTest {
protected:
    int KeptAside() const {
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(_dir))
            if (entry.path().filename().string().starts_with(std::string(DesktopNotifier::FileName) + ".unreadable-"))
                ++kept;
        return kept;
    }
};

constexpr const char* OneEntry =
    R"({"entries":[{"id":1,"title":"Free coins","text":"waiting","fireTime":1000,"repeatSeconds":0,"shown":false}]})";

// Whatever stands at the file's name, the game starts without blocking or filling its memory, and the
// next reminder is written to a file of the notifier's own; what could not be read is kept aside.
TEST_F(Notifications, HostileFileNeitherStallsTheStartNorIsWrittenThrough) {
    for (Hostile kind : carrom::testing::EveryHostileFile()) {
        SCOPED_TRACE(carrom::testing::NameOf(kind));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        const fs::path victim = _dir / "elsewhere.json";
        std::ofstream(victim) << OneEntry;
        const fs::path file = _dir / DesktopNotifier::FileName;
        carrom::testing::Plant(kind, file, OneEntry, FileCap::Notifications, victim);

        DesktopNotifier notifier(_dir);
        // A link to a sound file of reminders is read like the file itself.
        EXPECT_EQ(notifier.Entries().size(), kind == Hostile::Symlink ? 1u : 0u);
        notifier.Schedule("Daily", "today", 2000);

        EXPECT_EQ(ReadAll(victim), OneEntry);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(KeptAside(), kind == Hostile::Symlink ? 0 : 1);
        EXPECT_EQ(DesktopNotifier(_dir).Entries().back().title, "Daily");
    }
}

// A repeating reminder stored at the earliest or latest time there is moves on without overflowing.
TEST_F(Notifications, RepeatingEntryAtTheEndsOfTimeMovesOnWithoutOverflow) {
    constexpr int64_t Min = std::numeric_limits<int64_t>::min();
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t fireTime;
        int64_t repeatSeconds;
        int64_t now;
    } cases[] = {{Min, 60, 1'700'000'000}, {Min, Max, 1'700'000'000}, {Min, 1, Max - 1}, {0, Max, Max - 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fireTime) + " every " + std::to_string(c.repeatSeconds));
        fs::remove_all(_dir / DesktopNotifier::FileName);
        std::ofstream(_dir / DesktopNotifier::FileName)
            << R"({"entries":[{"id":2147483647,"title":"t","text":"x","fireTime":)" << c.fireTime
            << R"(,"repeatSeconds":)" << c.repeatSeconds << R"(,"shown":false}]})";
        DesktopNotifier notifier(_dir);
        ASSERT_EQ(notifier.TakeDue(c.now).size(), 1u);
        EXPECT_GT(notifier.Entries()[0].fireTime, c.now);
        EXPECT_EQ(notifier.Schedule("next", "y", 5), 1) << "an id at the top of the range does not overflow into the next";
    }
}

}  // namespace
}  // namespace eng::sdk
