/*
 * Checks what a coroutine sees when it waits on a tween: a normal end, a kill, a cancelled token,
 * a destroyed object and the end of the engine. The pump advances the engine in fixed frames, the
 * tween's callbacks and the waiting coroutine write to one shared journal, and its order shows who
 * ran first. Waits that end leave a completed or cancelled task, while dropped waits leave the
 * task unfinished and destroy the coroutine frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tweens.h"

namespace {

using eng::Ease;
using eng::Tweens;

// A power of two is exact in binary, so 64 of these frames add up to one second without rounding
// error.
constexpr double kFrame = 1.0 / 64;

class AwaitTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::FramePump pump{engine, kFrame};
    std::vector<std::string> journal;
    float value = 0;

    // Adding a half rounds to the nearest whole frame, so 0.25 s gives 16 frames even if the
    // division lands slightly below.
    void Seconds(double seconds) { pump.Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    // Linear easing from 0 to 1 makes the value equal to the elapsed share: a quarter second into
    // a one-second fade it is 0.25. A plain kill journals "kill" alone, a natural end "complete"
    // and then "kill".
    eng::Tween Fade(float duration = 1) {
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this] { journal.push_back("complete"); })
            .OnKill([this] { journal.push_back("kill"); });
    }

    eng::Task<> AwaitAsync(eng::Tween tween) {
        co_await tween;
        journal.push_back("resumed");
    }
    // The exception is journaled and thrown on, because the task ends as cancelled only if it
    // leaves the coroutine. Swallowing it here would make the task look successful.
    eng::Task<> AwaitWithTokenAsync(eng::Tween tween, eng::CancellationToken token) {
        try {
            co_await tween.AwaitAsync(token);
            journal.push_back("resumed");
        } catch (const eng::OperationCanceledException&) {
            journal.push_back("canceled");
            throw;
        }
    }
};

TEST_F(AwaitTest, AwaitResumesWhenTheTweenCompletes) {
    auto task = AwaitAsync(Fade());
    Seconds(0.5);
    EXPECT_FALSE(task.IsCompleted());
    Seconds(0.5);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(journal, (std::vector<std::string>{"complete", "kill", "resumed"}));
    EXPECT_EQ(value, 1.0f) << "the end value is in place when the waiter resumes";

    auto done = AwaitAsync(eng::Tween());
    EXPECT_TRUE(done.IsCompletedSuccessfully()) << "an empty tween is no wait";
}

TEST_F(AwaitTest, AwaitResumesInsideTheKillCall) {
    auto tween = Fade();
    auto task = AwaitAsync(tween);
    Seconds(0.25);
    tween.Kill();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(journal, (std::vector<std::string>{"kill", "resumed"}));
    EXPECT_FLOAT_EQ(value, 0.25f);

    // The handle still refers to the killed tween, so this wait finds it ended and adds a second
    // "resumed" without any frame being pumped.
    auto again = AwaitAsync(tween);
    EXPECT_TRUE(again.IsCompletedSuccessfully()) << "an ended tween resumes at once";
}

TEST_F(AwaitTest, AwaitingASequenceAndANestedTween) {
    auto step = Fade(0.5f);
    auto sequence = Tweens::CreateSequence();
    sequence.Append(step).AppendInterval(0.5f);
    // Both waits start before the first frame. The step fills the first half second and the
    // interval the second half, so the two tasks finish 32 frames apart.
    auto stepDone = AwaitAsync(step);
    auto allDone = AwaitAsync(sequence);
    Seconds(0.5);
    EXPECT_TRUE(stepDone.IsCompleted()) << "a nested tween is awaited up to its own end";
    EXPECT_FALSE(allDone.IsCompleted());
    Seconds(0.5);
    EXPECT_TRUE(allDone.IsCompleted());
}

TEST_F(AwaitTest, TokenAwaitEndsNormallyWhenTheTweenEnds) {
    eng::CancellationTokenSource source;
    auto task = AwaitWithTokenAsync(Fade(), source.Token());
    Seconds(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    source.Cancel();  // too late to matter
    EXPECT_EQ(journal, (std::vector<std::string>{"complete", "kill", "resumed"}));
}

TEST_F(AwaitTest, CancellingTheTokenKillsTheTweenWhereItIsAndRaises) {
    eng::CancellationTokenSource source;
    auto tween = Fade();
    auto task = AwaitWithTokenAsync(tween, source.Token());
    Seconds(0.25);
    source.Cancel();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(journal, (std::vector<std::string>{"kill", "canceled"}));
    // A further second is pumped so that a tween still running would reach 1 and show up in the
    // value check.
    Seconds(1);
    EXPECT_FLOAT_EQ(value, 0.25f) << "stopped where it stood, not completed";
    EXPECT_THROW(task.GetResult(), eng::OperationCanceledException);
}

TEST_F(AwaitTest, AlreadyCancelledTokenKillsAtOnce) {
    auto tween = Fade();
    // The tween is awaited directly, without the journaling helper, so the journal holds just the
    // tween's own "kill".
    auto task = tween.AwaitAsync(eng::CancellationToken::Canceled());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(journal, (std::vector<std::string>{"kill"}));
}

TEST_F(AwaitTest, CancellingTheWaitForANestedTweenLeavesTheSequenceRunning) {
    eng::CancellationTokenSource source;
    auto step = Fade();
    auto sequence = Tweens::CreateSequence();
    sequence.Append(step);
    auto task = AwaitWithTokenAsync(step, source.Token());
    Seconds(0.25);
    source.Cancel();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(sequence.IsActive());
    // With the 0.25 s already played this completes the one-second step, which proves that the
    // sequence went on driving it after its waiter was cancelled.
    Seconds(0.75);
    EXPECT_EQ(value, 1.0f);
}

// Sets a flag when the coroutine frame that holds it is destroyed.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

TEST_F(AwaitTest, WaitOnATweenThatDiesWithItsObjectIsDropped) {
    auto& view = eng::SceneObject::Create("view");
    bool frameGone = false;
    auto waiter = [&](eng::Tween tween) -> eng::Task<> {
        FrameGuard guard{&frameGone};
        co_await tween;
        journal.push_back("resumed");
    };
    // The link ties the tween to the view. The journal stays empty at the end, so neither OnKill
    // nor the code after co_await ran.
    auto task = waiter(Fade().SetLink(view));
    Seconds(0.25);
    view.Destroy();
    pump.Frames(2);
    EXPECT_TRUE(frameGone) << "the waiting coroutine was destroyed";
    EXPECT_FALSE(task.IsCompleted()) << "and never resumed";
    EXPECT_TRUE(journal.empty());
}

TEST(AwaitLifetime, WaitsStillPendingWhenTheEngineEndsAreDropped) {
    bool frameGone = false;
    std::vector<std::string> journal;
    // The task is declared outside the block so that it outlives the engine and can still be asked
    // for its state. The guard keeps its own pointer to frameGone, so its destructor does not need
    // the lambda, which is destroyed before the engine.
    eng::Task<> task;
    {
        eng::Engine engine;
        eng::FramePump pump(engine);
        float v = 0;
        auto waiter = [&](eng::Tween tween) -> eng::Task<> {
            FrameGuard guard{&frameGone};
            co_await tween;
            journal.push_back("resumed");
        };
        task = waiter(Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 5));
        pump.Frames(3);
    }
    EXPECT_TRUE(frameGone);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(journal.empty());
}

}  // namespace
