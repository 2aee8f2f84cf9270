/*
 * Checks how the dependency container binds, makes, shares, initialises and disposes objects.
 * Small types stand for services: many have a static Create that takes a resolver and pulls in
 * what they need, and several write to a shared journal, so that the order of events can be
 * compared as a list. A container first collects bindings, then Finish makes the eager services
 * and runs their hooks, and Dispose ends them; later requests are refused. Further tests cover
 * parent and child containers and injection into scene objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolveException.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace ditest {

// The two implementations return 1 and 10, so a test can tell from the size which binding served
// it.
struct IWidget {
    virtual ~IWidget() = default;
    virtual int Size() const = 0;
};
struct Widget : IWidget {
    int Size() const override { return 1; }
};
struct BigWidget : IWidget {
    int Size() const override { return 10; }
};

// Asks for its widget by id, the way a class names its constructor's arguments for the container.
struct Panel {
    explicit Panel(std::shared_ptr<IWidget> widget) : widget(std::move(widget)) {}
    // The container builds the type through this function. A missing "left" binding therefore
    // shows up while a Panel is being made, which is how the error can say who asked.
    static std::shared_ptr<Panel> Create(eng::Resolver& r) { return std::make_shared<Panel>(r.Get<IWidget>("left")); }
    std::shared_ptr<IWidget> widget;
};

// Two interfaces at different offsets inside one object: a wrong cast would show here.
struct IScore {
    virtual ~IScore() = default;
    virtual int Score() const = 0;
};
struct IName {
    virtual ~IName() = default;
    virtual std::string Name() const = 0;
};
struct Player : IScore, IName {
    int Score() const override { return 42; }
    std::string Name() const override { return "striker"; }
};

struct CycleB;
struct CycleA {
    static std::shared_ptr<CycleA> Create(eng::Resolver& r);
};
struct CycleB {
    static std::shared_ptr<CycleB> Create(eng::Resolver& r) {
        r.Get<CycleA>();
        return std::make_shared<CycleB>();
    }
};
// Defined after CycleB because the two Create functions ask for each other. Neither gets as far as
// making its object: the container has to notice the repeated request.
std::shared_ptr<CycleA> CycleA::Create(eng::Resolver& r) {
    r.Get<CycleB>();
    return std::make_shared<CycleA>();
}

using Journal = std::vector<std::string>;

// Settings that an eager service copies when it is built.
struct Settings {
    int limit = 0;
};

// A service that writes down when it is made, initialised and disposed.
template <int N>
struct Tracked : eng::IInitializable, eng::IDisposable {
    explicit Tracked(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}
    // Logs before the object is built, so "made" stands ahead of its hooks. Each N is a type of
    // its own with its own binding, and all of them need a Journal bound.
    static std::shared_ptr<Tracked> Create(eng::Resolver& r) {
        auto journal = r.Get<Journal>();
        journal->push_back("made " + std::to_string(N));
        return std::make_shared<Tracked>(journal);
    }
    void Initialize() override { journal->push_back("init " + std::to_string(N)); }
    void Dispose() override { journal->push_back("dispose " + std::to_string(N)); }
    std::shared_ptr<Journal> journal;
};

// Bound early, needs a service that is bound after it; copies the settings it finds.
struct EarlyService : eng::IInitializable {
    static std::shared_ptr<EarlyService> Create(eng::Resolver& r) {
        auto service = std::make_shared<EarlyService>();
        // Asking for the later service first puts "made 2" ahead of "made early" in the journal.
        service->late = r.Get<Tracked<2>>();
        // Copies the number, not the shared settings, so changes after this moment do not reach
        // the service.
        service->limit = r.Get<Settings>()->limit;
        r.Get<Journal>()->push_back("made early");
        return service;
    }
    void Initialize() override { late->journal->push_back("init early"); }
    std::shared_ptr<Tracked<2>> late;
    int limit = 0;
};

struct Params {
    int value = 0;
};
// Made afresh each time, with the parameters bound at that moment.
struct Controller {
    static std::shared_ptr<Controller> Create(eng::Resolver& r) {
        auto controller = std::make_shared<Controller>();
        controller->value = r.Get<Params>()->value;
        return controller;
    }
    int value = 0;
};

// Fails on purpose, to show that one throwing hook does not keep the others from running.
struct FailingDispose : eng::IDisposable {
    void Dispose() override { throw std::runtime_error("socket already closed"); }
};

struct Missing {};

class Probe : public eng::Component, public eng::IInjectable {
public:
    Probe(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    // Logs on each call, so a second injection of the same component would show as a repeated
    // name.
    void Construct(eng::Resolver& r) override {
        _journal.push_back(_name);
        widget = r.Get<IWidget>();
    }
    std::shared_ptr<IWidget> widget;

private:
    Journal& _journal;
    std::string _name;
};

class Scoreboard : public eng::Component, public IScore {
public:
    int Score() const override { return 7; }
};

}  // namespace ditest

namespace {

using namespace ditest;

TEST(Container, BindingFormsDecideWhetherResolutionsShareAnInstance) {
    using Factory = std::function<std::shared_ptr<IWidget>(eng::Resolver&)>;
    struct Case {
        const char* form;
        std::function<void(eng::Container&)> bind;
        bool shared;
        // The type the container can name for the binding, which need not be the type of the
        // object it hands out.
        std::type_index bound;
    } cases[] = {
        {"single", [](eng::Container& c) { c.Bind<IWidget>().To<Widget>().AsSingle(); }, true, typeid(Widget)},
        {"transient", [](eng::Container& c) { c.Bind<IWidget>().To<Widget>().AsTransient(); }, false, typeid(Widget)},
        {"no scope given", [](eng::Container& c) { c.Bind<IWidget>().To<Widget>(); }, false, typeid(Widget)},
        {"instance", [](eng::Container& c) { c.Bind<IWidget>().FromInstance(std::make_shared<Widget>()); }, true,
         typeid(Widget)},
        {"single factory",
         [](eng::Container& c) {
             // The lambda returns a pointer to Widget, so the concrete type is still known from
             // its signature.
             c.Bind<IWidget>().FromFactory([](eng::Resolver&) { return std::make_shared<Widget>(); }).AsSingle();
         },
         true, typeid(Widget)},
        {"transient factory of the interface",
         [](eng::Container& c) {
             // Wrapped in a function that returns the interface, the factory no longer shows that
             // it makes a Widget. The container can report only IWidget, though the object is the
             // same kind as before.
             c.Bind<IWidget>().FromFactory(Factory([](eng::Resolver&) { return std::make_shared<Widget>(); }));
         },
         false, typeid(IWidget)},
    };
    for (const auto& test : cases) {
        eng::Container container;
        test.bind(container);
        auto first = container.Get<IWidget>();
        auto second = container.Get<IWidget>();
        ASSERT_TRUE(first) << test.form;
        // Both pointers are still held here, so two separate objects cannot happen to share an
        // address.
        EXPECT_EQ(first == second, test.shared) << test.form;
        EXPECT_EQ(first->Size(), 1) << test.form;
        EXPECT_EQ(container.BoundType<IWidget>(), test.bound) << test.form;
    }
}

TEST(Container, IdsSelectBindingsAndConstructorsAskByThem) {
    eng::Container container;
    container.Bind<IWidget>().To<Widget>().AsSingle().WithId("left");
    container.Bind<IWidget>().To<BigWidget>().AsSingle().WithId("right");
    container.Bind<Panel>().AsTransient();

    EXPECT_EQ(container.Get<IWidget>("left")->Size(), 1);
    EXPECT_EQ(container.Get<IWidget>("right")->Size(), 10);
    EXPECT_EQ(container.BoundType<IWidget>("right"), typeid(BigWidget));
    // The left widget is a single, so the panel must hold the very object that a direct request
    // returns.
    EXPECT_EQ(container.Get<Panel>()->widget, container.Get<IWidget>("left"));
    EXPECT_FALSE(container.HasBinding<IWidget>()) << "an id binding does not serve the plain request";
    EXPECT_EQ(container.TryGet<IWidget>(), nullptr);
}

TEST(Container, InterfacesAndSelfShareOneInstance) {
    eng::Container container;
    container.BindInterfacesAndSelfTo<Player, IScore, IName>().AsSingle();
    auto player = container.Get<Player>();
    auto score = container.Get<IScore>();
    auto name = container.Get<IName>();
    // The cast moves the pointer to the right part of the object. Equality then proves one shared
    // player and also a correct conversion for each interface.
    EXPECT_EQ(score.get(), static_cast<IScore*>(player.get()));
    EXPECT_EQ(name.get(), static_cast<IName*>(player.get()));
    EXPECT_EQ(score->Score(), 42);
    EXPECT_EQ(name->Name(), "striker");
    EXPECT_EQ(container.BoundType<IName>(), typeid(Player));

    eng::Container interfacesOnly;
    interfacesOnly.BindInterfacesTo<Player, IScore, IName>().FromInstance(std::make_shared<Player>());
    // Casts both interfaces back to Player before comparing, since their own addresses differ
    // within the one object.
    EXPECT_EQ(static_cast<Player*>(interfacesOnly.Get<IScore>().get()),
              static_cast<Player*>(interfacesOnly.Get<IName>().get()));
    EXPECT_FALSE(interfacesOnly.HasBinding<Player>());
}

// The message of the ResolveException that `resolve` throws.
template <class F>
std::string FailureOf(F resolve) {
    // Other kinds of exception pass through and fail the test.
    try {
        resolve();
    } catch (const eng::ResolveException& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

TEST(Container, FailuresNameTheTypeTheIdAndWhoAsked) {
    eng::Container container;
    container.Bind<Panel>().AsSingle();
    try {
        container.Get<Panel>();
        FAIL() << "a missing binding must throw";
    } catch (const eng::ResolveException& e) {
        EXPECT_STREQ(e.what(), "No binding for ditest::IWidget with id \"left\", needed by ditest::Panel");
        EXPECT_EQ(e.Type(), typeid(IWidget));
        EXPECT_EQ(e.Id(), "left");
    }
    // Asked for directly, so the message ends without a "needed by" part.
    EXPECT_EQ(FailureOf([&] { container.Get<Missing>(); }), "No binding for ditest::Missing without id");

    container.Bind<CycleA>().AsSingle();
    container.Bind<CycleB>().AsSingle();
    EXPECT_THAT(FailureOf([&] { container.Get<CycleA>(); }),
                HasSubstr("Circular dependency: ditest::CycleA -> ditest::CycleB -> ditest::CycleA"));

    // Names an interface without saying what makes it. The call itself is accepted; the gap comes
    // out on resolving or in Finish.
    container.Bind<IName>();
    EXPECT_THAT(FailureOf([&] { container.Get<IName>(); }), HasSubstr("does not say how to make it"));
    EXPECT_THROW(container.Finish(), eng::ResolveException) << "Finish checks that every binding can be served";
}

TEST(Container, EagerServicesAreMadeAfterTheLastBindingInBindingOrder) {
    auto journal = std::make_shared<Journal>();
    auto settings = std::make_shared<Settings>();
    eng::Container container;
    container.Bind<Journal>().FromInstance(journal);
    // Bound first, so made first, but it pulls in Tracked<2>, which is bound last. That gives
    // "made 2", "made early", "made 1", and the initialisation hooks follow the same order.
    container.BindInterfacesAndSelfTo<EarlyService, eng::IInitializable>().AsSingle().NonLazy();
    container.Bind<Tracked<1>>().AsSingle().NonLazy();
    container.Bind<Tracked<3>>().AsSingle();  // lazy: only made when asked
    settings->limit = 5;
    container.Bind<Settings>().FromInstance(settings);
    // Not marked eager, yet made during Finish because the early service asks for it.
    container.Bind<Tracked<2>>().AsSingle();
    settings->limit = 8;  // what stands when the bindings are complete is what the service keeps
    EXPECT_TRUE(journal->empty()) << "nothing is made while bindings are added";

    container.Finish();
    EXPECT_THAT(*journal, ElementsAre("made 2", "made early", "made 1", "init 2", "init early", "init 1"));
    EXPECT_EQ(container.Get<EarlyService>()->limit, 8);

    journal->clear();
    container.Get<Tracked<3>>();
    // A second Finish must not run the hooks again.
    container.Finish();
    EXPECT_THAT(*journal, ElementsAre("made 3", "init 3")) << "made after Finish: initialised at once, once";
    // The eager services have been made by now, so asking for another one is refused.
    EXPECT_THROW(container.Bind<Tracked<4>>().NonLazy(), std::logic_error);
}

TEST(Container, InitialisationHooksAreMadeAndDisposeRunsNewestFirst) {
    auto journal = std::make_shared<Journal>();
    // A weak pointer, so the test can see the object go without keeping it alive itself.
    std::weak_ptr<Tracked<1>> first;
    {
        eng::Container container;
        container.Bind<Journal>().FromInstance(journal);
        container.Bind<eng::IInitializable>().To<Tracked<1>>().AsSingle();  // made for its hook alone
        container.BindInterfacesTo<FailingDispose, eng::IDisposable>().AsSingle().NonLazy();
        container.Bind<Tracked<2>>().AsTransient();
        container.Finish();
        EXPECT_THAT(*journal, ElementsAre("made 1", "init 1"));
        first = std::dynamic_pointer_cast<Tracked<1>>(container.Get<eng::IInitializable>());
        // The result is dropped at once, yet "dispose 2" appears twice later: the container keeps
        // hold of transients that have a dispose hook.
        container.Get<Tracked<2>>();
        container.Get<Tracked<2>>();
        EXPECT_THAT(*journal, ElementsAre("made 1", "init 1", "made 2", "init 2", "made 2", "init 2"));
        journal->clear();

        container.Dispose();
        EXPECT_THAT(*journal, ElementsAre("dispose 2", "dispose 2", "dispose 1"))
            << "a failing dispose hook is logged and the others still run";
        EXPECT_TRUE(first.expired()) << "disposing releases what the container made";
        EXPECT_THROW(container.Get<Tracked<2>>(), std::logic_error);
        // Repeats the call on purpose; together with the destructor this is the third chance to
        // dispose, and the journal must still hold three lines.
        container.Dispose();
    }
    EXPECT_EQ(journal->size(), 3u) << "the destructor does not dispose twice";
}

TEST(Container, ParametersCanBeBoundForOneResolution) {
    eng::Container container;
    container.Bind<Controller>().AsTransient();
    container.Bind<Params>().FromInstance(std::make_shared<Params>(Params{1}));
    container.Finish();

    // Bindings may still be replaced after Finish. The controller is transient, so its next
    // instance reads the new value 2, not 1.
    container.Rebind<Params>().FromInstance(std::make_shared<Params>(Params{2}));
    EXPECT_EQ(container.Get<Controller>()->value, 2);
    EXPECT_TRUE(container.Unbind<Params>());
    EXPECT_FALSE(container.HasBinding<Params>());
    // The controller's own binding is still there; what fails is the request for parameters made
    // while building it.
    EXPECT_THROW(container.Get<Controller>(), eng::ResolveException);
    EXPECT_FALSE(container.Unbind<Params>());
}

TEST(Container, ChildrenSeeTheirParentsButParentSinglesNeverSeeTheChild) {
    eng::Container project;
    project.Bind<Panel>().AsSingle();
    project.Bind<IWidget>().To<Widget>().AsSingle();
    // Keeps to its parent for lookups, so the parent is declared first and destroyed last.
    eng::Container scene(&project);
    scene.Bind<IWidget>().To<BigWidget>().AsSingle().WithId("left");

    EXPECT_EQ(scene.Get<IWidget>(), project.Get<IWidget>());
    // "left" is bound in the scene only, and the project's single could outlive that scene, so it
    // must not pick it up.
    EXPECT_THROW(scene.Get<Panel>(), eng::ResolveException)
        << "the project's single is made with the project's bindings, not the scene's";

    // Has no id, so it stands beside the "left" binding and hides only the project's plain one.
    scene.Bind<IWidget>().To<BigWidget>().AsSingle();
    EXPECT_EQ(scene.Get<IWidget>()->Size(), 10) << "a scene binding hides the project's";
    EXPECT_EQ(project.Get<IWidget>()->Size(), 1);
    EXPECT_FALSE(scene.Unbind<Panel>()) << "unbinding in a scene leaves the project alone";
    EXPECT_TRUE(project.HasBinding<Panel>());
}

// The order of members matters: the container goes first, then pump and engine, and the journal
// last, since the probes refer to it.
struct ComponentFixture : ::testing::Test {
    Journal journal;
    eng::Engine engine;
    eng::FramePump pump{engine};
    eng::Container container;
};

TEST_F(ComponentFixture, InjectGameObjectWalksDepthFirstIncludingInactiveObjectsOnce) {
    container.Bind<IWidget>().To<Widget>().AsSingle();
    auto& root = eng::SceneObject::Create("root");
    root.AddComponent<Probe>(journal, "root");
    auto& left = eng::SceneObject::Create("left", &root);
    left.AddComponent<Probe>(journal, "left.1");
    left.AddComponent<Probe>(journal, "left.2");
    eng::SceneObject::Create("leaf", &left).AddComponent<Probe>(journal, "leaf");
    auto& hidden = eng::SceneObject::Create("hidden", &root);
    // Switched off before the probe is added. Injection has to reach the probe all the same.
    hidden.SetActive(false);
    hidden.AddComponent<Probe>(journal, "hidden");

    container.InjectGameObject(root);
    // Injects the same tree again; the list below still holds each name once.
    container.InjectGameObject(root);
    EXPECT_THAT(journal, ElementsAre("root", "left.1", "left.2", "leaf", "hidden"));
    EXPECT_EQ(hidden.GetComponent<Probe>()->widget, container.Get<IWidget>());
}

TEST_F(ComponentFixture, ABoundComponentFailsToResolveOnceDestroyed) {
    auto& object = eng::SceneObject::Create("board");
    auto& board = object.AddComponent<Scoreboard>();
    container.Bind<IScore>().FromComponent(board);
    EXPECT_EQ(container.Get<IScore>()->Score(), 7);
    EXPECT_EQ(container.BoundType<IScore>(), typeid(Scoreboard));

    object.Destroy();
    // Lets a frame pass after the request to destroy, so that the component is gone when the
    // container is asked.
    pump.Frame();
    try {
        container.Get<IScore>();
        FAIL() << "a destroyed component must not be handed out";
    } catch (const eng::ResolveException& e) {
        EXPECT_THAT(e.what(), HasSubstr("ditest::IScore"));
        EXPECT_THAT(e.what(), HasSubstr("destroyed"));
    }
}

}  // namespace
