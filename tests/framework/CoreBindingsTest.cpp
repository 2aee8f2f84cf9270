/*
 * Exercises the core services on a live engine and container: typed storage, service bindings,
 * controller lifetimes, actors, pointer input and camera conversion. The container tests share a
 * fixture that binds a routine runner, runs the installer and finishes the container before
 * anything is resolved. The controller tests drive one probe class whose run stays suspended until
 * its gate is opened, so each test decides when a run ends. Scene tests create an engine before
 * their objects and pump a frame where destruction has to take effect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/di/ResolveException.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Frames.h"
#include "framework/core/BaseControllerWithResult.h"
#include "framework/core/CameraExtenstion.h"
#include "framework/core/CoreInstaller.h"
#include "framework/core/DataBucket.h"
#include "framework/core/GameplayEventBus.h"
#include "framework/core/GlobalEventBus.h"
#include "framework/core/IActorProvider.h"
#include "framework/core/IControllerProvider.h"
#include "framework/core/InteractiveObject.h"
#include "framework/core/MonoActor.h"
#include "framework/core/UIActor.h"
#include "framework/extras/ApplicationSupport.h"
#include "framework/extras/DisposableSource.h"
#include "framework/scene/ILoadSceneController.h"

using ::testing::ElementsAre;

namespace {

// Serves as stored value, controller parameter and event message in the tests below.
struct MatchSetup {
    std::string league;
};
// The virtual destructor makes the type polymorphic, so a stored ChestReward can be recognised as
// a Reward at run time.
struct Reward {
    virtual ~Reward() = default;
    int coins = 0;
};
struct ChestReward : Reward {
    int cards = 0;
};

// A second Put under the same type and tag overwrites, so "silver" comes back and not "bronze";
// the failed second take shows that the first one removed the entry. The tagged and untagged
// entries do not touch each other.
TEST(DataBucket, PutReplacesAndTakeEmptiesTheKey) {
    carrom::DataBucket bucket;
    carrom::IDataBucket& data = bucket;
    data.Put(MatchSetup{"bronze"}, "next");
    data.Put(MatchSetup{"silver"}, "next");
    data.Put(MatchSetup{"gold"});
    data.Put(MatchSetup{"wood"}, "");  // no tag and an empty tag are one key

    MatchSetup taken;
    ASSERT_TRUE(data.TryTake(taken, "next"));
    EXPECT_EQ(taken.league, "silver");
    EXPECT_FALSE(data.TryTake(taken, "next"));
    ASSERT_TRUE(data.TryTake(taken));
    EXPECT_EQ(taken.league, "wood");
    // The key is the type's name, an underscore and the tag. The expected text includes the
    // anonymous namespace, so moving MatchSetup out of it changes this string.
    EXPECT_EQ(carrom::IDataBucket::KeyOf<MatchSetup>("x"), "(anonymous namespace)::MatchSetup_x");
}

// A search by base type passes over the int and matches the ChestReward although its tag is never
// given. The result is a plain Reward, so it carries the 50 coins but no cards; the later take by
// exact type and tag still finds the whole chest.
TEST(DataBucket, AnyOfFindsDerivedValuesUnderAnyTagAndLeavesThem) {
    carrom::DataBucket bucket;
    bucket.Put(7, "count");
    ChestReward chest;
    chest.coins = 50;
    chest.cards = 3;
    bucket.Put(chest, "won");

    Reward reward;
    ASSERT_TRUE(bucket.TryTakeAnyOf(reward));
    EXPECT_EQ(reward.coins, 50);
    ChestReward again;
    EXPECT_TRUE(bucket.TryTake(again, "won"));  // still stored
    EXPECT_EQ(again.cards, 3);
    MatchSetup none;
    EXPECT_FALSE(bucket.TryTakeAnyOf(none));
}

// A controller whose parameters come from the container while it is made.
struct ShotController {
    std::shared_ptr<MatchSetup> setup;
    static std::shared_ptr<ShotController> Create(eng::Resolver& r) {
        auto c = std::make_shared<ShotController>();
        // Resolved while Create runs, so a MatchSetup has to be available at that very moment;
        // later the controller lives on its own pointer.
        c->setup = r.Get<MatchSetup>();
        return c;
    }
};

// Members are constructed before the constructor body, so the engine already exists when the scene
// object is created. The runner and the controller are bound ahead of the installer, and Finish
// comes last because the tests start resolving right after it.
struct CoreInstallerTest : ::testing::Test {
    CoreInstallerTest() {
        auto& host = eng::SceneObject::Create("ApplicationSupport");
        auto& support = host.AddComponent<carrom::ApplicationSupport>();
        container.Bind<carrom::IRoutineRunner>().FromComponent<carrom::ApplicationSupport>(support);
        container.Bind<ShotController>();
        carrom::CoreInstaller installer;
        installer.InstallBindings(container);
        container.Finish();
    }

    // Declared ahead of the container, so it is destroyed after it and outlives whatever the
    // container holds.
    eng::Engine engine;
    eng::Container container;
};

// Two resolutions giving equal pointers show one shared instance per service. The gameplay bus is
// cast to the interface first, so that both addresses are compared as the same type.
TEST_F(CoreInstallerTest, BindsEachServiceOnce) {
    auto bus = container.Get<carrom::IEventBus>();
    EXPECT_EQ(bus, container.Get<carrom::IEventBus>());
    EXPECT_NE(dynamic_cast<carrom::GlobalEventBus*>(bus.get()), nullptr);
    auto gameplay = container.Get<carrom::GameplayEventBus>();
    EXPECT_NE(static_cast<carrom::IEventBus*>(gameplay.get()), bus.get());
    EXPECT_EQ(container.Get<carrom::IDataBucket>(), container.Get<carrom::IDataBucket>());
    EXPECT_EQ(container.Get<carrom::ILoadSceneController>(), container.Get<carrom::ILoadSceneController>());
    EXPECT_NE(container.Get<carrom::IActorProvider>(), nullptr);
    EXPECT_NE(container.Get<carrom::IControllerProvider>(), nullptr);
}

// The MatchSetup passed to the provider is visible to Create during that one call and leaves no
// binding behind. That is why the second call, made without parameters, throws instead of reusing
// "gold".
TEST_F(CoreInstallerTest, ControllerProviderLendsTheParametersForOneResolution) {
    auto provider = container.Get<carrom::IControllerProvider>();
    auto controller = provider->Get<ShotController>(std::make_shared<MatchSetup>(MatchSetup{"gold"}));
    EXPECT_EQ(controller->setup->league, "gold");
    EXPECT_FALSE(container.HasBinding<MatchSetup>());

    EXPECT_THROW(provider->Get<ShotController>(), eng::ResolveException);  // no parameters, no controller
}

// Disposing the container drops the subscriptions of the bus it made. The bus taken beforehand can
// still be posted to, but the handler is no longer reached.
TEST_F(CoreInstallerTest, ContextEndDisposesTheBuses) {
    auto bus = container.Get<carrom::IEventBus>();
    int calls = 0;
    bus->Subscribe<MatchSetup>([&] { ++calls; });
    container.Dispose();
    bus->Post(MatchSetup{});
    EXPECT_EQ(calls, 0);
}

// Probe controller that counts its runs and holds each at the gate. Finish opens the inherited
// Complete to the tests, so a result can arrive while the run is still waiting.
class CountingController final : public carrom::BaseControllerWithResult<int> {
public:
    // Optional: while it is null, disposal records nothing.
    std::vector<std::string>* log = nullptr;
    eng::CompletionSource<> gate;
    int starts = 0;

    void Finish(int result) { Complete(result); }

protected:
    eng::Task<> OnStartAsync() override {
        ++starts;
        // The run ignores cancellation by itself and continues only once the gate is set.
        co_await gate.Task();
    }
    void OnDispose() override {
        if (log) log->push_back(std::string("dispose, disposed ") + (IsDisposed() ? "yes" : "no"));
    }
};

// The hook logs "disposed no", so the flag is still unset while it runs and clean-up code sees a
// controller that is not yet disposed. The token and then the disposables follow, and the second
// Dispose adds no entry.
TEST(BaseController, DisposeRunsTheCleanUpFirstThenTheTokenThenTheDisposablesOnce) {
    std::vector<std::string> log;
    CountingController controller;
    controller.log = &log;
    auto registration = controller.DisposeToken().Register([&] { log.push_back("token"); });
    controller.AddDisposable(std::make_shared<carrom::DisposableSource>([&] { log.push_back("disposable"); }));

    controller.Dispose();
    controller.Dispose();

    EXPECT_THAT(log, ElementsAre("dispose, disposed no", "token", "disposable"));
    EXPECT_TRUE(controller.IsDisposed());
}

// The gate is never opened here, so it is Complete that finishes the first task, not the end of
// the run. Asking again runs OnStartAsync once more, yet the answer is the stored 5.
TEST(BaseControllerWithResult, OneResultForEveryAsking) {
    eng::Engine engine;
    CountingController controller;
    auto first = controller.GetResultAsync({});
    EXPECT_EQ(controller.starts, 1);
    controller.Finish(5);
    controller.Finish(6);  // the first result stays
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.GetResult(), 5);

    auto second = controller.GetResultAsync({});
    EXPECT_EQ(controller.starts, 2);  // started again
    EXPECT_EQ(second.GetResult(), 5);
}

// Cancelling comes before the gate opens, so the run ends normally but under a cancelled token and
// yields the default int, 0. The second request yields 0 as well, and its failure shows up in the
// log, with the controller's class name, instead of as an exception.
TEST(BaseControllerWithResult, CancelledRunGivesTheEmptyResultAndADisposedOneIsLogged) {
    eng::Engine engine;
    eng::LogCapture log;
    CountingController controller;
    eng::CancellationTokenSource cts;
    auto result = controller.GetResultAsync(cts.Token());
    cts.Cancel();
    controller.gate.SetResult();  // the run ends with its token cancelled
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.GetResult(), 0);

    // The previous run's token is cancelled: asking again fails the run, which is only logged.
    auto again = controller.GetResultAsync({});
    EXPECT_TRUE(log.Contains("Attempt to get result from the disposed controller. Controller: CountingController"));
    EXPECT_EQ(again.GetResult(), 0);
}

class ProbeActor final : public carrom::MonoActor {};

// With the parent at x = 10 and the piece at local x = 1, attaching without keeping the world
// place gives 10 + 1 = 11. Detaching while keeping it leaves 11, and attaching again while keeping
// it turns 11 back into local 1.
TEST(MonoActor, OwnsItsDisposablesAndItsObject) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    auto& parent = eng::SceneObject::Create("Board");
    parent.GetTransform().SetPosition({10, 0, 0});
    auto& object = eng::SceneObject::Create("Piece");
    object.GetTransform().SetPosition({1, 2, 0});
    auto& actor = object.AddComponent<ProbeActor>();
    int disposed = 0;
    actor.AddDisposable(std::make_shared<carrom::DisposableSource>([&] { ++disposed; }));
    // Adds 100 where the other adds 1, so the final count of 1 proves both that the removed entry
    // never ran and that the kept one ran once.
    auto removed = std::make_shared<carrom::DisposableSource>([&] { disposed += 100; });
    actor.AddDisposable(removed);
    actor.RemoveDisposable(removed);

    actor.SetParent(&parent.GetTransform(), false);  // keeps its local values
    EXPECT_FLOAT_EQ(actor.Transform().Position().x, 11);
    actor.SetParent(nullptr, true);  // keeps its place in the world
    EXPECT_FLOAT_EQ(actor.Transform().Position().x, 11);
    actor.SetParent(&parent.GetTransform(), true);
    EXPECT_FLOAT_EQ(actor.Transform().LocalPosition().x, 1);

    parent.SetActive(false);
    EXPECT_FALSE(actor.IsActive());  // read: the hierarchy
    actor.SetActive(true);           // write: its own flag
    EXPECT_FALSE(actor.IsActive());
    parent.SetActive(true);
    EXPECT_TRUE(actor.IsActive());

    // Tracks the object without keeping it alive; it tests false once the object is destroyed,
    // when the plain references above must no longer be used.
    eng::Ref<eng::SceneObject> handle(&object);
    actor.Destroy();
    // A repeated Destroy is harmless: the disposables still run a single time.
    actor.Destroy();
    pump.Frame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(disposed, 1);
}

class ProbeUIActor final : public carrom::UIActor {};

// The test adds no RectTransform of its own, so the one found on the object comes with the actor.
// The address comparisons show that the class and its interface hand out that same component, not
// a copy.
TEST(UIActor, TakesTheRectangleOfItsObject) {
    eng::Engine engine;
    auto& object = eng::SceneObject::Create("Popup");
    auto& actor = object.AddComponent<ProbeUIActor>();
    EXPECT_EQ(&actor.UiRect(), object.GetComponent<eng::RectTransform>());
    carrom::IUIActor& asInterface = actor;
    EXPECT_EQ(&asInterface.UiRect(), &actor.UiRect());
}

// Input arriving while the flag is off is dropped and not queued: after switching it on, only the
// new events are seen. The handler turns delta x = 3 into "drag 3".
TEST(InteractiveObject, DropsInputWhileNotInteractable) {
    eng::Engine engine;
    auto& touch = eng::SceneObject::Create("StrikerTouch").AddComponent<carrom::InteractiveObject>();
    std::vector<std::string> seen;
    auto down = touch.onPointerDown.Subscribe([&](eng::PointerEventData&) { seen.push_back("down"); });
    auto drag = touch.onDrag.Subscribe(
        [&](eng::PointerEventData& d) { seen.push_back("drag " + std::to_string(int(d.delta.x))); });
    eng::PointerEventData data;
    data.delta = {3, 0};

    touch.interactable = false;
    touch.OnPointerDown(data);
    touch.OnDrag(data);
    EXPECT_TRUE(seen.empty());

    touch.interactable = true;
    touch.OnPointerDown(data);
    touch.OnDrag(data);
    touch.OnEndDrag(data);  // nobody listens: nothing happens
    EXPECT_THAT(seen, ElementsAre("down", "drag 3"));
    // Both handlers write to the local `seen`, which is destroyed before the engine that owns the
    // object, so they are detached here.
    down.Dispose();
    drag.Dispose();
}

// X and y must agree with the camera's own conversion, while z comes back exactly as passed in,
// for 0 as well as for 4.
TEST(CameraExtenstion, ScreenToWorldKeepsTheScreenZ) {
    eng::Engine engine;
    auto& camera = eng::SceneObject::Create("Camera").AddComponent<eng::Camera>();
    for (float z : {0.0f, 4.0f}) {
        eng::Vec3 world = carrom::CameraExtenstion::ScreenToWorld(camera, {10, 20, z});
        eng::Vec3 expected = camera.ScreenToWorldPoint({10, 20, z});
        EXPECT_FLOAT_EQ(world.x, expected.x);
        EXPECT_FLOAT_EQ(world.y, expected.y);
        EXPECT_FLOAT_EQ(world.z, z);
    }
}

}  // namespace
