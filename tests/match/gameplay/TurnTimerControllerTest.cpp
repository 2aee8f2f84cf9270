#include "match/gameplay/TurnTimerController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "tests/match/gameplay/GameplayFakes.h"

namespace carrom::testing {
namespace {

constexpr float Frame = 1.0f / 60.0f;

class TurnTimerTest : public ::testing::Test {
protected:
    TurnTimerTest() {
        timer = &eng::SceneObject::Create("TurnTimer").AddComponent<TurnTimerController>();
        timer->SetTimer(countdown);
        stops = timer->OnStop.Subscribe([this] { ++stopCount; });
        pump.Frames(3);
    }
    ~TurnTimerTest() override { stops.Dispose(); }

    eng::Engine engine;
    eng::FramePump pump{engine};
    std::shared_ptr<FakeTimerObject> countdown = std::make_shared<FakeTimerObject>();
    TurnTimerController* timer = nullptr;
    eng::Subscription stops;
    int stopCount = 0;
};

TEST_F(TurnTimerTest, EachTimeLevelAboveOneAddsASecond) {
    struct Case {
        float level;
        float seconds;
    } cases[] = {{1, 15}, {3, 17}};
    for (auto [level, seconds] : cases) {
        timer->Setup(level, {});
        EXPECT_FLOAT_EQ(countdown->setups.back(), seconds) << "level " << level;
        timer->Stop();
    }
}

TEST_F(TurnTimerTest, TheRunOutRaisesOnStopForEveryWaiter) {
    timer->Setup(1, {});
    eng::Task<> passedTurn = timer->WaitFinishAsync();
    pump.Seconds(14.9);
    EXPECT_EQ(stopCount, 0);
    EXPECT_FALSE(timer->IsFinish());

    pump.Seconds(0.2);
    EXPECT_TRUE(timer->IsFinish());
    EXPECT_EQ(stopCount, 2);
    EXPECT_TRUE(passedTurn.IsCompletedSuccessfully());
}

TEST_F(TurnTimerTest, StoppedOrCancelledCountdownsRaiseNothing) {
    timer->Setup(1, {});
    eng::Task<> waiter = timer->WaitFinishAsync();
    pump.Seconds(5);
    timer->Stop();
    pump.Frame();
    EXPECT_TRUE(waiter.IsCompletedSuccessfully());
    EXPECT_EQ(countdown->pauses, 1);
    // A wait begun after the stop has nothing left to run out.
    EXPECT_TRUE(timer->WaitFinishAsync().IsCompletedSuccessfully());

    eng::CancellationTokenSource gameplay;
    timer->Setup(1, gameplay.Token());
    gameplay.Cancel();
    pump.Seconds(20);
    EXPECT_EQ(stopCount, 0);
}

TEST_F(TurnTimerTest, TimeInTheBackgroundIsChargedToTheNextTurn) {
    timer->Setup(1, {});
    pump.Seconds(3);
    engine.SimulateBackground(5);
    pump.Frame();
    timer->Stop();

    timer->Setup(1, {});
    EXPECT_NEAR(countdown->setups.back(), 10, 2 * Frame);
    // Charged once only.
    timer->Stop();
    timer->Setup(1, {});
    EXPECT_NEAR(countdown->setups.back(), 15, Frame);
}

TEST_F(TurnTimerTest, AnAbsenceLongerThanATurnSpillsIntoTheTurnAfter) {
    engine.SimulateBackground(20);
    pump.Frame();

    timer->Setup(1, {});
    EXPECT_FLOAT_EQ(countdown->setups.back(), 0);
    pump.Frame();
    EXPECT_EQ(stopCount, 1);

    timer->Stop();
    timer->Setup(1, {});
    EXPECT_NEAR(countdown->setups.back(), 10, 2 * Frame);
}

// Frames of 300 ms (the engine counts at most 100 ms of each): turn after turn keeps its whole time.
TEST_F(TurnTimerTest, SlowFramesNeverShortenATurn) {
    for (int turn = 0; turn < 30; ++turn) {
        timer->Setup(1, {});
        EXPECT_FLOAT_EQ(countdown->setups.back(), 15) << "turn " << turn;
        pump.Frames(40, 0.3);
        timer->Stop();
    }
}

// A window left minimised on a desktop still runs its frames, which count the turn down: the next turn
// is not charged for them a second time. The return itself is a slow frame and charges nothing either.
TEST_F(TurnTimerTest, FramesRunInTheBackgroundAreNotChargedAgain) {
    timer->Setup(1, {});
    engine.ApplicationPause(true);
    pump.Seconds(4);
    engine.ApplicationPause(false);
    pump.Frames(1, 0.5);
    timer->Stop();
    timer->Setup(1, {});
    EXPECT_NEAR(countdown->setups.back(), 15, Frame);
}

// Held, a countdown stands still, and so does one that starts meanwhile; released, each goes on from
// where it stood. A countdown stopped while held stays stopped.
TEST_F(TurnTimerTest, AHeldCountdownStandsStillUntilReleased) {
    timer->Setup(1, {});
    pump.Seconds(5);
    timer->SetHeld(true);
    pump.Seconds(60);
    EXPECT_EQ(stopCount, 0);
    EXPECT_FALSE(timer->IsFinish());
    timer->SetHeld(false);
    pump.Seconds(9.9);
    EXPECT_EQ(stopCount, 0);
    pump.Seconds(0.2);
    EXPECT_EQ(stopCount, 1) << "the turn ran its 15 s, the held minute aside";

    timer->SetHeld(true);
    timer->Setup(1, {});
    pump.Seconds(30);
    EXPECT_EQ(stopCount, 1) << "a turn begun while held waits";
    timer->SetHeld(false);
    pump.Seconds(14.9);
    EXPECT_EQ(stopCount, 1);
    pump.Seconds(0.2);
    EXPECT_EQ(stopCount, 2);

    timer->Setup(1, {});
    timer->SetHeld(true);
    timer->Stop();
    const int resumes = countdown->resumes;
    timer->SetHeld(false);
    EXPECT_EQ(countdown->resumes, resumes) << "a stopped countdown is not set going again";
    pump.Seconds(20);
    EXPECT_EQ(stopCount, 2);
}

TEST_F(TurnTimerTest, FramesCountedByTheTimerAreNotCharged) {
    // However the setup falls within a frame, a turn without an absence keeps its whole time.
    for (int i = 0; i < 5; ++i) {
        pump.Seconds(1);
        timer->Setup(1, {});
        EXPECT_FLOAT_EQ(countdown->setups.back(), 15) << i;
        timer->Stop();
    }
}

}  // namespace
}  // namespace carrom::testing
