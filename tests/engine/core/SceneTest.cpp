/*
 * Drives scene loads and object transforms through the engine and compares what happens with
 * hand-worked expectations. The scene tests share a fixture whose builders put journaling
 * components into scenes; asynchronous loads advance as the frame pump runs, and the journal shows
 * which objects came alive or died, and in what order. The transform tests use no fixture: each
 * makes an engine before its first object, then moves, turns and re-parents objects and checks
 * world and local placement against small sums.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"

namespace {

// Writes the owner's name with the hook, so one list shows both which object was affected and in
// what order. The journal is held by reference and must outlive the component.
class Marker : public eng::Component {
public:
    explicit Marker(std::vector<std::string>& journal) : _journal(journal) {}

protected:
    void OnCreated() override { _journal.push_back(GetObject().Name() + ":created"); }
    void OnDestroyed() override { _journal.push_back(GetObject().Name() + ":destroyed"); }

private:
    std::vector<std::string>& _journal;
};

struct SceneFixture : ::testing::Test {
    std::vector<std::string> journal;  // outlives the engine, whose teardown still logs into it
    eng::Engine engine;
    // Refers to the engine, so it is declared after it: members are destroyed in reverse order,
    // the pump first.
    eng::FramePump pump{engine};

    void SetUp() override {
        // Each builder keeps its own copy of the name, because it runs at load time, when this
        // loop variable is gone.
        for (std::string name : {"Main", "Game"})
            engine.Scenes().Register(name, [this, name](eng::Scene& scene) {
                scene.CreateObject(name + "Root").AddComponent<Marker>(journal);
            });
        // Adds an object before throwing, so the failure hits a scene that is already partly
        // built.
        engine.Scenes().Register("Broken", [](eng::Scene& scene) {
            scene.CreateObject("half");
            throw std::runtime_error("builder failed");
        });
    }
};

TEST_F(SceneFixture, SingleLoadReplacesTheSceneAndKeepsPersistentObjects) {
    auto& keeper = eng::SceneObject::Create("Keeper");
    keeper.AddComponent<Marker>(journal);
    // Has to come before the load below, which replaces the scene the keeper was created in.
    engine.Scenes().DontDestroyOnLoad(keeper);
    engine.Scenes().LoadSceneImmediate("Main");
    // Drops the creation entries logged so far. The keeper's absence from the later list then
    // shows that it was neither destroyed nor created again.
    journal.clear();

    auto op = engine.Scenes().LoadSceneAsync("Game");
    std::vector<float> progress{op->Progress()};
    while (!op->IsDone()) {
        pump.Frame();
        // Records a value only when it changes, so the expected list holds the stages and does not
        // depend on how many frames each one takes.
        if (progress.back() != op->Progress()) progress.push_back(op->Progress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.9f, 1.0f}));
    EXPECT_EQ(journal, (std::vector<std::string>{"MainRoot:destroyed", "GameRoot:created"}));
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Game");
    EXPECT_TRUE(keeper.IsAlive());
    EXPECT_TRUE(keeper.ActiveInHierarchy());
}

TEST_F(SceneFixture, BuiltSceneStaysInactiveUntilActivated) {
    auto op = engine.Scenes().LoadSceneAsync("Game");
    // The first frame runs the builder and stops at 0.9; the second one activates the scene, and
    // only then do creation hooks run.
    pump.Frame();
    ASSERT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_TRUE(journal.empty()) << "objects of a scene still loading get no hooks";
    pump.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"GameRoot:created"}));
}

TEST_F(SceneFixture, FailedLoadsReportTheirFailure) {
    // An unregistered name fails within the call itself, so the operation is done before any frame
    // is pumped.
    auto unknown = engine.Scenes().LoadSceneAsync("Nowhere");
    EXPECT_TRUE(unknown->IsDone());
    EXPECT_TRUE(unknown->Failed());
    EXPECT_NE(unknown->Error().find("Nowhere"), std::string::npos);

    auto broken = engine.Scenes().LoadSceneAsync("Broken");
    // The builder's exception ends up as the operation's error text and does not escape through
    // the pump.
    pump.Frames(2);
    EXPECT_TRUE(broken->IsDone());
    EXPECT_EQ(broken->Error(), "builder failed");
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "") << "the old scene stays";
}

TEST_F(SceneFixture, ActivationHooksRunBeforeTheSceneComesAlive) {
    bool sawInactive = false;
    // The flag holds only if the hook runs after the builder, which supplies the root object, and
    // before the creation hooks, which would fill the journal.
    engine.Scenes().AddActivationHook(
        [&](eng::Scene& scene) { sawInactive = !scene.RootObjects().front()->ActiveInHierarchy() && journal.empty(); });
    engine.Scenes().LoadSceneImmediate("Main");
    EXPECT_TRUE(sawInactive);
    EXPECT_EQ(journal, (std::vector<std::string>{"MainRoot:created"}));
}

TEST(Transform, ReparentingKeepsWorldOrLocalPlacement) {
    eng::Engine engine;
    auto& parent = eng::SceneObject::Create("p");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    auto& child = eng::SceneObject::Create("c");
    child.GetTransform().SetLocalPosition({12, 0, 0});

    // With true the world placement is kept and the local numbers change: the child had no turn in
    // the world, so under a parent turned by 90 its local angle becomes -90. The last check of
    // this test relies on that angle.
    child.SetParent(&parent, true);
    auto world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 12, 1e-4);
    EXPECT_NEAR(world.y, 0, 1e-4);
    auto local = child.GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, 0, 1e-4);  // 2 units along world x is -1 along the rotated, doubled local y
    EXPECT_NEAR(local.y, -1, 1e-4);
    // The child's own world position must map back to its local origin.
    EXPECT_NEAR(child.GetTransform().InverseTransformPoint({12, 0, 0}).y, 0, 1e-4);

    child.SetParent(nullptr, false);
    EXPECT_NEAR(child.GetTransform().Position().y, -1, 1e-4) << "keep-local: the local numbers become world";

    child.SetParent(&parent, false);
    // Takes a world position and has to find the local one: (0,4) from the parent, turned back by
    // 90 is (4,0), and halved by the scale is (2,0).
    child.GetTransform().SetPosition({10, 4, 0});
    EXPECT_NEAR(child.GetTransform().Position().x, 10, 1e-4);
    EXPECT_NEAR(child.GetTransform().Position().y, 4, 1e-4);
    EXPECT_NEAR(child.GetTransform().EulerAngles().z, 0, 1e-4) << "local -90 kept under the parent's 90";
}

TEST(Transform, SiblingOrderAndCycleRefusal) {
    eng::Engine engine;
    auto& parent = eng::SceneObject::Create("p");
    auto& a = eng::SceneObject::Create("a", &parent);
    auto& b = eng::SceneObject::Create("b", &parent);
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(&parent.GetChild(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1);
    // The parent would become a child of its own child, closing a loop in the hierarchy.
    EXPECT_THROW(parent.SetParent(&a), std::invalid_argument);
}

}  // namespace

namespace {

TEST_F(SceneFixture, AFailedActivationLeavesAnEmptyLiveSceneNotAHalfStartedOne) {
    engine.Scenes().LoadSceneImmediate("Main");
    int calls = 0;
    engine.Scenes().AddActivationHook([&](eng::Scene& scene) {
        // Throws for "Game" alone, so a scene of another name put in its place passes this hook.
        if (scene.Name() == "Game") throw std::runtime_error("start-up failed");
        ++calls;
    });
    auto op = engine.Scenes().LoadSceneAsync("Game");
    pump.Frames(2);
    EXPECT_TRUE(op->Failed());
    EXPECT_EQ(op->Error(), "start-up failed");
    // Neither scene is active afterwards: "Main" has already been replaced and "Game" could not
    // start.
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "");
    EXPECT_TRUE(engine.Scenes().ActiveScene().IsActivated());
    EXPECT_TRUE(eng::SceneObject::Create("after").ActiveInHierarchy());
}

TEST_F(SceneFixture, AnActivationHookMayAddAnotherHook) {
    int inner = 0;
    engine.Scenes().AddActivationHook([&](eng::Scene&) {
        // The hook list grows while it is being walked. The new hook may run during this load or
        // wait for the next one, so the test asks for at least one call after two loads.
        if (inner == 0) engine.Scenes().AddActivationHook([&](eng::Scene&) { ++inner; });
    });
    engine.Scenes().LoadSceneImmediate("Main");
    engine.Scenes().LoadSceneImmediate("Game");
    EXPECT_GE(inner, 1);
}

}  // namespace

namespace {

TEST(Transform, CachedWorldPlacementFollowsEveryChangeAboveIt) {
    eng::Engine engine;
    auto& root = eng::SceneObject::Create("root");
    auto& mid = eng::SceneObject::Create("mid", &root);
    auto& leaf = eng::SceneObject::Create("leaf", &mid);
    leaf.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(leaf.GetTransform().Position().x, 1, 1e-5);  // fills the caches down the chain

    root.GetTransform().SetLocalPosition({0, 5, 0});
    EXPECT_NEAR(leaf.GetTransform().Position().y, 5, 1e-5);
    // Turned by 90, the leaf's (1,0) becomes (0,1); with the root at (0,5) that gives (0,6).
    mid.GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(leaf.GetTransform().Position().x, 0, 1e-5);
    EXPECT_NEAR(leaf.GetTransform().Position().y, 6, 1e-5);
    EXPECT_EQ(leaf.GetTransform().EulerAngles().z, 90);
    root.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_NEAR(leaf.GetTransform().Position().y, 7, 1e-5) << "(0,5) + 2 x (0,1)";
    root.GetTransform().SetLocalEulerAngles({0, 0, 15});
    EXPECT_EQ(leaf.GetTransform().EulerAngles().z, 105) << "the turn above is added to the cached one";

    // Only the leaf's own place was read: the walk down must not stop at it.
    auto& tip = eng::SceneObject::Create("tip", &leaf);
    tip.GetTransform().SetLocalPosition({1, 0, 0});
    // Reading the tip fills its cache, so the later read shows whether a change to the leaf makes
    // it stale.
    eng::Vec3 before = tip.GetTransform().Position();
    leaf.GetTransform().SetLocalPosition({1, 1, 0});
    EXPECT_NE(tip.GetTransform().Position(), before);
    leaf.GetTransform().SetLocalPosition({1, 0, 0});
    root.GetTransform().SetLocalEulerAngles({0, 0, 0});

    auto& other = eng::SceneObject::Create("other");
    other.GetTransform().SetLocalPosition({-10, 0, 0});
    // The local numbers are kept, so mid still turns by 90 and the leaf lies at (-10,1). The
    // root's doubled scale no longer counts.
    mid.SetParent(&other, false);
    EXPECT_NEAR(leaf.GetTransform().Position().x, -10, 1e-5) << "re-parenting makes the caches stale too";
    EXPECT_NEAR(leaf.GetTransform().InverseTransformPoint({-10, 2, 0}).x, 1, 1e-5) << "one up in world is one along the turned leaf x";

    // No turn, turns about a single axis and a turn about three, so a shortcut for simple angles
    // would be checked as well as the full form. The uneven scale makes a swapped order of
    // rotation and scale show up.
    struct Case { eng::Vec3 euler; } cases[] = {{{0, 0, 0}}, {{0, 0, 30}}, {{0, 60, 0}}, {{10, 20, 30}}};
    for (auto [euler] : cases) {
        eng::Mat4 expected = eng::Mat4::Translate({1, 2, 3}) * eng::Mat4::RotateEuler(euler) * eng::Mat4::Scale({2, 3, 4});
        eng::Mat4 actual = eng::Mat4::TRS({1, 2, 3}, euler, {2, 3, 4});
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5) << i;
    }
}

}  // namespace
