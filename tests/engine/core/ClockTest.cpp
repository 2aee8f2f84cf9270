/*
 * Checks the system clock against the operating system, the manual clock against worked times, and
 * the way an engine picks between them. Calls on Clock go to the source of the current engine, so
 * a replaced source lasts only as long as that engine. The time zone belongs to the whole process,
 * so the test that changes it does so through a guard that restores it on the way out, even after
 * a failed assertion.
 */
#include <gtest/gtest.h>

#include <time.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SystemClock.h"

namespace {

using eng::DateTime;
using eng::DateTimeKind;
using eng::TimeSpan;

// Sets a time zone for one test and puts the old one back.
class ZoneGuard {
public:
    // The old value is copied before setenv, which may invalidate the pointer from getenv. Whether
    // the variable existed is kept apart from its text, since a variable set to nothing is not the
    // same as an unset one.
    explicit ZoneGuard(const char* zone) {
        if (const char* old = std::getenv("TZ")) _old = old;
        _had = std::getenv("TZ") != nullptr;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // tzset runs again after the variable is put back, because the C library keeps the zone it
    // last read.
    ~ZoneGuard() {
        if (_had)
            ::setenv("TZ", _old.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::string _old;
    bool _had = false;
};

TEST(SystemClock, BootClockNeverGoesBackAndMatchesBootTime) {
    eng::SystemClock clock;
    int64_t first = clock.MillisecondsSinceBoot();
    int64_t second = clock.MillisecondsSinceBoot();
    EXPECT_GT(first, 0);
    EXPECT_GE(second, first);
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    // CLOCK_BOOTTIME also counts time spent suspended, unlike CLOCK_MONOTONIC. 50 ms leaves room
    // for the gap between the two readings.
    EXPECT_NEAR(static_cast<double>(boot.tv_sec * 1000 + boot.tv_nsec / 1'000'000), static_cast<double>(second), 50);
}

TEST(SystemClock, UtcNowMatchesTheSystemWallClock) {
    eng::SystemClock clock;
    DateTime now = clock.UtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    // std::time drops the fraction of a second, so the two may differ by almost 1000 ms even when
    // read together.
    EXPECT_NEAR(static_cast<double>(now.ToUnixMilliseconds()), static_cast<double>(std::time(nullptr)) * 1000, 2000);
}

TEST(SystemClock, ConvertsThroughTheLocalZone) {
    // A rule written out in full needs no zone database on the machine: UTC+1 in winter and UTC+2
    // in summer, changing on the last Sundays of March and October.
    ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
    eng::SystemClock clock;
    DateTime winter = DateTime::FromCivil(2024, 1, 15, 23, 30, 0, 250, DateTimeKind::Utc);
    DateTime summer = DateTime::FromCivil(2024, 7, 15, 23, 30, 0, 0, DateTimeKind::Utc);

    // 23:30 UTC lies just before midnight, so the offset also has to carry into the next day:
    // 00:30 in winter, 01:30 in summer. The 250 ms must survive the conversion.
    DateTime winterLocal = clock.ToLocal(winter);
    EXPECT_EQ(winterLocal.Kind(), DateTimeKind::Local);
    EXPECT_EQ(winterLocal, DateTime::FromCivil(2024, 1, 16, 0, 30, 0, 250));
    EXPECT_EQ(clock.ToLocal(summer), DateTime::FromCivil(2024, 7, 16, 1, 30));
    EXPECT_EQ(clock.ToUtc(winterLocal), winter);
    EXPECT_EQ(clock.ToUtc(winterLocal).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(clock.ToUtc(clock.ToLocal(summer)), summer);
    EXPECT_EQ(clock.ToLocal(winterLocal), winterLocal) << "already local";

    DateTime today = clock.LocalToday();
    EXPECT_EQ(today.TimeOfDay(), TimeSpan::Zero());
    EXPECT_EQ(today.Kind(), DateTimeKind::Local);
}

TEST(ManualClock, WallAndBootClocksMoveAsTold) {
    // Starts at 22:00 UTC with an offset of three hours, so local time is 01:00 on the next day,
    // and with 5000 ms since boot.
    eng::ManualClock clock(DateTime::FromCivil(2024, 3, 1, 22, 0, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(3),
                           5000);
    EXPECT_EQ(clock.LocalNow(), DateTime::FromCivil(2024, 3, 2, 1, 0));
    EXPECT_EQ(clock.LocalToday(), DateTime::FromCivil(2024, 3, 2));
    // Advance moves both clocks: 5000 + 2000 ms since boot, and two seconds of wall time that show
    // up in the UTC check below.
    clock.Advance(TimeSpan::FromSeconds(2));
    EXPECT_EQ(clock.MillisecondsSinceBoot(), 7000);
    clock.MoveWallClock(TimeSpan::FromHours(1));
    EXPECT_EQ(clock.MillisecondsSinceBoot(), 7000);
    EXPECT_EQ(clock.UtcNow(), DateTime::FromCivil(2024, 3, 1, 23, 0, 2));
    clock.Reboot();
    EXPECT_EQ(clock.MillisecondsSinceBoot(), 0);
}

TEST(Clock, EachEngineHasItsOwnReplaceableSource) {
    // The test keeps its own reference, so it can still compare with this clock after the first
    // engine is gone.
    auto manual = std::make_shared<eng::ManualClock>();
    {
        eng::Engine engine;
        engine.Service<eng::Clock>().SetSource(manual);
        EXPECT_EQ(eng::Clock::UtcNow(), manual->UtcNow());
        EXPECT_EQ(eng::Clock::MillisecondsSinceBoot(), manual->MillisecondsSinceBoot());
    }
    eng::Engine next;
    EXPECT_NE(eng::Clock::UtcNow(), manual->UtcNow()) << "a new engine starts on the system clock";
    EXPECT_NE(dynamic_cast<eng::SystemClock*>(&eng::Clock::Current()), nullptr);
}

}  // namespace
