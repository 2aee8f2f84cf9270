/*
 * Checks how a recording is played back on a whole board: its pace, its end, cancellation, the
 * order of effects within one frame, and the slide sound. Each test fills a recording by hand,
 * gives it to WaitPlay and drives the engine through the board's pump. The replay ends in two
 * stages: IsPlaying turns false after the last frame, and the returned task completes only after a
 * tail, unless it is cancelled or the recording is empty. Counting fixed steps tells a test which
 * frame should be on show.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Component.h"
#include "engine/tasks/CancellationToken.h"
#include "match/table/PhysicsFramePlayer.h"
#include "tests/match/table/TableTestKit.h"

namespace {

using namespace table_test;
using carrom::FrameData;
using carrom::PhysicsFramesData;
using carrom::PuckPhysicsData;

// Runs for as long as the board does, so a test sets `steps` to 0 just before the replay it wants
// to measure.
class FixedStepCounter final : public eng::Component {
public:
    int steps = 0;

protected:
    void OnFixedUpdate() override { ++steps; }
};

// A recording of `count` frames in which White1 stands at x = the frame's index.
PhysicsFramesData Walk(int count) {
    PhysicsFramesData data;
    for (int i = 0; i < count; ++i) {
        FrameData frame;
        // Because x is the index, White1 stands at n - 1 once n frames have been shown. The last
        // argument is the squared speed, which stays 0 here.
        frame.pucks.emplace_back("White1", static_cast<float>(i), 1.0f, 0.0f);
        data.frames.push_back(std::move(frame));
    }
    return data;
}

struct ReplayBoard : Board {
    ReplayBoard() {
        // Made before the set-up's frame, so that it has started when the replay does.
        counter = &eng::SceneObject::Create("Counter").AddComponent<FixedStepCounter>();
        Setup(Arrangement("Two", {{"White1", PuckType::White, 0, 0}, {"Black1", PuckType::Black, 1, 0}}));
        Table().InitializePockets();
    }
    carrom::PhysicsFramePlayer& Player() { return *parts.player; }
    // Reads the view's transform, not the physics body.
    float WhiteX() { return Piece("White1").GetTransform().Position().x; }

    FixedStepCounter* counter = nullptr;
};

TEST(ShotReplay, ShowsOneRecordedFramePerFixedStepAndEndsHalfASecondAfterTheLast) {
    ReplayBoard board;  // frames at 60 Hz, fixed steps at 50 Hz
    const int frames = 30;
    board.counter->steps = 0;
    auto task = board.Player().WaitPlay(Walk(frames), {});

    bool sawFrameWithoutStep = false;
    // The loop ends at step 31: steps 1 to 30 each show a frame, and step 31 finds none left. At
    // 60 rendered frames to 50 steps, roughly every sixth pass carries no step, and no pass
    // carries two.
    while (board.counter->steps <= frames) {
        int before = board.counter->steps;
        board.pump.Frame();
        sawFrameWithoutStep |= board.counter->steps == before;
        int shown = std::min(board.counter->steps, frames);
        // The index counts frames already shown, so it is 30 after step 30 and drops to 0 on the
        // step that ends the replay.
        EXPECT_EQ(board.Player().FrameIndex(), board.counter->steps > frames ? 0 : shown);
        // Before the first step nothing has been shown, so there is no position to check. After
        // step 7, for example, White1 must be at x = 6.
        if (shown > 0 && board.counter->steps <= frames) {
            EXPECT_FLOAT_EQ(board.WhiteX(), static_cast<float>(shown - 1));
        }
        EXPECT_FALSE(task.IsCompleted());
    }
    EXPECT_TRUE(sawFrameWithoutStep) << "some rendered frames carry no fixed step";
    EXPECT_FALSE(board.Player().IsPlaying()) << "the step after the last frame ends the replay";
    // 0.45 s stays inside the tail and the further 0.1 s makes 0.55 s, so the two checks enclose
    // the half second from both sides.
    board.pump.Seconds(0.45);
    EXPECT_FALSE(task.IsCompleted()) << "the tail of half a second";
    board.pump.Seconds(0.1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST(ShotReplay, EmptyRecordingEndsAtOnceAndCancellationEndsItQuietly) {
    ReplayBoard board;
    // No frame is pumped between the call and the check, so the task must already be complete when
    // WaitPlay returns.
    EXPECT_TRUE(board.Player().WaitPlay({}, {}).IsCompletedSuccessfully());
    EXPECT_FALSE(board.Player().IsPlaying());

    // Cancelled during the frames: done at once, and no later frame is shown.
    eng::CancellationTokenSource during;
    auto cut = board.Player().WaitPlay(Walk(20), during.Token());
    // Six rendered frames last 0.1 s, about five fixed steps, so the cut falls well inside the 20
    // recorded frames.
    board.pump.Frames(6);
    int shown = board.Player().FrameIndex();
    during.Cancel();
    EXPECT_TRUE(cut.IsCompletedSuccessfully());
    board.pump.Frames(10);
    // Cancelling leaves the index and the pieces where they were; neither is reset.
    EXPECT_EQ(board.Player().FrameIndex(), shown);
    EXPECT_FLOAT_EQ(board.WhiteX(), static_cast<float>(shown - 1));

    // The next replay starts from its own first frame.
    board.counter->steps = 0;
    auto next = board.Player().WaitPlay(Walk(3), {});
    // Stops on the first fixed step, when frame 0 is on show. White1 was left further along by the
    // cut replay, so x = 0 proves a fresh start.
    board.pump.Until([&] { return board.counter->steps >= 1; });
    EXPECT_FLOAT_EQ(board.WhiteX(), 0.0f);

    // Cancelled during the tail: done at once, without an error.
    board.pump.Until([&] { return !board.Player().IsPlaying(); });
    ASSERT_FALSE(next.IsCompleted());
    eng::CancellationTokenSource tail;
    // Starts while `next` is still in its tail. Each task has its own end: cancelling this token
    // completes `late`, and `next` finishes by itself.
    auto late = board.Player().WaitPlay(Walk(1), tail.Token());
    board.pump.Until([&] { return !board.Player().IsPlaying(); });
    tail.Cancel();
    EXPECT_TRUE(late.IsCompletedSuccessfully());
    board.pump.Until([&] { return next.IsCompleted(); });
}

TEST(ShotReplay, FrameMovesViewsThenPlaysItsSoundsThenReportsItsCaptures) {
    ReplayBoard board;
    std::vector<std::string> order;
    // Each entry notes the piece's x and the number of sounds played at the moment of the report,
    // so one string proves that moving and sounds came before it.
    auto subscription = board.Player().OnHitEvent.Subscribe([&](carrom::PuckView& view) {
        order.push_back(view.GetObject().Name() + " at " + std::to_string(static_cast<int>(board.WhiteX())) +
                        " after " + std::to_string(board.soundLog->played.size()) + " sounds");
    });
    PhysicsFramesData data;
    FrameData frame;
    frame.pucks.emplace_back("White1", 2.0f, 0.0f, 0.0f);
    frame.pucks.emplace_back("Nobody", 0.0f, 0.0f, 0.0f);  // unknown ids are skipped
    // The kit's sound bank makes a clip for any name it is asked for, so `unknown` has to be
    // dropped before it gets that far.
    frame.audioEvents = {"hit_wall", "unknown", "hit_piece"};
    frame.hitEvents = {carrom::PuckEventData("White1"), carrom::PuckEventData("Ghost"), carrom::PuckEventData("Black1"),
                       carrom::PuckEventData("StrikerView")};
    data.frames.push_back(frame);

    // Both strikers are named StrikerView, and the side whose turn it is decides which one the
    // recorded id means.
    board.gameModel->current = carrom::PlayerType::Opponent;
    auto task = board.Player().WaitPlay(data, {});
    board.pump.Until([&] { return !board.Player().IsPlaying(); });

    // The recorded sounds, then the falls that the two captures start.
    ASSERT_EQ(board.soundLog->played.size(), 5u);
    EXPECT_EQ(board.soundLog->played[0], "hit_wall");
    EXPECT_EQ(board.soundLog->played[1], "hit_piece");
    // Ghost matches no view and gives no entry. All three entries count two sounds, so no fall has
    // sounded yet when the last capture is reported.
    EXPECT_EQ(order, (std::vector<std::string>{"White1 at 2 after 2 sounds", "Black1 at 2 after 2 sounds",
                                               "StrikerView at 2 after 2 sounds"}));
    ASSERT_EQ(board.gameModel->pocketPucks.size(), 3u) << "the table collects what the replay reports";
    EXPECT_EQ(board.gameModel->pocketPucks[0], &board.Piece("White1"));
    EXPECT_EQ(board.gameModel->pocketPucks[2], board.opponentStriker) << "the striker of the side that shot";
    // The handler holds `order` by reference, and that local is destroyed before the board, so the
    // handler is removed first.
    subscription.Dispose();
    board.pump.Until([&] { return task.IsCompleted(); });
}

TEST(ShotReplay, SlideSoundStartsOnceWhileAPieceIsFastAndStopsWhenItSlows) {
    ReplayBoard board;
    PhysicsFramesData data;
    // The speed rises, falls to 0 and rises again in the last frame: two starts with one stop
    // between them. The fast frames in the middle must not start the sound again.
    for (float sqrVelocity : {0.05f, 0.5f, 2.0f, 0.3f, 0.1f, 0.0f, 0.2f}) {
        FrameData frame;
        frame.pucks.emplace_back("White1", 0.0f, 0.0f, sqrVelocity);
        data.frames.push_back(frame);
    }
    auto task = board.Player().WaitPlay(data, {});
    board.pump.Until([&] { return !board.Player().IsPlaying(); });
    EXPECT_EQ(board.soundLog->played, (std::vector<std::string>{"slide", "slide"}));
    // The second slide, begun by the closing 0.2, has not been stopped at the moment the frames
    // run out.
    EXPECT_EQ(board.soundLog->stopped, (std::vector<std::string>{"slide"}));
    board.pump.Until([&] { return task.IsCompleted(); });
}

}  // namespace
