#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using namespace physics_test;
using eng::Vec2;

TEST(Bodies, StartAtTheirObjectAndWriteEachStepBackToItsTransform) {
    eng::Engine engine;
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    auto& table = eng::SceneObject::Create("table");
    table.GetTransform().SetPosition({10, 20, 0});
    auto& piece = eng::SceneObject::Create("piece", &table);
    piece.GetTransform().SetLocalPosition({1, 2, 5});
    auto& body = piece.AddComponent<eng::Rigidbody2D>();
    piece.AddComponent<eng::CircleCollider2D>(0.3f);

    EXPECT_EQ(body.Position(), (Vec2{11, 22}));
    body.SetVelocity({1, 0});
    Steps(world, 50);  // one second
    EXPECT_NEAR(body.Position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(piece.GetTransform().Position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(piece.GetTransform().LocalPosition().x, 2.0f, 1e-4f);
    EXPECT_EQ(piece.GetTransform().Position().z, 5.0f) << "depth is left alone";

    // Moving the parent carries the body along before the next step.
    table.GetTransform().SetPosition({0, 0, 0});
    body.SetVelocity({});
    world.Simulate();
    EXPECT_NEAR(body.Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body.Position().y, 2.0f, 1e-4f);
}

// A step's places reach the transforms the moment any transform is looked at, whatever happens to the
// body in between; what hangs below a body moves with it at once.
TEST(Bodies, EveryReadOrChangeOfATransformAfterAStepSeesWhereTheStepLeftTheBodies) {
    eng::Engine engine;
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    auto& a = Ball("a", {0, 0}, {10, 0});
    auto& b = Ball("b", {0, 5}, {10, 0});
    auto& c = Ball("c", {0, 10}, {10, 0});
    auto& d = Ball("d", {0, 15}, {10, 0});
    auto& bystander = eng::SceneObject::Create("bystander");

    world.Simulate(0.1f);
    EXPECT_NEAR(bystander.GetTransform().Position().x + a.GetTransform().LocalPosition().x, 1.0f, 1e-4f)
        << "read through its local place";
    world.Simulate(0.1f);
    BodyOf(b).SetVelocity({});
    b.SetActive(false);  // a disabled body writes no more, so it writes what it owes first
    EXPECT_NEAR(b.GetTransform().Position().x, 2.0f, 1e-4f);
    world.Simulate(0.1f);
    bystander.GetTransform().SetPosition({1, 1, 0});  // a change elsewhere
    BodyOf(c).Teleport({-5, 10});
    EXPECT_EQ(c.GetTransform().Position().x, -5.0f);
    EXPECT_NEAR(d.GetTransform().Position().x, 3.0f, 1e-4f);
    world.Simulate(0.1f);
    d.Destroy();
    EXPECT_NEAR(d.GetTransform().Position().x, 4.0f, 1e-4f) << "readable until the end of the frame";
    EXPECT_NEAR(a.GetTransform().Position().x, 4.0f, 1e-4f);

    // A static shape on a child of a body is where its parent's step put it, for the very next query.
    auto& carrier = Ball("carrier", {0, -10}, {10, 0});
    auto& sensor = Pocket("sensor", {0, 0}, 0.1f);
    sensor.SetParent(&carrier, false);
    world.Simulate(0.1f);
    eng::Collider2D* found[2] = {};
    ASSERT_EQ(world.OverlapCircle({1.25f, -10}, 0.01f, {.includeTriggers = false}, found), 1);
    EXPECT_EQ(&found[0]->GetObject(), &carrier);
    ASSERT_EQ(world.OverlapCircle({1, -10}, 0.01f, {.includeTriggers = true}, found), 2);
}

TEST(Bodies, OnlyScriptStepsTheWorldNeverTheFrameLoop) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    auto& ball = Ball("ball", {0, 0}, {1, 0});
    Ball("overlapping", {0.1f, 0});
    pump.Seconds(1.0);  // fifty fixed steps of the frame loop
    EXPECT_EQ(BodyOf(ball).Position(), (Vec2{0, 0}));
    EXPECT_TRUE(JournalOf(ball).entries.empty());
    world.Simulate();
    EXPECT_NE(BodyOf(ball).Position(), (Vec2{0, 0})) << "a step moves it and pushes the pair apart";
}

TEST(Bodies, MovePositionWaitsForTheNextStepAndTeleportIsImmediate) {
    eng::Engine engine;
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    auto& ball = Ball("ball", {0, 0}, {1, 0});
    auto& body = BodyOf(ball);

    body.MovePosition({5, 5});
    body.MovePosition({3, 0});  // the last move before a step wins
    EXPECT_EQ(body.Position(), (Vec2{0, 0}));
    EXPECT_TRUE(body.HasPendingMove());
    world.Simulate();
    EXPECT_FALSE(body.HasPendingMove());
    EXPECT_NEAR(body.Position().x, 3.02f, 1e-4f) << "moved, then stepped with its velocity kept";
    EXPECT_NEAR(ball.GetTransform().Position().x, 3.02f, 1e-4f);

    body.MovePosition({9, 9});
    body.Teleport({-2, 1});  // a teleport overrides a pending move
    EXPECT_EQ(body.Position(), (Vec2{-2, 1}));
    EXPECT_EQ(ball.GetTransform().Position().XY(), (Vec2{-2, 1}));
    EXPECT_EQ(body.Velocity(), (Vec2{1, 0}));
    world.Simulate();
    EXPECT_NEAR(body.Position().x, -1.98f, 1e-4f);
    EXPECT_NEAR(body.Position().y, 1.0f, 1e-4f);
}

TEST(Bodies, SetMassHoldsWhateverShapesTheBodyHas) {
    eng::Engine engine;
    auto& object = eng::SceneObject::Create("piece");
    auto& body = object.AddComponent<eng::Rigidbody2D>();
    body.SetMass(2.5f);
    object.AddComponent<eng::CircleCollider2D>(0.3f);
    EXPECT_FLOAT_EQ(body.NativeBody()->GetMass(), 2.5f);
    body.SetMass(-1.0f);  // refused
    EXPECT_FLOAT_EQ(body.Mass(), 2.5f);
    object.GetComponent<eng::CircleCollider2D>()->SetRadius(0.6f);
    EXPECT_FLOAT_EQ(body.NativeBody()->GetMass(), 2.5f) << "a new shape does not bring its own mass";
}

TEST(Bodies, CollidersFollowTheBodyComponentOfTheirObject) {
    eng::Engine engine;
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    auto& object = eng::SceneObject::Create("piece");
    object.GetTransform().SetPosition({1, 1, 0});
    auto& circle = object.AddComponent<eng::CircleCollider2D>(0.3f);
    EXPECT_EQ(circle.AttachedRigidbody(), nullptr);
    EXPECT_EQ(world.Native().GetBodyCount(), 1) << "a static shape of its own";

    auto& body = object.AddComponent<eng::Rigidbody2D>();
    EXPECT_EQ(circle.AttachedRigidbody(), &body);
    EXPECT_EQ(world.Native().GetBodyCount(), 1) << "the shape moved onto the new body";
    EXPECT_EQ(body.NativeBody()->GetFixtureList()->GetUserData().pointer, reinterpret_cast<uintptr_t>(&circle));

    body.Destroy();
    engine.RunFrame(0.0);  // the end of the frame destroys the component
    EXPECT_EQ(circle.AttachedRigidbody(), nullptr);
    ASSERT_EQ(world.Native().GetBodyCount(), 1);
    EXPECT_EQ(world.Native().GetBodyList()->GetType(), b2_staticBody);
    eng::Collider2D* found[1] = {};
    EXPECT_EQ(world.OverlapCircle({1, 1}, 0.1f, {}, found), 1) << "still a shape after losing its body";
}

TEST(Bodies, InactiveObjectIsNeitherSimulatedNorReportedNorFound) {
    eng::Engine engine;
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    auto& ball = Ball("ball", {0, 0}, {5, 0});
    auto& pocket = Pocket("pocket", {1, 0});
    auto& wall = Wall("wall", {2, -2}, {2, 2});
    ball.SetActive(false);
    auto& body = BodyOf(ball);

    Steps(world, 40);
    EXPECT_FALSE(body.IsSimulated());
    EXPECT_EQ(body.Position(), (Vec2{0, 0}));
    EXPECT_EQ(ball.GetTransform().Position().XY(), (Vec2{0, 0}));
    EXPECT_TRUE(JournalOf(pocket).entries.empty());
    EXPECT_TRUE(JournalOf(wall).entries.empty());
    eng::Collider2D* found[1] = {};
    EXPECT_EQ(world.OverlapCircle({0, 0}, 0.5f, {}, found), 0);

    // Back in play it carries on with the velocity it had; inside the pocket it goes dark again.
    ball.SetActive(true);
    ASSERT_GT(StepsUntil(world, [&] { return JournalOf(pocket).Count("enter") == 1; }), 0);
    ball.SetActive(false);
    EXPECT_EQ(JournalOf(pocket).Count("exit"), 0) << "ended contacts wait for the next step";
    world.Simulate();
    EXPECT_EQ(JournalOf(pocket).Count("exit"), 1);
    EXPECT_EQ(JournalOf(ball).Count("exit"), 0) << "an inactive object hears nothing";
    EXPECT_TRUE(JournalOf(wall).entries.empty());
}

// A piece caught in a pocket's cup lies still there for the rest of a match, on a layer that meets only
// the cup, while other pieces roll about. However the world steps it, it must stay exactly where it
// lies, and answer at once a teleport into a wall, a push and a layer that meets the rolling pieces.
TEST(Bodies, APieceLyingStillInACupStaysExactlyPutAndAnswersEveryChange) {
    constexpr int CaughtLayer = 9;
    constexpr int CupLayer = 10;
    constexpr float Radius = 0.3f;
    eng::Engine engine;
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    for (int layer = 0; layer < eng::PhysicsWorld2D::LayerCount; ++layer)
        world.SetLayerCollision(CaughtLayer, layer, layer == CupLayer);
    Wall("floor", {-1, -1}, {1, -1}).SetLayer(CupLayer);
    Wall("left", {-1, -1}, {-1, 1}).SetLayer(CupLayer);
    Wall("right", {1, -1}, {1, 1}).SetLayer(CupLayer);
    Wall("top", {-1, 1}, {1, 1}).SetLayer(CupLayer);
    auto& piece = Ball("caught", {0, -1 + Radius}, {}, Radius);
    piece.SetLayer(CaughtLayer);
    eng::Rigidbody2D& body = BodyOf(piece);
    auto& rolling = Ball("rolling", {-0.6f, 0.6f}, {2, 0.5f}, 0.1f);
    // The game's table friction stops a slow piece dead at every step.
    auto lieStill = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            body.SetVelocity({});
            world.Simulate();
        }
    };

    lieStill(300);  // the solver eases it out of the floor's skin first
    const b2Vec2 lying = body.NativeBody()->GetPosition();
    lieStill(100);
    EXPECT_EQ(body.NativeBody()->GetPosition(), lying) << "a piece lying still stays exactly where it lies";
    EXPECT_GT(BodyOf(rolling).Velocity().SqrMagnitude(), 0.0f) << "the other piece kept rolling meanwhile";

    // Teleported half into the left wall, it is pushed out as any stepped body is.
    body.Teleport({-1 + Radius / 2, 0});
    Steps(world, 10);
    EXPECT_GT(body.Position().x, -1 + Radius / 2 + 0.05f) << "the wall pushes the teleported piece out";

    lieStill(30);
    const Vec2 before = body.Position();
    body.SetVelocity({0, 2});
    world.Simulate();
    EXPECT_GT(body.Position().y, before.y) << "a push moves a piece that lay still";

    // Back on the rolling pieces' layer, a rolling piece knocks it.
    lieStill(30);
    piece.SetLayer(0);
    const Vec2 lay = body.Position();
    BodyOf(rolling).Teleport({lay.x + 0.6f, lay.y});
    BodyOf(rolling).SetVelocity({-3, 0});
    Steps(world, 15);
    EXPECT_GE(JournalOf(piece).Count("begin"), 1);
    EXPECT_NE(body.Position(), lay) << "the knock moves it";
}

}  // namespace
