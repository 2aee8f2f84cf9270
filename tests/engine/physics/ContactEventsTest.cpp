/*
 * Checks how the physics world reports contacts to listeners on the objects involved: begin and
 * end for solid hits, enter and exit for triggers, all recorded by Journal components. The tests
 * step the world by hand until a journal or a flag shows the awaited event. A step's events are
 * delivered once it is over, so listeners may create and destroy objects but cannot start another
 * step. Contacts ended by destroying an object are reported to the other side after the next step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using namespace physics_test;
using eng::Vec2;

TEST(ContactEvents, WallHitReachesBothObjectsOnceAfterTheStepWithTheSolvedVelocity) {
    struct Case {
        float bounciness;
        float expectedVx;  // after the solver: stopped, or bounced straight back
    } cases[] = {{0.0f, 0.0f}, {1.0f, -5.0f}};
    // Each case builds its own engine, so no body or journal entry carries over from the one
    // before.
    for (auto [bounciness, expectedVx] : cases) {
        SCOPED_TRACE(bounciness);
        eng::Engine engine;
        auto& world = engine.Service<eng::PhysicsWorld2D>();
        auto& ball = Ball("ball", {0, 0}, {5, 0});
        auto& wall = Wall("wall", {1, -2}, {1, 2}, std::make_shared<eng::PhysicsMaterial2D>(0.0f, bounciness));

        int steps = StepsUntil(world, [&] { return JournalOf(ball).Count("begin") > 0; });
        ASSERT_GT(steps, 0) << "the ball never reached the wall";
        // Further steps give a repeated begin the chance to show up and let the bouncing ball move
        // away, which ends its contact.
        Steps(world, 20);

        for (auto* journal : {&JournalOf(ball), &JournalOf(wall)}) {
            ASSERT_EQ(journal->Count("begin"), 1);
            const auto& hit = *journal->First("begin");
            EXPECT_FALSE(hit.worldLocked) << "delivered inside the physics step";
            EXPECT_TRUE(hit.transformInStep) << "transforms are written back before delivery";
        }
        const auto& ballHit = *JournalOf(ball).First("begin");
        EXPECT_EQ(ballHit.other, "wall");
        EXPECT_EQ(ballHit.otherTag, "Wall");
        EXPECT_FALSE(ballHit.hasOtherBody) << "a wall has no body component";
        EXPECT_NEAR(ballHit.velocity.x, expectedVx, 0.05f);
        EXPECT_NEAR(ballHit.normal.x, 1.0f, 1e-4f) << "the normal points from the ball to the wall";

        const auto& wallHit = *JournalOf(wall).First("begin");
        EXPECT_EQ(wallHit.other, "ball");
        EXPECT_EQ(wallHit.otherTag, "Puck");
        EXPECT_TRUE(wallHit.hasOtherBody);
        EXPECT_NEAR(wallHit.otherVelocity.x, expectedVx, 0.05f);
        // Each side gets the hit from its own point of view, so the wall's normal is the ball's
        // turned round: -1 instead of 1.
        EXPECT_NEAR(wallHit.normal.x, -1.0f, 1e-4f);

        int ends = bounciness > 0 ? 1 : 0;  // a stopped ball stays in touch
        EXPECT_EQ(JournalOf(ball).Count("end"), ends);
        EXPECT_EQ(JournalOf(wall).Count("end"), ends);
    }
}

TEST(ContactEvents, CircleCrossingATriggerEntersOnceAndLeavesOnceWithoutBeingDeflected) {
    eng::Engine engine;
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    auto& ball = Ball("ball", {0, 0}, {5, 0});
    auto& pocket = Pocket("pocket", {2, 0});

    // Fifty steps make a second, so 60 steps at 5 units a second cover 1.2 * 5 = 6 units, well
    // past the pocket at 2.
    Steps(world, 60);  // 6 units: in and well out again

    for (auto* journal : {&JournalOf(ball), &JournalOf(pocket)}) {
        EXPECT_EQ(journal->Count("enter"), 1);
        EXPECT_EQ(journal->Count("exit"), 1);
        EXPECT_EQ(journal->Count("begin"), 0) << "a trigger never collides";
    }
    EXPECT_EQ(JournalOf(ball).entries.front().other, "pocket");
    EXPECT_EQ(JournalOf(pocket).entries.front().other, "ball");
    EXPECT_EQ(BodyOf(ball).Velocity(), (Vec2{5, 0}));
    EXPECT_NEAR(BodyOf(ball).Position().x, 6.0f, 1e-3f);
}

TEST(ContactEvents, ListenersMayDestroyAndCreateBodiesWhileEventsAreDelivered) {
    eng::Engine engine;
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    // Two balls reach the wall in the same step; the first report makes the wall destroy both at once.
    auto& upper = Ball("upper", {0, 1}, {5, 0});
    auto& lower = Ball("lower", {0, -1}, {5, 0});
    auto& wall = Wall("wall", {1, -3}, {1, 3});
    eng::SceneObject* spawned = nullptr;
    JournalOf(wall).onBegin = [&](const eng::Collision2D&) {
        // The spawned ball hits this wall later and calls the listener again. By then the first
        // two balls are destroyed and their references must not be used, so the body runs once.
        if (spawned) return;
        engine.DestroyImmediate(upper);
        engine.DestroyImmediate(lower);
        spawned = &Ball("spawned", {0, 0}, {5, 0});
    };

    ASSERT_GT(StepsUntil(world, [&] { return spawned != nullptr; }), 0);
    EXPECT_EQ(JournalOf(wall).Count("begin"), 1) << "the second ball was gone before its report";

    // The destroyed balls' contacts end; the wall hears it after the next step, without the other side.
    world.Simulate();
    // Two ends follow a single reported begin: both balls were touching the wall in the physics
    // step, though the second was destroyed before its begin was delivered.
    EXPECT_EQ(JournalOf(wall).Count("end"), 2);
    for (const auto& e : JournalOf(wall).entries)
        if (e.kind == "end") {
            EXPECT_EQ(e.other, "<gone>");
        }

    // The body made during delivery is a full member of the world.
    ASSERT_GT(StepsUntil(world, [&] { return JournalOf(*spawned).Count("begin") > 0; }), 0);
    // One begin from the first ball and one from the spawned ball.
    EXPECT_EQ(JournalOf(wall).Count("begin"), 2);
}

TEST(ContactEvents, AnObjectsListenersHearInTurnUntilOneDestroysTheObject) {
    eng::Engine engine;
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    auto& ball = Ball("ball", {0, 0}, {5, 0});
    auto& wall = Wall("wall", {1, -3}, {1, 3});
    // A second listener on the same object, called after the one that Wall already added.
    auto& second = wall.AddComponent<Journal>();
    // The first hit adds a third listener, which hears only later events.
    Journal* third = nullptr;
    JournalOf(wall).onBegin = [&](const eng::Collision2D&) {
        if (!third) third = &wall.AddComponent<Journal>();
    };
    ASSERT_GT(StepsUntil(world, [&] { return third != nullptr; }), 0);
    EXPECT_EQ(second.Count("begin"), 1);
    EXPECT_EQ(third->Count("begin"), 0) << "added during the delivery of the event";

    // A second ball: now the first listener destroys the wall, and the second is not called any more.
    Ball("again", {0, 1}, {5, 0});
    bool destroyed = false;
    int heardAfterward = 0;
    // Counts in a local variable because this journal goes away with the wall and could not be
    // asked afterwards.
    second.onBegin = [&](const eng::Collision2D&) { ++heardAfterward; };
    JournalOf(wall).onBegin = [&](const eng::Collision2D&) {
        // Set before the wall is destroyed, since that also takes down the journal holding this
        // lambda and its captures.
        destroyed = true;
        engine.DestroyImmediate(wall);
    };
    EXPECT_GT(StepsUntil(world, [&] { return destroyed; }), 0);
    EXPECT_EQ(heardAfterward, 0);
    EXPECT_EQ(JournalOf(ball).Count("begin"), 1);
}

TEST(ContactEvents, SimulateRefusesToRunFromInsideDelivery) {
    eng::Engine engine;
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    auto& ball = Ball("ball", {0, 0}, {5, 0});
    Wall("wall", {1, -2}, {1, 2});
    // Starts as true, so the check below passes only if the listener ran and its call was refused.
    bool nested = true;
    JournalOf(ball).onBegin = [&](const eng::Collision2D&) { nested = world.Simulate(); };
    ASSERT_GT(StepsUntil(world, [&] { return JournalOf(ball).Count("begin") > 0; }), 0);
    EXPECT_FALSE(nested);
    EXPECT_FALSE(world.Simulate(0.0f)) << "a step needs a positive time";
    // The refused calls leave the world usable: an ordinary step still runs.
    EXPECT_TRUE(world.Simulate());
}

}  // namespace
