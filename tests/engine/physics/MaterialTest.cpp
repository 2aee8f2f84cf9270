/*
 * Checks that a material shared by several colliders passes on a later change, even to contacts
 * that already exist, and that its values are kept within 0 to 1. The bounce test sends a ball
 * between two walls and reads its velocity right after each touch.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Engine.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using namespace physics_test;

TEST(Materials, BouncinessChangeReachesEveryColliderThatSharesTheMaterial) {
    eng::Engine engine;
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    auto material = std::make_shared<eng::PhysicsMaterial2D>(0.0f, 0.0f);
    auto& left = Wall("left", {-1, -2}, {-1, 2}, material);
    auto& right = Wall("right", {1, -2}, {1, 2}, material);
    // Close enough to the right wall that the contact between them already exists.
    auto& ball = Ball("ball", {0.65f, 0});
    world.Simulate();
    // The ball's edge is at 0.95, so it does not touch the wall yet. Box2D creates a contact once
    // the enlarged bounding boxes overlap and stores the mixed restitution in it then, so a new
    // bounciness must be written to this contact too.
    ASSERT_GT(world.Native().GetContactCount(), 0);

    material->SetBounciness(1.0f);
    EXPECT_EQ(left.GetComponent<eng::EdgeCollider2D>()->Bounciness(), 1.0f);
    BodyOf(ball).SetVelocity({3, 0});
    ASSERT_GT(StepsUntil(world, [&] { return JournalOf(right).Count("begin") == 1; }), 0);
    EXPECT_NEAR(BodyOf(ball).Velocity().x, -3.0f, 0.05f) << "the existing contact bounces too";
    ASSERT_GT(StepsUntil(world, [&] { return JournalOf(left).Count("begin") == 1; }), 0);
    EXPECT_NEAR(BodyOf(ball).Velocity().x, 3.0f, 0.05f);

    material->SetBounciness(0.0f);
    // The ball is coming back from the left wall, so this is its second touch on the right one.
    // With no bounce left it stops there.
    ASSERT_GT(StepsUntil(world, [&] { return JournalOf(right).Count("begin") == 2; }), 0);
    EXPECT_NEAR(BodyOf(ball).Velocity().x, 0.0f, 0.05f);
}

TEST(Materials, ValuesStayInTheirRanges) {
    eng::PhysicsMaterial2D material(-1.0f, 2.0f);
    EXPECT_EQ(material.Friction(), 0.0f);
    EXPECT_EQ(material.Bounciness(), 1.0f);
    // Every comparison with NaN is false, so a plain clamp would let it through. It has to end up
    // as 0.
    material.SetBounciness(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(material.Bounciness(), 0.0f);
}

}  // namespace
