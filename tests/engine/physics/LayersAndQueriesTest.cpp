/*
 * Checks which bodies the physics world lets collide and which colliders its overlap queries
 * return. Each test builds its own engine first, because the objects made by the kit afterwards
 * belong to that engine's world. The layer tests step the world and then read begin and end counts
 * from the journals on the objects. The query tests mostly ask without any step in between, so
 * moves made through a body, a transform or a parent have to reach the query by themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using namespace physics_test;
using eng::Vec2;

constexpr int PieceLayer = 8;
constexpr int HitLayer = 9;
constexpr int WallLayer = 10;

TEST(Layers, MovingABodyToAMaskedLayerStopsItsCollisions) {
    // The filter must work in three situations: set before the two meet, changed by giving a
    // touching body another layer, and changed in the matrix under a touching pair. The last two
    // have a live contact to cut.
    enum class When { BeforeContact, WhileTouching, MatrixChangedWhileTouching };
    for (When when : {When::BeforeContact, When::WhileTouching, When::MatrixChangedWhileTouching}) {
        SCOPED_TRACE(static_cast<int>(when));
        eng::Engine engine;
        auto& world = engine.Service<eng::PhysicsWorld2D>();
        // Pieces still collide with walls here, so the ball can touch first and lose the contact
        // later by its layer alone. The matrix case leaves every pair on until the contact exists.
        if (when != When::MatrixChangedWhileTouching) world.SetLayerCollision(HitLayer, WallLayer, false);
        auto& ball = Ball("ball", {0, 0}, {2, 0});
        ball.SetLayer(PieceLayer);
        auto& wall = Wall("wall", {1, -2}, {1, 2});
        wall.SetLayer(WallLayer);

        if (when == When::BeforeContact) {
            ball.SetLayer(HitLayer);
        } else {
            // Pressed against the wall: it stops there and stays in touch.
            ASSERT_GT(StepsUntil(world, [&] { return JournalOf(ball).Count("begin") == 1; }), 0);
            if (when == When::WhileTouching)
                ball.SetLayer(HitLayer);
            else
                world.SetLayerCollision(PieceLayer, WallLayer, false);
            // The wall has stopped the ball. Without a new push it would stay near x = 0.7 even
            // with the contact gone, and the position check below would fail.
            BodyOf(ball).SetVelocity({2, 0});
        }
        // A ball starting at x = 0 with speed 2 needs 0.75 seconds to reach 1.5, so the 40 steps
        // have to cover more time than that.
        Steps(world, 40);
        EXPECT_GT(BodyOf(ball).Position().x, 1.5f) << "went through the wall";
        // A ball filtered out beforehand hears nothing at all. Otherwise there is one begin from
        // the touch and one end from the cut, and passing through the wall afterwards must add no
        // second pair.
        int begins = when == When::BeforeContact ? 0 : 1;
        EXPECT_EQ(JournalOf(ball).Count("begin"), begins);
        EXPECT_EQ(JournalOf(wall).Count("begin"), begins);
        EXPECT_EQ(JournalOf(ball).Count("end"), begins) << "a contact cut by the filter ends";
        EXPECT_EQ(JournalOf(wall).Count("end"), begins);
    }
}

TEST(Layers, MatrixIsSymmetricAndRowsAreMasks) {
    eng::Engine engine;
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    world.SetLayerCollision(3, 31, false);
    EXPECT_FALSE(world.GetLayerCollision(31, 3));
    // Each row has one bit per layer, set where the two collide. Layers collide by default, so
    // turning off one pair clears one bit in each of the two rows: 31 in the row of 3, and 3 in
    // the row of 31.
    EXPECT_EQ(world.CollisionMask(3), ~(1u << 31));
    EXPECT_EQ(world.CollisionMask(31), ~(1u << 3));
    EXPECT_TRUE(world.GetLayerCollision(3, 3));
    world.SetLayerCollision(40, 3, false);  // no such layer: ignored
    // Layers run from 0 to 31. If 40 wrapped around to 40 - 32 = 8 instead of being ignored, bit 8
    // would be missing here as well.
    EXPECT_EQ(world.CollisionMask(3), ~(1u << 31));
}

TEST(Queries, OverlapCircleSeesBodiesMovedThisFrameAndLeavesTriggersOut) {
    eng::Engine engine;
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    auto& teleported = Ball("teleported", {0, 0});
    auto& dragged = Ball("dragged", {0, 3});
    auto& pocket = Pocket("pocket", {6, 6});
    auto& wall = Wall("wall", {-1, -6}, {1, -6});
    wall.SetLayer(WallLayer);

    // No step runs between these moves and the queries, so the world has to bring its shapes up to
    // date when it is asked. The pocket has no body, only a collider that follows its transform.
    BodyOf(teleported).Teleport({4, 4});
    dragged.GetTransform().SetPosition({-4, 4, 0});  // moved through its transform, not its body
    pocket.GetTransform().SetPosition({-6, -6, 0});

    // The rim case works by distance: the ball's centre at x = 4 is 0.5 from the query's centre at
    // 4.5, and the radii 0.3 + 0.25 = 0.55 reach across it. The wall appears twice with the same
    // circle, so only the layer mask can explain the different answers.
    struct Case {
        const char* what;
        Vec2 center;
        float radius;
        eng::QueryFilter2D filter;
        // Null means that the query must find nothing.
        eng::SceneObject* expected;
    } cases[] = {
        {"teleported body at its new place", {4, 4}, 0.1f, {}, &teleported},
        {"nothing left at its old place", {0, 0}, 0.5f, {}, nullptr},
        {"body moved with its transform", {-4, 4}, 0.1f, {}, &dragged},
        {"touching the rim counts", {4.5f, 4}, 0.25f, {}, &teleported},
        {"a trigger is left out", {-6, -6}, 0.1f, {}, nullptr},
        {"unless asked for", {-6, -6}, 0.1f, {.includeTriggers = true}, &pocket},
        {"a static shape is found", {0, -6}, 0.1f, {}, &wall},
        {"but not when its layer is masked", {0, -6}, 0.1f, {.layerMask = ~(1u << WallLayer)}, nullptr},
    };
    for (const auto& c : cases) {
        // There is room for two although one is expected at most, so an extra collider shows up as
        // a count of 2.
        eng::Collider2D* found[2] = {};
        int count = world.OverlapCircle(c.center, c.radius, c.filter, found);
        EXPECT_EQ(count, c.expected ? 1 : 0) << c.what;
        // After a wrong count the first slot may still be null, so it is read only when it was
        // filled.
        if (c.expected && count == 1) {
            EXPECT_EQ(&found[0]->GetObject(), c.expected) << c.what;
        }
    }
}

// Queries in a row skip the walk over the bodies while nothing moved; whatever moves between two of
// them, directly or through a parent, is still seen by the second.
TEST(Queries, EachQuerySeesWhatMovedSinceTheOneBefore) {
    eng::Engine engine;
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    auto& ball = Ball("ball", {0, 0});
    auto& holder = eng::SceneObject::Create("holder");
    auto& post = Wall("post", {-0.1f, 0}, {0.1f, 0});
    post.SetParent(&holder, false);
    auto& carried = Ball("carried", {0, 0});
    carried.SetParent(&holder, false);
    // The offset is relative to the holder: (0, 2) now, and carried along by every move or turn of
    // the holder below.
    carried.GetTransform().SetLocalPosition({0, 2, 0});

    auto found = [&](Vec2 at) {
        eng::Collider2D* hits[4] = {};
        int count = world.OverlapCircle(at, 0.05f, {}, hits);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(hits[i]->GetObject().Name());
        // Sorting keeps the expected lists independent of the order in which the world reports its
        // hits.
        std::sort(names.begin(), names.end());
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(found({0, 0}), (Names{"ball", "post"}));
    EXPECT_EQ(found({0, 0}), (Names{"ball", "post"})) << "asked again, nothing moved";

    ball.GetTransform().SetPosition({3, 0, 0});
    EXPECT_EQ(found({3, 0}), Names{"ball"});
    holder.GetTransform().SetPosition({-3, 1, 0});
    EXPECT_EQ(found({-3, 1}), Names{"post"}) << "a static shape moved with its parent";
    EXPECT_EQ(found({-3, 3}), Names{"carried"}) << "a body moved with its parent";
    EXPECT_EQ(found({0, 0}), Names{});
    // A quarter turn takes the local offset (0, 2) to (-2, 0). Added to the holder at (-3, 1),
    // that puts the ball at (-5, 1).
    holder.GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(found({-5, 1}), Names{"carried"}) << "turned with its parent";

    BodyOf(ball).SetVelocity({0, 10});
    // One step of 0.1 seconds at speed 10 lifts the ball by 1, from (3, 0) to (3, 1).
    world.Simulate(0.1f);
    EXPECT_EQ(found({3, 1}), Names{"ball"}) << "where the step left it";
}

TEST(Queries, OverlapFillsNoMoreThanTheBufferAndReportsEachColliderOnce) {
    eng::Engine engine;
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    for (int i = 0; i < 3; ++i) Ball("ball" + std::to_string(i), {0.1f * i, 0});
    // A closed chain is several segments of one collider.
    auto& frame = eng::SceneObject::Create("frame");
    frame.AddComponent<eng::EdgeCollider2D>(std::vector<Vec2>{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, true);

    eng::Collider2D* one[1] = {};
    // All three balls overlap the circle, but the result is the number written to the buffer, not
    // the number that would match.
    EXPECT_EQ(world.OverlapCircle({0, 0}, 0.2f, {}, one), 1);
    eng::Collider2D* many[8] = {};
    // The frame's sides are 1 away from the centre, outside a radius of 0.2, so only the balls
    // count. With radius 2 all four sides are reached and still add just one.
    EXPECT_EQ(world.OverlapCircle({0, 0}, 0.2f, {}, many), 3);
    EXPECT_EQ(world.OverlapCircle({0, 0}, 2.0f, {}, many), 4) << "the frame counts once";
    EXPECT_EQ(world.OverlapCircle({0, 0}, -1.0f, {}, many), 0);
    // The point is 0.25, 0.15 and 0.05 from the three centres, each less than the ball radius of
    // 0.3. The frame is only a line, so a point inside it does not hit it.
    EXPECT_EQ(world.OverlapPoint({0.25f, 0}, {}, many), 3);
}

}  // namespace
