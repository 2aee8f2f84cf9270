/*
 * Checks how project and scene contexts start, inject and end the objects of a running engine. A
 * shared journal collects lines from installers, probes and services, and the tests compare it
 * with the full expected sequence. The project context runs once, before the first scene that
 * needs it; each scene context then installs its own bindings, injects its tree and falls back to
 * the project for what it lacks. Scene objects and services end with their scene, those of the
 * project with the engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/IInjectable.h"
#include "engine/di/Installer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace ctxtest {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

// Carries no data: the tests compare pointers to learn which container's bus was handed out.
struct Bus {};
struct Missing {};

using Bind = std::function<void(eng::Container&)>;

// Writes down its injection and its bindings; resolves the bus when someone bound it already.
class RecordingInstaller : public eng::Installer {
public:
    RecordingInstaller(Journal& journal, std::string name, Bind bind = {})
        : _journal(journal), _name(std::move(name)), _bind(std::move(bind)) {}
    void Construct(eng::Resolver& r) override {
        _journal.Add(_name + ".Construct");
        // Tolerates a missing bus, because the project's installer is constructed before its own
        // bindings exist; Get would throw there.
        bus = r.TryGet<Bus>();
    }
    void InstallBindings(eng::Container& c) override {
        _journal.Add(_name + ".InstallBindings");
        // The function may be empty, as when a scene adds no bindings; calling it then would
        // throw.
        if (_bind) _bind(c);
    }
    std::shared_ptr<Bus> bus;

private:
    Journal& _journal;
    std::string _name;
    Bind _bind;
};

// An installer that lives on a scene object, so the context is given a reference to it and does
// not make it.
class InstallerComponent : public eng::Component, public eng::Installer {
public:
    InstallerComponent(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Construct(eng::Resolver&) override { _journal.Add(_name + ".Construct"); }
    void InstallBindings(eng::Container&) override { _journal.Add(_name + ".InstallBindings"); }

private:
    Journal& _journal;
    std::string _name;
};

// A scene component that records its injection and its lifecycle hooks.
class Probe : public eng::Component, public eng::IInjectable {
public:
    Probe(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Construct(eng::Resolver& r) override {
        // Logs before resolving, so the journal shows the attempt even when the bus cannot be
        // found.
        _journal.Add(_name + ".Construct");
        bus = r.Get<Bus>();
    }
    std::shared_ptr<Bus> bus;

protected:
    void OnCreated() override { _journal.Add(_name + ".OnCreated"); }
    void OnEnabled() override { _journal.Add(_name + ".OnEnabled"); }
    void OnStart() override { _journal.Add(_name + ".OnStart"); }

private:
    Journal& _journal;
    std::string _name;
};

class NeedsMissing : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& r) override { r.Get<Missing>(); }
};

// A service with both hooks, named by N in the journal.
template <int N>
struct Service : eng::IInitializable, eng::IDisposable {
    // Needs a Journal binding. A scene service finds the one bound in the project, as the scenes
    // here do not bind their own.
    static std::shared_ptr<Service> Create(eng::Resolver& r) {
        auto service = std::make_shared<Service>();
        service->journal = r.Get<Journal>();
        service->journal->Add("service" + std::to_string(N) + ".made");
        return service;
    }
    void Initialize() override { journal->Add("service" + std::to_string(N) + ".Initialize"); }
    void Dispose() override { journal->Add("service" + std::to_string(N) + ".Dispose"); }
    std::shared_ptr<Journal> journal;
};

struct ISupport {
    virtual ~ISupport() = default;
};
// Made by the container on a new object; notes whether it had its bus when it was created.
class Support : public eng::Component, public eng::IInjectable, public ISupport {
public:
    void Construct(eng::Resolver& r) override { _bus = r.Get<Bus>(); }
    bool createdWithBus = false;

protected:
    // Records the state at the moment of the hook; looking at the bus later could not tell whether
    // injection came before or after.
    void OnCreated() override { createdWithBus = _bus != nullptr; }

private:
    std::shared_ptr<Bus> _bus;
};

}  // namespace ctxtest

namespace {

using namespace ctxtest;

struct ContextFixture : ::testing::Test {
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();  // outlives the engine's teardown
    eng::Engine engine;
    eng::FramePump pump{engine};
    // Owned by the engine and held by reference, so it must not be used after the engine is gone.
    eng::ProjectContext& project = engine.Service<eng::ProjectContext>();

    void SetUp() override {
        project.AddInstaller<RecordingInstaller>(*journal, "project", [this](eng::Container& c) {
            c.Bind<Journal>().FromInstance(journal);
            c.Bind<Bus>().AsSingle();
        });
        engine.Scenes().Register("Empty", [](eng::Scene&) {});
    }

    // A scene whose root holds the context, its installers and a small tree of probes.
    void RegisterGame(Bind sceneBindings = {}) {
        // The builder runs at load time and may run more than once, so it keeps its own copy of
        // the bindings.
        engine.Scenes().Register("Game", [this, sceneBindings](eng::Scene& scene) {
            auto& root = scene.CreateObject("Root");
            auto& context = root.AddComponent<eng::SceneContext>();
            context.AddInstaller<RecordingInstaller>(*journal, "first", sceneBindings);
            context.AddInstallerComponent(root.AddComponent<InstallerComponent>(*journal, "second"));
            root.AddComponent<Probe>(*journal, "root");
            // B hangs under A while C is a second child of the root. Depth first gives a, b, c;
            // level by level would give a, c, b.
            auto& a = eng::SceneObject::Create("A", &root);
            a.AddComponent<Probe>(*journal, "a");
            eng::SceneObject::Create("B", &a).AddComponent<Probe>(*journal, "b");
            eng::SceneObject::Create("C", &root).AddComponent<Probe>(*journal, "c");
        });
    }

    eng::SceneContext& GameContext() {
        // Follows the pointers without a check, so it may be called only while a scene with a
        // "Root" that has a context is active.
        return *engine.Scenes().ActiveScene().FindRoot("Root")->GetComponent<eng::SceneContext>();
    }
};

TEST_F(ContextFixture, SceneStartsUpInTheDefinedOrder) {
    RegisterGame([](eng::Container& c) {
        c.BindInterfacesAndSelfTo<Service<1>, eng::IInitializable, eng::IDisposable>().AsSingle().NonLazy();
    });
    engine.Scenes().LoadSceneImmediate("Game");
    // All injection and all eager services come before the first creation hook, so a component can
    // use its dependencies from OnCreated on.
    EXPECT_THAT(journal->lines,
                ElementsAre("project.Construct", "project.InstallBindings",  // the project runs first, once
                            "first.Construct", "first.InstallBindings", "second.Construct", "second.InstallBindings",
                            "root.Construct", "a.Construct", "b.Construct", "c.Construct",  // depth first
                            "service1.made", "service1.Initialize",                         // eager, then hooks
                            "root.OnCreated", "a.OnCreated", "b.OnCreated", "c.OnCreated",  //
                            "root.OnEnabled", "a.OnEnabled", "b.OnEnabled", "c.OnEnabled"));
    journal->lines.clear();
    // OnStart is missing from the list above because it waits for the first frame.
    pump.Frame();
    EXPECT_THAT(journal->lines, ElementsAre("root.OnStart", "a.OnStart", "b.OnStart", "c.OnStart"));
    EXPECT_TRUE(project.HasRun());
}

TEST_F(ContextFixture, SceneLookupsFallBackToTheProjectContext) {
    struct Case {
        const char* setup;
        Bind sceneBindings;
        bool projectBus;
    } cases[] = {
        {"nothing bound in the scene", {}, true},
        {"the scene binds its own bus", [](eng::Container& c) { c.Bind<Bus>().AsSingle(); }, false},
    };
    for (const auto& test : cases) {
        // Registers the same name again, which has to replace the builder of the previous case.
        RegisterGame(test.sceneBindings);
        engine.Scenes().LoadSceneImmediate("Game");
        auto* probe = engine.Scenes().ActiveScene().FindRoot("Root")->GetComponent<Probe>();
        auto projectBus = project.GetContainer().Get<Bus>();
        EXPECT_EQ(probe->bus == projectBus, test.projectBus) << test.setup;
        // Holds in both cases: the scene's container gives the probe's bus whether it is the
        // scene's own or the project's.
        EXPECT_EQ(probe->bus, GameContext().GetContainer().Get<Bus>()) << test.setup;
    }
}

TEST_F(ContextFixture, InstancesMadeAtRunTimeAreInjectedAfterTheirCreationHook) {
    RegisterGame();
    engine.Scenes().LoadSceneImmediate("Game");
    auto& container = GameContext().GetContainer();
    struct Case {
        bool storedActive;
        std::vector<std::string> expected;
    } cases[] = {
        {true, {"row.OnCreated", "row.OnEnabled", "row.Construct"}},
        // Stored inactive, its creation hook waits for the first activation, after the injection.
        {false, {"row.Construct", "row.OnCreated", "row.OnEnabled"}},
    };
    for (const auto& test : cases) {
        journal->lines.clear();
        auto& row = eng::SceneObject::Create("Row");
        // Set before the probe is added. On an active object in a running scene the hooks fire as
        // the component is added, ahead of injection.
        row.SetActive(test.storedActive);
        row.AddComponent<Probe>(*journal, "row");
        container.InjectGameObject(row);
        // Changes nothing for the active row. For the inactive one it sets off the creation and
        // enabling hooks, which now find the bus in place.
        row.SetActive(true);
        EXPECT_EQ(journal->lines, test.expected) << (test.storedActive ? "active template" : "inactive template");
        EXPECT_EQ(row.GetComponent<Probe>()->bus, project.GetContainer().Get<Bus>());
    }
}

TEST_F(ContextFixture, NewComponentsOnNewObjectsLiveWithTheirContext) {
    project.AddInstaller<RecordingInstaller>(*journal, "support", [](eng::Container& c) {
        c.BindInterfacesAndSelfTo<Support, ISupport>().AsSingle().FromNewComponentOnNewObject("Support").NonLazy();
    });
    // Lazy in the scene: made when first asked, in a scene that is already running.
    RegisterGame([](eng::Container& c) { c.Bind<Support>().AsSingle().FromNewComponentOnNewObject(); });
    // Runs the project without any scene, so its eager object exists before the first load.
    project.Run();
    auto persistent = project.GetContainer().Get<Support>();
    EXPECT_EQ(static_cast<ISupport*>(persistent.get()), project.GetContainer().Get<ISupport>().get());
    EXPECT_TRUE(persistent->createdWithBus) << "injected before its creation hook";
    EXPECT_EQ(persistent->GetObject().Name(), "Support");
    // Hanging under the project's root is what carries the object through scene loads.
    EXPECT_EQ(persistent->GetObject().Parent(), &project.Root());
    // A reference that turns false once its object is destroyed, while the shared pointer alone
    // would not show that.
    eng::Ref<Support> persistentRef(persistent.get());

    engine.Scenes().LoadSceneImmediate("Game");
    // Empty for two reasons: the project's object is not a root of this scene, and the scene's own
    // lazy one has not been asked for yet.
    EXPECT_EQ(engine.Scenes().ActiveScene().FindRoot("Support"), nullptr);
    eng::Ref<Support> sceneSupport(GameContext().GetContainer().Get<Support>().get());
    ASSERT_TRUE(sceneSupport);
    EXPECT_TRUE(sceneSupport->GetObject().ActiveInHierarchy());
    EXPECT_NE(sceneSupport.Get(), persistent.get()) << "the scene's own binding serves the scene";
    // No name was given in the scene's binding, and the new object is called "Support" after its
    // type.
    EXPECT_EQ(engine.Scenes().ActiveScene().FindRoot("Support"), &sceneSupport->GetObject());
    EXPECT_TRUE(sceneSupport->createdWithBus);

    auto load = engine.Scenes().LoadSceneAsync("Empty");
    pump.Frames(2);
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(sceneSupport) << "the scene's object goes with the scene";
    EXPECT_TRUE(persistentRef) << "the project's object outlives scene loads";
    EXPECT_TRUE(persistentRef->GetObject().ActiveInHierarchy());
}

TEST_F(ContextFixture, ASceneThatCannotBeInjectedFailsItsLoad) {
    engine.Scenes().Register("Broken", [](eng::Scene& scene) {
        auto& root = scene.CreateObject("Root");
        root.AddComponent<eng::SceneContext>();
        // Nothing binds what this component asks for, in the scene or in the project, so its
        // injection throws during the load and the message reaches the operation.
        root.AddComponent<NeedsMissing>();
    });
    auto load = engine.Scenes().LoadSceneAsync("Broken");
    pump.Frames(2);
    ASSERT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Failed());
    EXPECT_THAT(load->Error(), HasSubstr("ctxtest::Missing"));
}

TEST_F(ContextFixture, ASceneWithoutAContextIsInjectedFromTheProject) {
    engine.Scenes().Register(
        "Plain", [this](eng::Scene& scene) { scene.CreateObject("Root").AddComponent<Probe>(*journal, "plain"); });
    engine.Scenes().LoadSceneImmediate("Plain");
    // With no scene context the load still runs the project first, then injects the tree ahead of
    // the creation hooks.
    EXPECT_THAT(journal->lines, ElementsAre("project.Construct", "project.InstallBindings", "plain.Construct",
                                            "plain.OnCreated", "plain.OnEnabled"));
    EXPECT_EQ(engine.Scenes().ActiveScene().FindRoot("Root")->GetComponent<Probe>()->bus,
              project.GetContainer().Get<Bus>());
}

TEST(ContextLifetime, ScenesDisposeTheirServicesWhenTheyEndAndTheProjectLast) {
    // Lives outside the block, so the lines written while the engine is torn down can still be
    // read.
    auto journal = std::make_shared<Journal>();
    {
        eng::Engine engine;
        eng::FramePump pump(engine);
        auto& project = engine.Service<eng::ProjectContext>();
        project.AddInstaller<RecordingInstaller>(*journal, "project", [journal](eng::Container& c) {
            c.Bind<Journal>().FromInstance(journal);
            // Names only IDisposable, yet the journal shows Initialize as well: the container
            // finds that hook without its being listed.
            c.BindInterfacesAndSelfTo<Service<1>, eng::IDisposable>().AsSingle().NonLazy();
            c.BindInterfacesAndSelfTo<Service<2>, eng::IDisposable>().AsSingle().NonLazy();
        });
        engine.Scenes().Register("Game", [journal](eng::Scene& scene) {
            auto& context = scene.CreateObject("Context").AddComponent<eng::SceneContext>();
            context.AddInstaller<RecordingInstaller>(*journal, "scene", [](eng::Container& c) {
                c.BindInterfacesAndSelfTo<Service<3>, eng::IDisposable>().AsSingle().NonLazy();
            });
        });
        engine.Scenes().Register("Empty", [](eng::Scene&) {});
        engine.Scenes().LoadSceneImmediate("Game");
        // Loading the same scene again makes a fresh context and a fresh service, and the first
        // one is disposed before the second is installed.
        engine.Scenes().LoadSceneImmediate("Game");
        engine.Scenes().LoadSceneAsync("Empty");
        pump.Frames(2);
        EXPECT_THAT(journal->lines,
                    ElementsAre("project.Construct", "project.InstallBindings", "service1.made", "service2.made",
                                "service1.Initialize", "service2.Initialize",  //
                                "scene.Construct", "scene.InstallBindings", "service3.made", "service3.Initialize",
                                "service3.Dispose",  // the first scene ends as the second one loads
                                "scene.Construct", "scene.InstallBindings", "service3.made", "service3.Initialize",
                                "service3.Dispose"));  // and the second one with "Empty"
        journal->lines.clear();
    }
    // Service 1 was made before service 2, so they are disposed in the opposite order, and only
    // when the engine ends.
    EXPECT_THAT(journal->lines, ElementsAre("service2.Dispose", "service1.Dispose"));
}

}  // namespace
