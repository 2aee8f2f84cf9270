/*
 * Checks that a saved deadline keeps its time through wall-clock changes, reboots and restarts.
 * DateTimeSave records a deadline twice, as wall-clock ticks and as milliseconds on the boot
 * clock, and the figures expected here fit one rule: the time left is the wall figure or the boot
 * figure less ten seconds, whichever is longer. Each test drives the clock of its own GameRun, so
 * the run has to exist before a deadline is set or read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/json/PlainJson.h"
#include "foundation/save/date/DateTimeSave.h"
#include "foundation/save/local/UserFile.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom {
namespace {

using eng::TimeSpan;
using testing::DataFolderTest;
using testing::GameRun;

const TimeSpan Hour = TimeSpan::FromHours(1);
// Taken off the boot figure, so that on an undisturbed clock the wall figure is the longer one and
// the time left comes out exact.
const TimeSpan Margin = TimeSpan::FromSeconds(10);

struct ChestsData {
    DateTimeSave unlock;
    template <class V>
    void Fields(V& v) {
        v("unlock", unlock);
    }
};

class Deadlines : public DataFolderTest {};

TEST_F(Deadlines, ANewRecordIsEmptyAndOver) {
    GameRun run(_dir);
    DateTimeSave deadline;
    EXPECT_EQ(eng::PlainJson::ToJson(deadline), R"({"_value":0,"_realSaveMark":0,"_realValue":0})");
    EXPECT_TRUE(deadline.IsEmpty());
    EXPECT_TRUE(deadline.IsOver());
    EXPECT_EQ(deadline.Value(), eng::DateTime::MinValue());
}

TEST_F(Deadlines, SetUpKeepsTheDeadlineOnBothClocksInUtcTicks) {
    GameRun run(_dir);
    DateTimeSave deadline;
    deadline.SetupFromNow(Hour);
    eng::DateTime expected = run.clock->UtcNow() + Hour;
    EXPECT_EQ(deadline.Value(), expected);
    EXPECT_EQ(deadline.Value().Kind(), eng::DateTimeKind::Utc);
    auto json = eng::PlainJson::ToDocument(deadline);
    // The two bits above the 62 bits of ticks hold the kind, and UTC is 1 there, hence 1 << 62.
    EXPECT_EQ(json["_value"].get<int64_t>(), static_cast<int64_t>(uint64_t{1} << 62 | uint64_t(expected.Ticks())));
    // The run's boot clock starts at 3,600,000 ms; the boot deadline below is that mark plus one
    // hour.
    EXPECT_EQ(json["_realSaveMark"].get<int64_t>(), 3'600'000);
    EXPECT_EQ(json["_realValue"].get<int64_t>(), 7'200'000);

    EXPECT_EQ(deadline.TimeRemainsFromNow(), Hour);
    EXPECT_FALSE(deadline.IsOver());
    run.clock->Advance(TimeSpan::FromMinutes(59));
    EXPECT_EQ(deadline.TimeRemainsFromNow(), TimeSpan::FromMinutes(1));
    // One tick beyond the hour, because a deadline with exactly zero left is not over yet.
    run.clock->Advance(TimeSpan::FromMinutes(1) + TimeSpan::FromTicks(1));
    EXPECT_TRUE(deadline.IsOver());
    EXPECT_LT(deadline.TimeRemainsFromNow(), TimeSpan::Zero());
}

TEST_F(Deadlines, MovingTheWallClockNeverShortensATimer) {
    GameRun run(_dir);
    DateTimeSave deadline;
    deadline.SetupFromNow(Hour);
    run.clock->MoveWallClock(TimeSpan::FromHours(2));
    // The wall clock says 1 h - 2 h = -1 h, the boot clock 1 h less 10 s, so 59 min 50 s wins.
    EXPECT_EQ(deadline.TimeRemainsFromNow(), Hour - Margin);
    EXPECT_FALSE(deadline.IsOver());
    run.clock->MoveWallClock(TimeSpan::FromHours(-3));
    EXPECT_EQ(deadline.TimeRemainsFromNow(), TimeSpan::FromHours(2)) << "moved back: the wall figure is longer";
}

TEST_F(Deadlines, AfterARebootTheBootDeadlineIsTakenFromTheWallClock) {
    GameRun run(_dir);
    DateTimeSave deadline;
    deadline.SetupFromNow(Hour);
    run.clock->Advance(TimeSpan::FromMinutes(20));
    run.clock->Reboot(5'000);
    // Keep this read ahead of the wall-clock move: it is the deadline's one use between the reboot
    // and the move, while the wall clock still gives the true 60 - 20 = 40 minutes.
    EXPECT_EQ(deadline.TimeRemainsFromNow(), TimeSpan::FromMinutes(40));
    // The boot clock now counts from the reboot: moving the wall clock after it still does not help.
    run.clock->MoveWallClock(TimeSpan::FromDays(1));
    EXPECT_EQ(deadline.TimeRemainsFromNow(), TimeSpan::FromMinutes(40) - Margin);
}

TEST_F(Deadlines, AZeroOffsetIsOverAsSoonAsTimePasses) {
    GameRun run(_dir);
    DateTimeSave deadline;
    deadline.SetupFromNow(TimeSpan::Zero());
    EXPECT_FALSE(deadline.IsOver());
    run.clock->Advance(TimeSpan::FromTicks(1));
    EXPECT_TRUE(deadline.IsOver());
    deadline.SetupFromNow(-Hour);
    EXPECT_EQ(deadline.TimeRemainsFromNow(), -Hour);
}

TEST_F(Deadlines, ASavedDeadlineSurvivesAClockChangeAndARebootBetweenRuns) {
    {
        GameRun run(_dir);
        UserFile<ChestsData> chests;
        chests.Data().unlock.SetupFromNow(TimeSpan::FromHours(3));
        chests.Save();
    }
    // The new run's clock starts at the same instant as the first one's, so one hour of advance
    // leaves 3 h - 1 h = 2 h.
    GameRun next(_dir);
    // Closed for an hour, rebooted, then the player sets the wall clock a day ahead.
    next.clock->Advance(Hour);
    next.clock->Reboot(60'000);
    UserFile<ChestsData> chests;
    chests.Load();
    EXPECT_EQ(chests.Data().unlock.TimeRemainsFromNow(), TimeSpan::FromHours(2));
    next.clock->MoveWallClock(TimeSpan::FromDays(1));
    EXPECT_EQ(chests.Data().unlock.TimeRemainsFromNow(), TimeSpan::FromHours(2) - Margin);
    EXPECT_FALSE(chests.Data().unlock.IsOver());
}

TEST_F(Deadlines, MillisecondsRoundHalfToEvenAndDamagedFieldsStayInRange) {
    struct Case {
        int64_t ticks, ms;
    } cases[] = {{15'000, 2}, {25'000, 2}, {14'999, 1}, {-15'000, -2}, {-25'000, -2}, {5'001, 1}, {-5'001, -1}};
    // A millisecond is 10,000 ticks: 15,000 is 1.5 and goes to the even 2, 25,000 is 2.5 and goes
    // to 2 as well, while 5,001 is just past the half and goes to 1.
    for (auto [ticks, ms] : cases) EXPECT_EQ(DateTimeSave::RoundToMilliseconds(TimeSpan(ticks)), ms) << ticks;

    GameRun run(_dir);
    DateTimeSave damaged;
    eng::PlainJson::FromJsonOverwrite(
        damaged, R"({"_value":9223372036854775807,"_realSaveMark":0,"_realValue":-9223372036854775807})");
    // The ticks left after removing the kind bits lie beyond the last valid date and are held to
    // it. The boot value, far in the past, must neither overflow when turned into ticks nor end
    // the timer.
    EXPECT_EQ(damaged.Value(), eng::DateTime::MaxValue());
    EXPECT_FALSE(damaged.IsOver());
}

}  // namespace
}  // namespace carrom
