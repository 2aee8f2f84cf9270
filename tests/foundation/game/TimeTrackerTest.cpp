/*
 * Checks how TimeTracker adds up playing time, folds it into the total and reports milestones. The
 * pump runs frames of 0.1 s, so a number of frames stands for an exact time. The tracker works on
 * the fixture's UserStats and writes through a save that only counts, while a recorder collects
 * the milestone events. Since the statistics belong to the fixture, they outlive a tracker and
 * carry its progress over to the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "foundation/game/TimeTracker.h"
#include "foundation/save/local/UserFileBase.h"
#include "tests/foundation/game/AnalyticsRecorder.h"

namespace carrom {
namespace {

using testing::AnalyticsRecorder;

// Stands for the player save: counts its writes.
class CountingSave final : public UserFileBase {
public:
    std::string FileName() const override { return "UserData"; }
    // Load and Reset do nothing, so the statistics change only through the tracker or the test.
    void Load() override {}
    void Save() override { ++saves; }
    void Reset() override {}
    int saves = 0;
};

struct TimeTrackerFixture : ::testing::Test {
    // A frame of 0.1 s, the longest frame the engine counts.
    TimeTrackerFixture() { pump.SetDelta(0.1); }

    TimeTracker& StartTracker() {
        auto& object = eng::SceneObject::Create("TimeTracker");
        return object.AddComponent<TimeTracker>(save, stats);
    }
    std::vector<std::string> Milestones() const {
        std::vector<std::string> names;
        for (auto& event : recorder->events) names.push_back(event.name);
        return names;
    }

    eng::Engine engine;
    eng::FramePump pump{engine};
    // Attached after the engine has been built, as members are initialised in the order of their
    // declaration.
    std::shared_ptr<AnalyticsRecorder> recorder = AnalyticsRecorder::Attach();
    std::shared_ptr<CountingSave> save = std::make_shared<CountingSave>();
    UserStats stats;
};

TEST_F(TimeTrackerFixture, ANewPlayerReachesFiveMinutesOnceAndTheTimeIsFoldedEveryFifteenSeconds) {
    auto& tracker = StartTracker();
    // 151 frames are 15.1 s, just past the first fold: about 15 s move to the total, the rest
    // stays untracked, and the save is written once.
    pump.Frames(151);
    EXPECT_NEAR(stats.totalPlaytime + stats.untrackedPlaytime, 15.1, 0.001);
    EXPECT_GE(stats.totalPlaytime, 15.0f) << "folded once past 15 s";
    EXPECT_LT(stats.untrackedPlaytime, 0.2f);
    EXPECT_EQ(save->saves, 1);

    // Five minutes are 3000 frames, of which 151 have run; five more allow for rounding in the
    // summed float time.
    pump.Frames(3000 - 151 + 5);
    ASSERT_EQ(Milestones(), std::vector<std::string>{"playtime5"});
    auto& event = recorder->events.front();
    EXPECT_EQ(event.values[0].first, "playtime");
    EXPECT_NEAR(std::get<float>(event.values[0].second), 300.0, 0.2);
    EXPECT_EQ(stats.trackedPlaytimeIndex, 5);
    // At most 300 / 15 = 20 folds and one milestone, so 21 writes.
    EXPECT_LE(save->saves, 300 / 15 + 1) << "one write per fold and one for the milestone";

    // The next start finds the milestone stored and does not send it again.
    tracker.GetObject().Destroy();
    // The tracker is destroyed and a frame passes before the next one starts, so that two never
    // count the same time.
    pump.Frame();
    StartTracker();
    pump.Frames(100);
    EXPECT_EQ(Milestones().size(), 1u);
}

TEST_F(TimeTrackerFixture, MissedMilestonesAreSentOnePerFrame) {
    // 31 minutes lie past the milestones at 10, 15, 20 and 30, and the stored index 5 rules out
    // the first one. Two frames send 10 and 15, the next two 20 and 30, and the last two nothing.
    stats.totalPlaytime = 31 * 60;
    stats.trackedPlaytimeIndex = 5;
    StartTracker();
    pump.Frames(2);
    EXPECT_EQ(stats.trackedPlaytimeIndex, 15);
    pump.Frames(4);
    EXPECT_EQ(Milestones(), (std::vector<std::string>{"playtime10", "playtime15", "playtime20", "playtime30"}));
    EXPECT_EQ(stats.trackedPlaytimeIndex, 30);
    // One write per milestone; six frames are only 0.6 s, too short for a fold.
    EXPECT_EQ(save->saves, 4);
}

TEST_F(TimeTrackerFixture, TimeAwayFromTheGameDoesNotCountAndQuittingKeepsWhatWasPlayed) {
    auto& tracker = StartTracker();
    pump.Frames(10);
    EXPECT_NEAR(stats.untrackedPlaytime, 1.0, 0.001);

    // Lost focus and an application pause are tried one after the other, since each has to stop
    // the count without the other.
    engine.ApplicationFocus(false);
    EXPECT_TRUE(tracker.IsPaused());
    pump.Frames(50);
    engine.ApplicationFocus(true);
    engine.ApplicationPause(true);
    EXPECT_TRUE(tracker.IsPaused());
    pump.Frames(50);
    engine.ApplicationPause(false);
    EXPECT_FALSE(tracker.IsPaused());
    engine.SimulateBackground(3600);
    // 1.0 s from before plus nine frames of 0.1 s make 1.9; neither the 100 paused frames nor the
    // hour in the background adds anything.
    pump.Frames(10);
    // The first frame after coming back has no length.
    EXPECT_NEAR(stats.untrackedPlaytime, 1.9, 0.001) << "only the frames in front of the player";
    EXPECT_EQ(save->saves, 0);

    // Quitting folds at once, although 1.9 s is far below the usual 15, and writes the save so
    // that the short session is kept.
    engine.ApplicationQuit();
    EXPECT_NEAR(stats.totalPlaytime, 1.9, 0.001);
    EXPECT_FLOAT_EQ(stats.untrackedPlaytime, 0);
    EXPECT_EQ(save->saves, 1);
}

}  // namespace
}  // namespace carrom
