/*
 * Checks a pool that hands out component instances and takes them back for reuse. Instances are
 * grouped into sub-pools by the key or instance id of their template, whose factory runs when no
 * idle instance is left. Giving an instance back deactivates it and leaves it under its current
 * parent; the next request activates it again and moves it. The tests follow this cycle through a
 * counter of factory calls, the hook counts in the probe and the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "framework/pool/InstancePool.h"

namespace {

using carrom::InstancePool;
using carrom::PoolTemplate;

// Counts the pool's callbacks, so a test can tell a real hand-out or give-back from one that was
// refused.
struct Probe final : eng::Component, carrom::IPoolObject {
    int awakes = 0;
    int returns = 0;
    void OnAwakePoolObject() override { ++awakes; }
    void OnDestroyPoolObject() override { ++returns; }
};

// Lacks the pool interface and differs in type from the probe, which the key clash test relies on.
struct Marker final : eng::Component {};

// Members are initialised in declaration order: the engine has to exist before the pump and the
// scene objects, and the build counter before the template whose factory increments it.
struct InstancePoolTest : ::testing::Test {
    eng::Engine engine;
    eng::FramePump pump{engine};
    InstancePool pool;
    int built = 0;
    // The factory numbers its objects, Probe1, Probe2 and so on, so a name shows which build an
    // instance came from.
    PoolTemplate<Probe> probes{"Probe", [this](eng::Transform* parent) -> Probe& {
                                   ++built;
                                   auto& object = eng::SceneObject::Create("Probe" + std::to_string(built),
                                                                           parent ? &parent->GetObject() : nullptr);
                                   return object.AddComponent<Probe>();
                               }};
    eng::SceneObject& board = eng::SceneObject::Create("Board");
    eng::SceneObject& tray = eng::SceneObject::Create("Tray");

    // The two parents stand at different points so that a move between them reveals whether world
    // or local coordinates were kept.
    void SetUp() override {
        board.GetTransform().SetPosition({10, 0, 0});
        tray.GetTransform().SetPosition({0, 5, 0});
    }
};

TEST_F(InstancePoolTest, HandsOutTheSameInstanceAgainAfterItIsGivenBack) {
    Probe& first = pool.Instantiate(probes, &board.GetTransform());
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(first.GetObject().ActiveSelf());
    EXPECT_EQ(first.GetObject().Parent(), &board);
    EXPECT_EQ(first.awakes, 1);

    // Seen from the board at (10, 0) this point is (-7, 4). Had the local position been kept on
    // the move to the tray at (0, 5), the probe would end up at (-7, 9) instead of (3, 4).
    first.GetTransform().SetPosition({3, 4, 0});
    pool.Destroy(first);
    EXPECT_FALSE(first.GetObject().ActiveSelf());
    EXPECT_EQ(first.GetObject().Parent(), &board) << "given back where it stands";
    EXPECT_EQ(first.returns, 1);
    EXPECT_EQ(pool.IdleCount("Probe"), 1u);

    Probe& again = pool.Instantiate(probes, &tray.GetTransform());
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(again.GetObject().ActiveSelf());
    EXPECT_EQ(again.GetObject().Parent(), &tray);
    EXPECT_FLOAT_EQ(again.GetTransform().Position().x, 3) << "keeps its place in the world";
    EXPECT_FLOAT_EQ(again.GetTransform().Position().y, 4);
    EXPECT_EQ(again.awakes, 2);

    Probe& second = pool.Instantiate(probes, &tray.GetTransform());
    EXPECT_NE(&second, &first) << "an empty sub-pool grows by one";
    EXPECT_EQ(built, 2);
    EXPECT_EQ(second.GetObject().Parent(), &tray);
}

TEST_F(InstancePoolTest, RefusesToTakeBackWhatItDidNotHandOut) {
    auto& stranger = eng::SceneObject::Create("Stranger").AddComponent<Probe>();
    eng::LogCapture log;
    // An instance the pool did not hand out must stay active and get no callback, since taking it
    // in would later hand foreign objects to callers.
    pool.Destroy(stranger);
    EXPECT_TRUE(stranger.GetObject().ActiveSelf());
    EXPECT_EQ(stranger.returns, 0);

    Probe& probe = pool.Instantiate(probes, nullptr);
    pool.Destroy(probe);
    pool.Destroy(probe);
    EXPECT_EQ(probe.returns, 1) << "a second give-back is refused";
    EXPECT_EQ(pool.IdleCount("Probe"), 1u);
    // One error comes from the stranger and one from the repeated give-back. Accepting the latter
    // would list one probe twice and let two callers share it.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("engine_debugger", eng::LogLevel::Error,
                             "Can't Destroy object via InstancePool. The object has either already been destroyed or "
                             "has not been instantiated via InstancePool."));
}

TEST_F(InstancePoolTest, ASecondCreatePoolChangesNothing) {
    eng::LogCapture log;
    pool.CreatePool(probes, &board.GetTransform(), 2);
    pool.CreatePool(probes, &tray.GetTransform(), 5);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Can't create Pool. Already have Pool for Probe."));
    EXPECT_EQ(pool.IdleCount("Probe"), 2u);
    EXPECT_EQ(board.ChildCount(), 2u);
    EXPECT_FALSE(board.GetChild(0).ActiveSelf()) << "idle instances wait inactive";

    // Two requests use up the idle pair and the third builds one more. Three builds in total also
    // show that the refused call with a count of 5 built nothing.
    pool.Instantiate(probes, &tray.GetTransform());
    pool.Instantiate(probes, &tray.GetTransform());
    pool.Instantiate(probes, &tray.GetTransform());
    EXPECT_EQ(built, 3);
    EXPECT_EQ(tray.ChildCount(), 3u) << "the third is made under the first default parent and moved";
}

TEST_F(InstancePoolTest, DisposeDestroysOnlyIdleInstances) {
    Probe& out1 = pool.Instantiate(probes, &board.GetTransform());
    Probe& out2 = pool.Instantiate(probes, &board.GetTransform());
    Probe& idle = pool.Instantiate(probes, &board.GetTransform());
    Probe& gone = pool.Instantiate(probes, &board.GetTransform());
    pool.Destroy(idle);
    pool.Destroy(gone);
    // The reference tests false once its target is destroyed, which lets the test ask about the
    // probe after it is gone.
    eng::Ref<Probe> idleRef(idle);
    gone.GetObject().Destroy();  // the engine takes it first
    // The frame lets the engine finish the destruction, so the pool meets a dead idle entry when
    // it is disposed.
    pump.Frame();

    pool.Dispose();
    pump.Frame();
    EXPECT_FALSE(idleRef);
    EXPECT_EQ(board.ChildCount(), 2u);
    EXPECT_TRUE(out1.GetObject().ActiveSelf());

    eng::LogCapture log;
    pool.Destroy(out2);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u) << "handed-out instances can no longer be given back";
    EXPECT_TRUE(out2.GetObject().ActiveSelf());

    Probe& fresh = pool.Instantiate(probes, &tray.GetTransform());
    // Four probes were built before the disposal; the fifth shows that no old instance was reused.
    EXPECT_EQ(built, 5) << "the pool starts again from scratch";
    pool.Destroy(fresh);
    EXPECT_EQ(pool.IdleCount("Probe"), 1u);
}

TEST_F(InstancePoolTest, SkipsIdleInstancesThatTheEngineDestroyed) {
    pool.CreatePool(probes, &board.GetTransform(), 2);
    // This removes Probe1, the first idle instance, behind the pool's back, so the request below
    // has to pass over it and deliver Probe2.
    board.GetChild(0).Destroy();
    pump.Frame();
    Probe& probe = pool.Instantiate(probes, &tray.GetTransform());
    EXPECT_EQ(probe.GetObject().Name(), "Probe2");

    tray.Destroy();  // with the handed-out probe
    pump.Frame();
    Probe& next = pool.Instantiate(probes, &board.GetTransform());
    EXPECT_EQ(next.GetObject().Name(), "Probe3");
}

TEST_F(InstancePoolTest, SubPoolsGoByTheTemplatesInstanceIdOrKey) {
    auto& redTemplate = eng::SceneObject::Create("Red").AddComponent<Probe>();
    auto& blueTemplate = eng::SceneObject::Create("Blue").AddComponent<Probe>();
    // The factory holds a reference to the pattern, not a copy, so the pattern component must
    // outlive the template built from it.
    auto copyOf = [](Probe& pattern) {
        return [&pattern](eng::Transform* parent) -> Probe& {
            return eng::SceneObject::Create(pattern.GetObject().Name() + " copy",
                                            parent ? &parent->GetObject() : nullptr)
                .AddComponent<Probe>();
        };
    };
    PoolTemplate<Probe> red(redTemplate, copyOf(redTemplate));
    PoolTemplate<Probe> blue(blueTemplate, copyOf(blueTemplate));
    Probe& r = pool.Instantiate(red, nullptr);
    pool.Destroy(r);
    Probe& b = pool.Instantiate(blue, nullptr);
    EXPECT_EQ(b.GetObject().Name(), "Blue copy");
    EXPECT_EQ(pool.IdleCount(redTemplate.GetInstanceId()), 1u);

    // Shares the key of the probe template but yields another component type, so both templates
    // lead to one sub-pool.
    PoolTemplate<Marker> clash{
        "Probe", [](eng::Transform*) -> Marker& { return eng::SceneObject::Create("Marker").AddComponent<Marker>(); }};
    // An idle probe must be waiting under the key; with an empty sub-pool the request would have
    // no instance of the wrong type to meet.
    pool.Destroy(pool.Instantiate(probes, nullptr));
    EXPECT_THROW(pool.Instantiate(clash, nullptr), std::bad_cast);
    EXPECT_EQ(pool.IdleCount("Probe"), 1u) << "the instance of the other type stays in its sub-pool";
}

TEST_F(InstancePoolTest, WritesDebugLinesWhenAsked) {
    eng::LogCapture log;
    pool.Destroy(pool.Instantiate(probes, nullptr));
    EXPECT_EQ(log.Count(eng::LogLevel::Debug), 0u);
    // Logging is off by default, as the zero count shows, and the flag takes effect on a pool
    // already in use.
    pool.logEnabled = true;
    pool.Destroy(pool.Instantiate(probes, nullptr));
    EXPECT_TRUE(log.Contains("carrom::InstancePool.Instantiate: key Probe"));
    EXPECT_TRUE(log.Contains("carrom::InstancePool.Destroy: instance"));
}

}  // namespace
