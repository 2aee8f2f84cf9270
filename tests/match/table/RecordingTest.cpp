#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/ICollisionListener2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/table/DotHitController.h"
#include "match/table/GameConstants.h"
#include "match/table/PocketGravityController.h"
#include "match/table/PocketView.h"
#include "match/table/PuckFriction.h"
#include "match/table/PuckPhysics.h"
#include "tests/match/table/TableTestKit.h"

namespace {

using namespace table_test;
using carrom::FrameData;
using carrom::GameConstants;
using carrom::PhysicsFramesData;

carrom::ArrangementConfig Classic() {
    auto all = LoadConfig<carrom::ArrangementsConfig>("assets/config/Arrangements.json");
    return all.arrangements.at(0);
}

int CountAudio(const PhysicsFramesData& data) {
    int count = 0;
    for (const auto& frame : data.frames) count += static_cast<int>(frame.audioEvents.size());
    return count;
}

// The first frame in which `id` moves, or -1.
int FirstMoving(const PhysicsFramesData& data, const std::string& id) {
    for (size_t i = 0; i < data.frames.size(); ++i)
        if (auto* entry = Entry(data.frames[i], id); entry && entry->sqrVelocity > GameConstants::MinSqrVelocity)
            return static_cast<int>(i);
    return -1;
}

TEST(ShotRecording, BreakShotComesToRestWithinTheCapWithEveryBodyButTheOtherStriker) {
    Board board(LoadConfig<carrom::TableConfig>("assets/config/Table.json"));
    auto arrangement = Classic();
    ASSERT_EQ(arrangement.pucks.size(), 19u);
    board.Setup(arrangement);

    PhysicsFramesData data = board.Shoot({0.1f, -2.6f}, {-0.3f, 18.0f});

    ASSERT_FALSE(data.frames.empty());
    EXPECT_LT(data.frames.size(), static_cast<size_t>(carrom::PhysicsFrameRecorder::MaxFramesCount));
    for (const auto& entry : data.frames.back().pucks)
        EXPECT_LE(entry.sqrVelocity, GameConstants::MinSqrVelocity) << entry.id << " still moves";
    for (const auto& frame : data.frames) {
        ASSERT_EQ(frame.pucks.size(), 20u) << "every piece, captured or not, and the shooting striker";
        EXPECT_EQ(std::count_if(frame.pucks.begin(), frame.pucks.end(),
                                [](const auto& e) { return e.id == GameConstants::StrikerId; }),
                  1);
        EXPECT_EQ(frame.pucks.front().id, "Queen") << "the recorder's body order: the arrangement first";
        EXPECT_EQ(frame.pucks.back().id, "StrikerView");
    }
    EXPECT_GT(CountAudio(data), 0) << "a break makes noise";
    EXPECT_FALSE(board.opponentStriker->Physics()->GetObject().ActiveSelf());
}

TEST(ShotRecording, LengthFollowsWhenTheBodiesSettle) {
    {
        // Friction takes all of this speed in the first step.
        Board board;
        board.Setup(Arrangement("Empty", {}));
        EXPECT_EQ(board.Shoot({0, -2.6f}, {0, 0.03f}).frames.size(), 1u);
    }
    {
        // Nothing slows a striker bouncing straight between two perfect walls.
        carrom::TableConfig config;
        config.wallMaterial.bounciness = 1;
        config.striker.tableFriction = 0;
        config.striker.linearDamping = 0;
        config.striker.material.bounciness = 1;
        Board board(config);
        board.Setup(Arrangement("Empty", {}));
        PhysicsFramesData data = board.Shoot({0, -2.6f}, {0, 6});
        ASSERT_EQ(data.frames.size(), 600u);
        EXPECT_GT(data.frames.back().pucks.back().sqrVelocity, 1.0f) << "cut off while moving";
    }
}

TEST(ShotRecording, TableFrictionSlowsByAFixedStepAndStopsWhatWouldTurnRound) {
    Board board;
    board.Setup(Arrangement("One", {{"White1", PuckType::White, 0, 0}}));
    auto& body = board.Body(board.Piece("White1"));
    auto& friction = board.Piece("White1").Physics()->Friction();
    struct Case {
        Vec2 velocity;
        Vec2 expected;
    } cases[] = {
        {{1, 0}, {0.951f, 0}},
        {{0, -2}, {0, -1.951f}},
        {{0.03f, 0}, {0, 0}},        // its x would change sign
        {{0.006f, 0.008f}, {0, 0}},  // squared speed exactly at the rest limit
        {{3, 4}, {3 - 0.6f * 0.049f, 4 - 0.8f * 0.049f}},
    };
    for (auto [velocity, expected] : cases) {
        body.SetVelocity(velocity);
        friction.ManualUpdate();
        EXPECT_NEAR(body.Velocity().x, expected.x, 1e-5f) << velocity.x << "," << velocity.y;
        EXPECT_NEAR(body.Velocity().y, expected.y, 1e-5f) << velocity.x << "," << velocity.y;
    }
}

TEST(ShotRecording, ContactSoundGoesToTheFrameBeforeItsStepAndNotTwiceForOneContact) {
    Board board;
    board.Setup(Arrangement("One", {{"White1", PuckType::White, 0, 0}}));

    PhysicsFramesData data = board.Shoot({0, -1.5f}, {0, 4});

    int moving = FirstMoving(data, "White1");
    ASSERT_GT(moving, 0);
    std::vector<std::pair<int, std::string>> sounds;
    for (size_t i = 0; i < data.frames.size(); ++i)
        for (const auto& name : data.frames[i].audioEvents) sounds.push_back({static_cast<int>(i), name});
    ASSERT_EQ(sounds.size(), 1u) << "both bodies hear the contact, one sound is recorded";
    EXPECT_EQ(sounds[0].first, moving - 1) << "an event of step k is shown with frame k-1";
    EXPECT_TRUE(sounds[0].second == "hit_piece" || sounds[0].second == "hit_piece_soft") << sounds[0].second;
}

TEST(ShotRecording, EventsOfTheFirstStepHaveNoFrameButACaptureStillCounts) {
    {
        // The striker starts against the piece: the contact begins in the first step.
        Board board;
        board.Setup(Arrangement("One", {{"White1", PuckType::White, 0, 0}}));
        PhysicsFramesData data = board.Shoot({0, -0.59f}, {0, 3});
        EXPECT_EQ(FirstMoving(data, "White1"), 0);
        EXPECT_EQ(CountAudio(data), 0);
    }
    {
        // A piece already inside a pocket's trigger and moving in is captured before the first step.
        Board board;
        board.Setup(Arrangement("One", {{"White1", PuckType::White, 3.1f, 3.1f}}));
        board.world.Simulate();  // the pocket hears the piece come in
        board.Body(board.Piece("White1")).SetVelocity({0.5f, 0.5f});
        PhysicsFramesData data = board.Shoot({0, -2.6f}, {0, 0.03f});
        ASSERT_FALSE(data.frames.empty());
        ASSERT_EQ(data.frames[0].hitEvents.size(), 1u);
        EXPECT_EQ(data.frames[0].hitEvents[0].puckId, "White1");
        EXPECT_FALSE(board.Piece("White1").IsActive());
    }
}

TEST(ShotRecording, APiecePottedIsCapturedOnceOnTheFrameBeforeItsCheckAndStaysInThePocket) {
    Board board;
    board.Setup(Arrangement("Two", {{"White1", PuckType::White, 2.2f, 2.2f}, {"Black1", PuckType::Black, -1, 0}}));
    board.Body(board.Piece("White1")).SetVelocity({3, 3});

    PhysicsFramesData data = board.Shoot({0, -2.6f}, {0, 0.03f});

    std::vector<int> hits;
    for (size_t i = 0; i < data.frames.size(); ++i)
        for (const auto& hit : data.frames[i].hitEvents) {
            EXPECT_EQ(hit.puckId, "White1");
            hits.push_back(static_cast<int>(i));
        }
    ASSERT_EQ(hits.size(), 1u);
    // The check before step k reads the positions of frame k-1, which carries the capture.
    const Vec2 pocket{3.3f, 3.3f};
    auto depth = [&](size_t frame) {
        return Vec2::Distance(Entry(data.frames[frame], "White1")->Position(), pocket) + 0.2f * 0.27f;
    };
    EXPECT_LE(depth(static_cast<size_t>(hits[0])), 0.45f);
    ASSERT_GT(hits[0], 0);
    EXPECT_GT(depth(static_cast<size_t>(hits[0] - 1)), 0.45f);
    for (size_t i = static_cast<size_t>(hits[0]); i < data.frames.size(); ++i)
        EXPECT_NE(Entry(data.frames[i], "White1"), nullptr) << "a captured piece is still recorded";
    EXPECT_LT(Vec2::Distance(data.frames.back().pucks[0].Position(), pocket), 0.45f) << "it stays in its pocket";

    auto& white = board.Piece("White1");
    EXPECT_FALSE(white.IsActive());
    EXPECT_EQ(white.Physics()->GetObject().Layer(), board.config.hitLayer);
    EXPECT_EQ(board.Table().GetActivePucks().size(), 1u);
    EXPECT_EQ(board.Table().GetPuckViews(PuckType::White).size(), 1u);
    EXPECT_EQ(board.parts.hitController->ActiveColliders().size(), 0u);
}

TEST(ShotRecording, CaptureRuleWeighsDepthAgainstHowSquarelyThePieceMoves) {
    Board board;
    board.Setup(Arrangement("One", {{"White1", PuckType::White, 0, 0}}));
    auto& hit = *board.parts.hitController;
    auto& pocket = *board.parts.pockets[2];  // at (3.3, 3.3)
    auto& body = board.Body(board.Piece("White1"));
    auto& collider = board.Piece("White1").Physics()->CircleCollider();
    const Vec2 p{3.3f, 3.3f};
    // A direction whose cosine with the line to the pocket's centre is `c`, the piece sitting on the x side.
    auto moving = [](float c, float speed) { return Vec2{c, std::sqrt(1 - c * c)} * speed; };
    struct Case {
        float distance;
        float cosine;
        float speed;
        bool captured;
    } cases[] = {
        {0.35f, 0.05f, 1, true},                              // slow: almost across the line still falls in
        {0.35f, 0.0f, 1, false},                              // exactly across never does
        {0.35f, 0.6f, 20, true},                              // fast: only along the line
        {0.35f, 0.55f, 20, false}, {0.35f, 1.0f, 34, false},  // too fast for any direction
        {0.39f, 1.0f, 3, true},                               // with this radius (0.27) the depth limit is 0.396
        {0.41f, 1.0f, 3, false},
    };
    for (auto [distance, cosine, speed, captured] : cases) {
        body.Teleport(p - Vec2{distance, 0});
        body.SetVelocity(moving(cosine, speed));
        EXPECT_EQ(hit.CheckHit(pocket, collider), captured) << distance << " " << cosine << " " << speed;
    }
    body.Teleport(p - Vec2{0.2f, 0});
    body.SetVelocity({});
    EXPECT_FALSE(hit.CheckHit(pocket, collider)) << "a piece at rest is never captured";
}

TEST(ShotRecording, PocketPullsASlowPieceOncePerStay) {
    Board board;
    board.Setup(Arrangement("One", {{"White1", PuckType::White, 0, 0}}));
    auto& gravity = *board.parts.gravityController;
    auto& pocket = *board.parts.pockets[2];
    auto& body = board.Body(board.Piece("White1"));
    auto& collider = board.Piece("White1").Physics()->CircleCollider();

    body.Teleport({3.0f, 3.3f});
    body.SetVelocity({0, 1.5f});
    gravity.UpdateMovement(pocket, collider);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(body.Velocity().y, 1.5f, 1e-5f);
    body.SetVelocity({0, 1.5f});
    gravity.UpdateMovement(pocket, collider);
    EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-5f) << "not twice in one stay";

    gravity.OnColliderExit(collider);
    body.SetVelocity({0, 2});
    gravity.UpdateMovement(pocket, collider);
    EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-5f) << "at speed 2 it gains nothing";
}

TEST(ShotRecording, WallScalesTheBounceOncePerContactAndOnlyForItsTag) {
    carrom::TableConfig config;
    config.piece.tableFriction = 0;
    config.piece.linearDamping = 0;
    config.piece.material.bounciness = 0;  // the wall's own 0.7 is the bounce
    for (bool tagged : {true, false}) {
        Board board(config);
        board.Setup(Arrangement("One", {{"White1", PuckType::White, 1.5f, 2.9f}}));
        if (!tagged) board.Piece("White1").Physics()->GetObject().SetTag("Other");
        board.Body(board.Piece("White1")).SetVelocity({0, 5});

        PhysicsFramesData data = board.Shoot({0, -2.6f}, {0, 0.03f});

        // The frames after the first bounce, until the piece meets the far wall.
        float expected = tagged ? 5 * 0.7f * 0.7f : 5 * 0.7f;
        int bounced = 0;
        for (const auto& frame : data.frames) {
            const auto* entry = Entry(frame, "White1");
            if (entry->y < 2.0f || bounced > 5) break;
            if (bounced > 0 || entry->y < Entry(data.frames.front(), "White1")->y) {
                ++bounced;
                EXPECT_NEAR(std::sqrt(entry->sqrVelocity), expected, 1e-3f) << (tagged ? "tagged" : "other tag");
            }
        }
        EXPECT_GT(bounced, 0);
        std::vector<std::string> sounds;
        for (const auto& frame : data.frames)
            for (const auto& name : frame.audioEvents) sounds.push_back(name);
        if (tagged) {
            ASSERT_FALSE(sounds.empty());
            EXPECT_EQ(sounds.front(), "hit_wall");
        } else {
            EXPECT_TRUE(sounds.empty()) << sounds.front();
        }
    }
}

// A glancing hit leaves the piece spinning when it comes to rest; the next shot must play out as it
// would on a piece placed there afresh. (One board at a time: a recording steps the current engine's world.)
TEST(ShotRecording, ASpinLeftByOneShotDoesNotChangeTheNext) {
    const auto config = LoadConfig<carrom::TableConfig>("assets/config/Table.json");
    Vec2 rest, from, afterSpin, afterFresh;
    const Vec2 velocity{-0.05f, 8};
    {
        Board board(config);
        board.Setup(Arrangement("One", {{"White1", PuckType::White, 0, 0}}));
        auto& piece = board.Body(board.Piece("White1"));
        board.Shoot({0.45f, -2.6f}, {0, 8});
        ASSERT_TRUE(board.Piece("White1").IsActive()) << "the piece stays on the board";
        EXPECT_GT(std::abs(piece.AngularVelocity()), 10.0f) << "the first shot leaves it spinning";
        rest = piece.Position();
        from = {rest.x + 0.4f, -2.6f};
        board.Shoot(from, velocity);
        afterSpin = piece.Position();
    }
    {
        Board board(config);
        board.Setup(Arrangement("One", {{"White1", PuckType::White, rest.x, rest.y}}));
        auto& piece = board.Body(board.Piece("White1"));
        board.Shoot(from, velocity);
        afterFresh = piece.Position();
    }
    EXPECT_GT((afterFresh - rest).Magnitude(), 0.3f) << "the second shot moves the piece";
    EXPECT_NEAR(afterSpin.x, afterFresh.x, 1e-4f);
    EXPECT_NEAR(afterSpin.y, afterFresh.y, 1e-4f);
}

// Switches its own piece off at the first contact: the whole object, or only the piece's physics part
// (which leaves the body as it was).
class OffAtFirstContact final : public eng::Component, public eng::ICollisionListener2D {
public:
    bool wholeObject = true;
    void OnCollisionBegin2D(const eng::Collision2D& collision) override {
        if (done) return;
        done = true;
        sqrSpeedAfterHit = collision.velocity.SqrMagnitude();
        if (wholeObject)
            GetObject().SetActive(false);
        else
            GetObject().GetComponent<carrom::PuckPhysics>()->SetEnabled(false);
    }
    bool done = false;
    float sqrSpeedAfterHit = 0;
};

// A piece a contact takes out of play mid-shot is recorded up to that step and no further, while the
// others play on; its body, when still there, gets no more friction from the table.
TEST(ShotRecording, APieceTakenOutOfPlayByAContactLeavesTheRestOfTheShot) {
    for (bool wholeObject : {true, false}) {
        carrom::TableConfig config;
        config.piece.linearDamping = 0;  // only the table's friction slows a piece
        Board board(config);
        board.Setup(Arrangement("Two", {{"White1", PuckType::White, 0, 0}, {"Black1", PuckType::Black, 1.2f, 0}}));
        auto& off = board.Piece("White1").Physics()->GetObject().AddComponent<OffAtFirstContact>();
        off.wholeObject = wholeObject;

        // Gently enough that the piece it sends off stops short of the wall.
        PhysicsFramesData data = board.Shoot({0, -2.6f}, {0, 4});

        ASSERT_TRUE(off.done) << "the striker reaches the piece";
        size_t last = 0;
        bool gone = false;
        for (size_t i = 0; i < data.frames.size(); ++i) {
            const bool present = Entry(data.frames[i], "White1") != nullptr;
            if (present) {
                EXPECT_FALSE(gone) << "back in frame " << i << (wholeObject ? " (object)" : " (part)");
                last = i;
            }
            gone |= !present;
            EXPECT_NE(Entry(data.frames[i], "StrikerView"), nullptr) << "frame " << i;
            EXPECT_NE(Entry(data.frames[i], "Black1"), nullptr) << "frame " << i;
        }
        EXPECT_TRUE(gone);
        EXPECT_LT(last + 1, data.frames.size());
        if (!wholeObject) {
            // The body keeps the speed the hit gave it: nothing slows it once it is out of play.
            EXPECT_GT(off.sqrSpeedAfterHit, 1.0f);
            EXPECT_FLOAT_EQ(board.Body(board.Piece("White1")).Velocity().SqrMagnitude(), off.sqrSpeedAfterHit);
        }
    }
}

}  // namespace
