/*
 * Checks what the table does with pieces around a shot: finding free spots for returned ones,
 * animating returns, wins and captures, and nudging overlapping ones apart. Every test builds its
 * own board from a small arrangement, so no state passes from one to the next. Searches and
 * animations are tasks that advance while the board's pump runs frames, so a test starts one,
 * pumps, and then looks at views, bodies, sounds or the log. The overlap fix is an ordinary call
 * and needs no pumping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/LogCapture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/CancellationToken.h"
#include "match/table/FreePuckPositionController.h"
#include "match/table/PhysicsFramePlayer.h"
#include "match/table/PuckIntersectionPrevent.h"
#include "match/table/PucksAnimator.h"
#include "tests/match/table/TableTestKit.h"

namespace {

using namespace table_test;
using carrom::PuckView;

// Compares each axis on its own and does not stop the test. A failure is reported at these lines,
// so `what` is what tells the calls apart.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// The place of the view, not of its physics body; tests that care about both compare the two.
Vec2 At(PuckView& view) {
    return view.GetTransform().Position().XY();
}

struct SpotBoard : Board {
    carrom::FreePuckPositionController& Spots() { return *parts.freePositions; }

    // Runs Setup before each search, then pumps frames until the task is done. One board can
    // therefore be searched several times in a row, with each search starting from the centre
    // again.
    std::vector<Vec2> Search(int count) {
        Spots().Setup();
        auto task = Spots().GetFreePositions(count, {});
        pump.Until([&] { return task.IsCompleted(); });
        return task.GetResult();
    }
};

TEST(ReturnedPieces, GoToTheFreeSpotsNearestTheCentre) {
    SpotBoard board;
    board.Setup(Arrangement("One", {{"White1", PuckType::White, 2, 2}}));
    // Two circles of the free spot radius just touch when their centres are two radii apart.
    const float spacing = 2 * board.config.freeSpotRadius;

    ExpectNear(board.Search(1).at(0), {0, 0}, "the centre when it is free");

    auto two = board.Search(2);
    ASSERT_EQ(two.size(), 2u);
    ExpectNear(two[0], {0, 0}, "first the centre");
    // The centre's placeholder now holds it; the nearest candidate touches it.
    EXPECT_NEAR(two[1].Magnitude(), spacing, 1e-4f);
    // With equal x and y, the distance checked above fixes the spot up to its sign: each
    // coordinate is spacing / √2, about 0.71 of the spacing.
    EXPECT_NEAR(two[1].x, two[1].y, 1e-4f) << "on the line the centre spot drew";

    // The task is examined without pumping, so a request for zero spots has to be complete when
    // the call returns.
    auto none = board.Spots().GetFreePositions(0, {});
    EXPECT_TRUE(none.IsCompletedSuccessfully()) << "no placeholder, no frame";
    EXPECT_TRUE(none.GetResult().empty());

    // A shape over the whole board leaves nothing free: every piece then goes to the centre.
    auto& cover = eng::SceneObject::Create("Cover");
    // The pockets' centres, at 3.3 on both axes, lie about 4.67 from the middle, well within 6.
    cover.AddComponent<eng::CircleCollider2D>(6.0f);
    for (Vec2 spot : board.Search(3)) ExpectNear(spot, {0, 0}, "occupied centre");
}

TEST(ReturnedPieces, SearchCancelledOnTheWayGivesNoSpots) {
    SpotBoard board;
    board.Setup(Arrangement("One", {{"White1", PuckType::White, 2, 2}}));
    eng::CancellationTokenSource cts;
    board.Spots().Setup();
    auto task = board.Spots().GetFreePositions(3, cts.Token());
    // One frame gets the search for three spots under way, so the cancel arrives in the middle of
    // it.
    board.pump.Frame();
    cts.Cancel();
    board.pump.Until([&] { return task.IsCompleted(); });
    // A cancelled search still yields a result: an empty list, not the spots found so far.
    EXPECT_TRUE(task.GetResult().empty());
    EXPECT_EQ(board.world.OverlapCircle({0, 0}, 0.1f, {}, std::span<eng::Collider2D*>()), 0)
        << "the placeholders are gone";
}

TEST(ReturnedPieces, KthReturnedPieceTakesTheKthSpotAndComesBackInPlay) {
    SpotBoard board;
    board.Setup(Arrangement("Three", {{"White1", PuckType::White, 3.2f, 3.2f},
                                      {"Black1", PuckType::Black, -3.2f, 3.2f},
                                      {"White2", PuckType::White, 2, 2}}));
    auto& white = board.Piece("White1");
    auto& black = board.Piece("Black1");
    // Puts both pieces into the state a capture leaves behind, taken out of play and shrunk to
    // 0.8, so that the checks below show the return undoing it.
    for (PuckView* view : {&white, &black}) {
        view->ApplyHit(board.config.hitLayer);
        view->GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
    }
    board.gameModel->player.forReturn = {&white};
    board.gameModel->opponent.forReturn = {&black};

    // The player's list is served before the opponent's: white takes the first spot, the centre,
    // and black the second, one spacing away.
    auto task = board.parts.pucksAnimator->AnimateReturn(*board.gameModel, {});
    board.pump.Until([&] { return task.IsCompleted(); });
    ASSERT_TRUE(task.IsCompletedSuccessfully());

    ExpectNear(At(white), {0, 0}, "the player's piece first");
    EXPECT_NEAR(At(black).Magnitude(), 2 * board.config.freeSpotRadius, 1e-4f);
    for (PuckView* view : {&white, &black}) {
        EXPECT_TRUE(view->IsActive());
        EXPECT_EQ(view->GetTransform().LocalScale(), eng::Vec3::One());
        // The body has to move with the view, or the next shot would start from a place the player
        // does not see.
        ExpectNear(board.Body(*view).Position(), At(*view), "the body comes along");
    }

    board.gameModel->player.forReturn.clear();
    board.gameModel->opponent.forReturn.clear();
    // With both lists empty the task is already complete on return; no frame is pumped here.
    EXPECT_TRUE(board.parts.pucksAnimator->AnimateReturn(*board.gameModel, {}).IsCompletedSuccessfully());
}

TEST(ReturnedPieces, WonPiecesFlyToTheirSidesAvatarAndFade) {
    SpotBoard board;
    board.Setup(Arrangement("Two", {{"White1", PuckType::White, 1, 1}, {"Black1", PuckType::Black, -1, 1}}));
    auto& white = board.Piece("White1");
    board.gameModel->player.avatar = {-2, -5, 0};
    board.gameModel->player.forApply = {&white};

    auto task = board.parts.pucksAnimator->AnimateApply(board.gameModel->Players(), {});
    // Half a second is enough for the whole flight and fade, which the next line requires to be
    // finished.
    board.pump.Seconds(0.5);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    ExpectNear(At(white), {-2, -5}, "at the avatar");
    EXPECT_FLOAT_EQ(white.MainSprites()[0]->GetColor().a, 0.0f);

    eng::CancellationTokenSource cts;
    // The list decides who wins a piece, not its colour: a black one goes to the player's avatar
    // here.
    board.gameModel->player.forApply = {&board.Piece("Black1")};
    auto cut = board.parts.pucksAnimator->AnimateApply(board.gameModel->Players(), cts.Token());
    board.pump.Frames(3);
    cts.Cancel();
    board.pump.Frame();
    // Unlike the spot search, which ends with an empty result, a cancelled flight ends as a
    // cancelled task.
    EXPECT_TRUE(cut.IsCanceled());
    // The piece set out from y 1 towards y -5, so a y above -5 shows it never arrived.
    EXPECT_GT(At(board.Piece("Black1")).y, -5.0f) << "stopped where it was";
}

TEST(ReturnedPieces, ACapturedPieceSinksWithOneFallingSound) {
    SpotBoard board;
    board.Setup(Arrangement("One", {{"White1", PuckType::White, 1, 1}}));
    carrom::PhysicsFramesData data;
    // A recording made by hand: a single frame that holds no piece positions, just the capture of
    // White1.
    data.frames.emplace_back().hitEvents.emplace_back("White1");

    auto task = board.parts.player->WaitPlay(data, {});
    // Chosen to fall inside the sinking, so the scale must lie strictly between the full 1 and the
    // final 0.8.
    board.pump.Seconds(0.25);
    auto& white = board.Piece("White1");
    float halfway = white.GetTransform().LocalScale().x;
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, 0.8f);
    // Brings the total to 0.65 seconds, by when scale and shade have reached their end values.
    board.pump.Seconds(0.4);

    EXPECT_NEAR(white.GetTransform().LocalScale().x, 0.8f, 1e-5f);
    ASSERT_TRUE(white.ShadeLayer()->GetObject().ActiveSelf());
    EXPECT_NEAR(white.ShadeLayer()->GetColor().a, 0.5f, 1e-5f);
    ASSERT_EQ(board.soundLog->played.size(), 1u);
    // Either of two sounds may be picked, so the test accepts both but insists on exactly one
    // being played.
    EXPECT_TRUE(board.soundLog->played[0] == "pocket" || board.soundLog->played[0] == "pocket_deep");
}

// Pieces of radius 0.27 overlap when their centres are closer than 0.54. The first two pairs are
// 0.4 apart and the third 0.6. Each cell a pair shares adds 0.02 to the distance, so the pair
// lying across a border is pushed twice and gains 0.04. One call only nudges: 0.4 becomes 0.42 or
// 0.44, which still overlaps.
TEST(OverlapFix, NudgesOverlappingPiecesApartOncePerSharedCell) {
    struct Case {
        const char* what;
        Vec2 a, b;
        // Growth of the distance between the centres, both pieces' moves taken together.
        float gained;
    } cases[] = {
        {"inside one cell", {-1.0f, 1.0f}, {-0.6f, 1.0f}, 0.02f},
        {"across a cell border, in two cells", {-0.2f, 1.0f}, {0.2f, 1.0f}, 0.04f},
        {"apart already", {-1.0f, 1.0f}, {-0.4f, 1.0f}, 0.0f},
    };
    for (const auto& c : cases) {
        Board board;
        board.Setup(
            Arrangement("Two", {{"White1", PuckType::White, c.a.x, c.a.y}, {"Black1", PuckType::Black, c.b.x, c.b.y}}));
        board.parts.intersectionPrevent->FixIntersections(board.Recorder().Pucks());
        Vec2 a = board.Body(board.Piece("White1")).Position();
        Vec2 b = board.Body(board.Piece("Black1")).Position();
        EXPECT_NEAR(Vec2::Distance(a, b), Vec2::Distance(c.a, c.b) + c.gained, 1e-4f) << c.what;
        EXPECT_NEAR(a.y, 1.0f, 1e-5f) << "along the line between them";
    }
}

TEST(OverlapFix, RecordingEndsWithTheSeparatedPlacesAndOffBoardBodiesAreReported) {
    Board board;
    board.Setup(
        Arrangement("Two", {{"White1", PuckType::White, -1.0f, 1.0f}, {"Black1", PuckType::Black, -0.6f, 1.0f}}));
    // Pieces that pass through each other, so that only the fix parts them.
    board.world.SetLayerCollision(board.config.pieceLayer, board.config.pieceLayer, false);

    // The striker is so slow that friction stops it in the first step, which gives a recording of
    // one frame.
    carrom::PhysicsFramesData data = board.Shoot({2, -2.6f}, {0, 0.03f});

    ASSERT_EQ(data.frames.size(), 1u);
    // The pair shares one cell, so the gain of 0.02 is split evenly: -1 goes to -1.01 and -0.6 to
    // -0.59.
    ExpectNear(Entry(data.frames.back(), "White1")->Position(), {-1.01f, 1.0f}, "the frame taken after the fix");
    ExpectNear(Entry(data.frames.back(), "Black1")->Position(), {-0.59f, 1.0f}, "the frame taken after the fix");

    eng::LogCapture log;
    // Only x is off the board; the expected message still gives both indexes, 4 for x and 2 for y.
    board.Piece("Black1").Physics()->Rigidbody().Teleport({5.0f, 1.0f});
    board.Piece("White1").Physics()->Rigidbody().Teleport({3.4f, -3.4f});  // inside, right at the corner
    board.parts.intersectionPrevent->FixIntersections(board.Recorder().Pucks());
    EXPECT_TRUE(log.Contains("Black1 in position (5.00, 1.00) has OutOfRange indexes - (4, 2)"));
    // Exactly one error also proves that the piece in the corner, at (3.4, -3.4), still counts as
    // on the grid.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);

    // A striker put away beyond the edge has its body switched off: it is out of the shot, not off the grid.
    eng::LogCapture quiet;
    // The body is still at (5, 1) from the teleport; being inactive is the one thing that differs
    // from the case reported above.
    board.Piece("Black1").Physics()->GetObject().SetActive(false);
    board.parts.intersectionPrevent->FixIntersections(board.Recorder().Pucks());
    EXPECT_EQ(quiet.Count(eng::LogLevel::Error), 0u);
}

}  // namespace
