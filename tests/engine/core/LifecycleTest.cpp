/*
 * Checks the order in which components receive their hooks as objects are activated, disabled,
 * destroyed and sent to the background. Recorder writes tagged lines to a journal shared by the
 * components of a test, and Take empties it between steps, so each expectation covers just the
 * hooks since the last one. Activation hooks arrive inside the call that causes them, while start,
 * updates and destruction need a pumped frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"

namespace {

// Records every hook it receives, with its own tag, into a shared journal.
class Recorder : public eng::Component {
public:
    // The journal is held by reference and must outlive the component. Tests declare it before the
    // engine, so it is destroyed after the engine and stays valid for hooks that run during
    // teardown.
    Recorder(std::vector<std::string>& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}

protected:
    void OnCreated() override { Log("created"); }
    void OnEnabled() override { Log("enabled"); }
    void OnStart() override { Log("start"); }
    void OnUpdate() override { Log("update"); }
    void OnLateUpdate() override { Log("late"); }
    void OnFixedUpdate() override { Log("fixed"); }
    void OnDisabled() override { Log("disabled"); }
    void OnDestroyed() override { Log("destroyed"); }

private:
    void Log(const char* what) { _journal.push_back(_tag + ":" + what); }
    std::vector<std::string>& _journal;
    std::string _tag;
};

std::vector<std::string> Take(std::vector<std::string>& journal) {
    auto copy = journal;
    journal.clear();
    return copy;
}

using Lines = std::vector<std::string>;

TEST(Lifecycle, ActiveObjectRunsCreatedEnabledThenStartBeforeFirstUpdate) {
    Lines journal;
    eng::Engine engine;
    // Two such frames add up to 0.01 + 0.01 = 0.02 s, which is why the first fixed callback shows
    // up in the second frame.
    eng::FramePump pump(engine, 0.01);  // shorter than a fixed step: no fixed callbacks this frame
    auto& object = eng::SceneObject::Create("a");
    object.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(Take(journal), (Lines{"a:created", "a:enabled"}));
    pump.Frame();
    EXPECT_EQ(Take(journal), (Lines{"a:start", "a:update", "a:late"}));
    pump.Frame();
    EXPECT_EQ(Take(journal), (Lines{"a:fixed", "a:update", "a:late"})) << "0.02 s of game time passed";
}

TEST(Lifecycle, InactiveObjectWaitsForFirstActivationAndGetsNoCallbacks) {
    Lines journal;
    eng::Engine engine;
    eng::FramePump pump(engine);
    auto& object = eng::SceneObject::Create("a");
    // Deactivated before the component is added; on an active object, created and enabled would
    // run inside AddComponent.
    object.SetActive(false);
    object.AddComponent<Recorder>(journal, "a");
    pump.Frames(3);
    EXPECT_TRUE(journal.empty());

    object.SetActive(true);
    EXPECT_EQ(Take(journal), (Lines{"a:created", "a:enabled"}));
    // No frame has run since the activation, so start is still due and does not appear in the
    // journal.
    object.SetActive(false);
    EXPECT_EQ(Take(journal), (Lines{"a:disabled"}));
    pump.Frames(2);
    EXPECT_TRUE(journal.empty()) << "no start, update or fixed callbacks while inactive";

    object.SetActive(true);  // created runs once only
    EXPECT_EQ(Take(journal), (Lines{"a:enabled"}));
}

TEST(Lifecycle, HierarchyChangesReachChildrenAndCreationPrecedesEnabling) {
    Lines journal;
    eng::Engine engine;
    auto& parent = eng::SceneObject::Create("p");
    parent.SetActive(false);
    auto& child = eng::SceneObject::Create("c", &parent);
    parent.AddComponent<Recorder>(journal, "p");
    child.AddComponent<Recorder>(journal, "c");
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());

    parent.SetActive(true);
    // Creation passes over the whole subtree before enabling begins, so an enabled hook can count
    // on the components below it having been created.
    EXPECT_EQ(Take(journal), (Lines{"p:created", "c:created", "p:enabled", "c:enabled"}));
    parent.SetActive(false);
    EXPECT_EQ(Take(journal), (Lines{"p:disabled", "c:disabled"}));
    // ActiveSelf is the object's own switch and survives the parent's change; ActiveInHierarchy
    // also depends on the parents.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST(Lifecycle, DisabledComponentCostsNothingAndStartsWhenEnabled) {
    Lines journal;
    eng::Engine engine;
    eng::FramePump pump(engine, 0.01);
    auto& object = eng::SceneObject::Create("a");
    auto& rec = object.AddComponent<Recorder>(journal, "a");
    rec.SetEnabled(false);
    // The result is dropped on purpose: it clears the hooks from adding and disabling, so the
    // checks below start from an empty journal.
    Take(journal);
    pump.Frames(2);
    EXPECT_TRUE(journal.empty());
    rec.SetEnabled(true);
    pump.Frame();
    // Start had not run before the component was disabled, so it comes with the first frame after
    // enabling, ahead of the update.
    EXPECT_EQ(Take(journal), (Lines{"a:enabled", "a:start", "a:update", "a:late"}));
}

TEST(Lifecycle, DestroyIsDeferredToEndOfFrameAndRefsGoEmpty) {
    Lines journal;
    eng::Engine engine;
    eng::FramePump pump(engine, 0.01);
    auto& parent = eng::SceneObject::Create("p");
    auto& child = eng::SceneObject::Create("c", &parent);
    auto& rec = child.AddComponent<Recorder>(journal, "c");
    // Refs become empty when their target is destroyed. The plain references above would dangle
    // after the next frame, so the later checks go through the Refs.
    eng::Ref<eng::SceneObject> parentRef = &parent;
    eng::Ref<eng::SceneObject> childRef = &child;
    eng::Ref<Recorder> recRef = &rec;
    pump.Frame();
    Take(journal);

    parent.Destroy();
    EXPECT_TRUE(parentRef) << "still readable in the frame it was destroyed";
    EXPECT_EQ(parentRef->Name(), "p");
    pump.Frame();
    // Destroy was called between frames, so the child still gets one full frame of callbacks
    // before disabled and destroyed close it.
    EXPECT_EQ(Take(journal), (Lines{"c:fixed", "c:update", "c:late", "c:disabled", "c:destroyed"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(recRef);
    EXPECT_EQ(recRef.Get(), nullptr);
    EXPECT_TRUE(engine.Scenes().ActiveScene().RootObjects().empty());
}

TEST(Lifecycle, NeverActivatedObjectIsDestroyedWithoutHooks) {
    Lines journal;
    eng::Engine engine;
    eng::FramePump pump(engine);
    auto& object = eng::SceneObject::Create("a");
    object.SetActive(false);
    object.AddComponent<Recorder>(journal, "a");
    object.Destroy();
    pump.Frame();
    // Created never ran, so there is nothing for disabled or destroyed to pair with.
    EXPECT_TRUE(journal.empty());
}

TEST(Lifecycle, ComponentDestroyRemovesOnlyThatComponent) {
    Lines journal;
    eng::Engine engine;
    eng::FramePump pump(engine, 0.01);
    auto& object = eng::SceneObject::Create("a");
    auto& first = object.AddComponent<Recorder>(journal, "1");
    object.AddComponent<Recorder>(journal, "2");
    pump.Frame();
    Take(journal);
    first.Destroy();
    pump.Frame();
    // Hooks go phase by phase across both components, not component by component, and the
    // destroyed one takes part until the frame ends.
    EXPECT_EQ(Take(journal),
              (Lines{"1:fixed", "2:fixed", "1:update", "2:update", "1:late", "2:late", "1:disabled", "1:destroyed"}));
    EXPECT_EQ(object.Components().size(), 1u);
}

// Notes application events in one list, so their order relative to each other can be checked.
class Pauser : public eng::Component {
public:
    std::vector<std::string> seen;

protected:
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

TEST(Lifecycle, BackgroundRoundTripOrderAndQuitOnce) {
    eng::Engine engine;
    auto& pauser = eng::SceneObject::Create("a").AddComponent<Pauser>();
    // The full round trip happens inside this call without a pumped frame, and coming back mirrors
    // leaving: blur then pause, resume then focus.
    engine.SimulateBackground(30);
    engine.ApplicationQuit();
    // The second call must add nothing; otherwise "quit" would be listed twice.
    engine.ApplicationQuit();
    EXPECT_EQ(pauser.seen, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
}

TEST(Components, GetAddAndChildrenDepthFirst) {
    Lines journal;
    eng::Engine engine;
    auto& root = eng::SceneObject::Create("root");
    auto& a = eng::SceneObject::Create("a", &root);
    auto& a1 = eng::SceneObject::Create("a1", &a);
    auto& b = eng::SceneObject::Create("b", &root);
    // Added in the order a1, b, a, so the result a, a1, b below can only come from walking the
    // hierarchy.
    auto& ra1 = a1.AddComponent<Recorder>(journal, "a1");
    auto& rb = b.AddComponent<Recorder>(journal, "b");
    auto& ra = a.AddComponent<Recorder>(journal, "a");
    // GetComponent looks at the object itself and not at its children.
    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &ra);

    std::vector<Recorder*> found;
    root.GetComponentsInChildren(found);
    EXPECT_EQ(found, (std::vector<Recorder*>{&ra, &ra1, &rb}));

    // This hides a1 too, although its own switch stays on, leaving b as the one match.
    a.SetActive(false);
    found.clear();
    root.GetComponentsInChildren(found);
    EXPECT_EQ(found, (std::vector<Recorder*>{&rb})) << "inactive ones are skipped unless asked";
    found.clear();
    root.GetComponentsInChildren(found, true);
    EXPECT_EQ(found.size(), 3u);

    struct Tagged : eng::Component {};
    auto& t1 = b.GetOrAddComponent<Tagged>();
    // The first call adds the component and the second finds it, so both give the same address.
    EXPECT_EQ(&b.GetOrAddComponent<Tagged>(), &t1);
    // The search begins at the object itself: a1 finds its own recorder, not its parent's, even
    // though it is inactive in the hierarchy here.
    EXPECT_EQ(a1.GetComponentInParent<Recorder>(), &ra1);
    EXPECT_NE(a.GetInstanceId(), b.GetInstanceId());
}

}  // namespace
