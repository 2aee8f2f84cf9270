/*
 * Feeds presses, moves and releases to the pointer router, by injection or as SDL events, and
 * checks which handlers hear them and in what order. Handlers append tagged strings to one shared
 * journal, so a single comparison covers both the receivers and the sequence. The fixture puts
 * circular hit areas in front of an orthographic camera, which turns screen pixels into world
 * distances at a fixed scale. The polled-input tests work without the fixture, because there the
 * state changes when the pump runs a frame, not at the moment of injection.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/PointerRouter.h"
#include "engine/input/WorldHitArea.h"
#include "engine/render/Camera.h"

namespace {

using Journal = std::vector<std::string>;

// Takes every kind of pointer event and writes it down with its tag.
class Recorder : public eng::Component,
                 public eng::IPointerDownHandler,
                 public eng::IPointerUpHandler,
                 public eng::IPointerClickHandler,
                 public eng::IBeginDragHandler,
                 public eng::IDragHandler,
                 public eng::IEndDragHandler {
public:
    Recorder(Journal& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
    void OnPointerDown(eng::PointerEventData&) override { Log("down"); }
    void OnPointerUp(eng::PointerEventData&) override { Log("up"); }
    void OnPointerClick(eng::PointerEventData&) override { Log("click"); }
    void OnBeginDrag(eng::PointerEventData&) override { Log("begin"); }
    void OnDrag(eng::PointerEventData&) override { Log("drag"); }
    void OnEndDrag(eng::PointerEventData&) override { Log("end"); }

private:
    void Log(const char* what) { _journal.push_back(_tag + ":" + what); }
    // Held by reference so that several recorders write into one list, which makes the order
    // between objects visible.
    Journal& _journal;
    std::string _tag;
};

// Only a click handler: presses land on it, drags go past it.
class ClickOnly : public eng::Component, public eng::IPointerClickHandler {
public:
    explicit ClickOnly(Journal& journal) : _journal(journal) {}
    void OnPointerClick(eng::PointerEventData&) override { _journal.push_back("button:click"); }

private:
    Journal& _journal;
};

// A camera of orthographic size 4.8 on 540 x 960: 100 pixels per world unit, world (0, 0) at (270, 480).
class WorldPointer : public ::testing::Test {
protected:
    // The members below are built before this body runs, so the engine exists when the camera is
    // created. The scale follows from the size as half the view height: 960 / (2 * 4.8) = 100
    // pixels per unit.
    WorldPointer() { eng::SceneObject::Create("camera").AddComponent<eng::Camera>().SetOrthographicSize(4.8f); }
    eng::WorldHitArea& Area(const char* name, eng::Vec2 at, float radius, eng::SceneObject* parent = nullptr) {
        auto& o = eng::SceneObject::Create(name, parent);
        o.GetTransform().SetPosition({at.x, at.y, 0});
        auto& area = o.AddComponent<eng::WorldHitArea>();
        area.SetCircle(radius);
        return area;
    }
    // Empties the journal as it reads it, so the next check sees just the events that came after
    // this one.
    Journal Take() {
        auto copy = journal;
        journal.clear();
        return copy;
    }

    // Must stay first: the pump and the router reference below are both initialised from it.
    eng::Engine engine;
    eng::FramePump pump{engine};
    eng::PointerRouter& router = engine.Service<eng::PointerRouter>();
    Journal journal;
};

TEST_F(WorldPointer, TapReachesEveryHandlerOnTheHitObject) {
    auto& striker = Area("striker", {0, 0}, 0.5f);
    striker.GetObject().AddComponent<Recorder>(journal, "a");
    striker.GetObject().AddComponent<Recorder>(journal, "b");
    // 10 px off the centre on both axes is about 0.14 units, well inside the 0.5 radius.
    router.InjectClick({280, 470});
    // Both components hear one phase before the next begins, in the order they were added, and the
    // release comes before the click.
    EXPECT_EQ(Take(), (Journal{"a:down", "b:down", "a:up", "b:up", "a:click", "b:click"}));
    router.InjectClick({350, 480});  // 0.8 units away: outside the circle
    EXPECT_TRUE(Take().empty());
}

TEST_F(WorldPointer, DisabledAreaIsNotHitAndTheTopmostAreaWins) {
    auto& low = Area("low", {0, 0}, 1);
    auto& high = Area("high", {0, 0}, 1);
    low.GetObject().AddComponent<Recorder>(journal, "low");
    high.GetObject().AddComponent<Recorder>(journal, "high");
    // Both circles cover the same spot, so the sorting order alone decides which one is hit.
    high.SetSortingOrder(-1);
    router.InjectClick({270, 480});
    EXPECT_EQ(Take().front(), "low:down") << "a lower sorting order lies below";
    high.SetSortingOrder(1);
    router.InjectClick({270, 480});
    EXPECT_EQ(Take().front(), "high:down");
    // Still has the higher order here, so the hit can reach the lower area only because this one
    // is skipped.
    high.SetEnabled(false);
    router.InjectClick({270, 480});
    EXPECT_EQ(Take().front(), "low:down");
}

TEST_F(WorldPointer, EventsClimbToTheFirstObjectThatHandlesThem) {
    auto& parent = eng::SceneObject::Create("parent");
    parent.AddComponent<Recorder>(journal, "parent");
    // The hit area sits on the child and the parent has none, so the parent can get events only by
    // the climb from the child.
    auto& child = Area("child", {0, 0}, 1, &parent);
    auto& disabled = child.GetObject().AddComponent<Recorder>(journal, "child");
    disabled.SetEnabled(false);  // a disabled handler does not take events
    router.InjectClick({270, 480});
    EXPECT_EQ(Take(), (Journal{"parent:down", "parent:up", "parent:click"}));
}

TEST_F(WorldPointer, DragPastTheThresholdCancelsTheButtonUnderIt) {
    auto& list = eng::SceneObject::Create("list");
    list.AddComponent<Recorder>(journal, "list");
    auto& button = Area("button", {0, 0}, 1, &list);
    button.GetObject().AddComponent<ClickOnly>(journal);

    // Press and click find their receivers separately: the press climbs past the button to the
    // list, while the button stays the one to be clicked.
    router.InjectPointerDown({270, 480});
    router.InjectPointerMove({270, 489});  // 9 px: still a press
    EXPECT_EQ(Take(), (Journal{"list:down"})) << "the list takes the press; the button only clicks";
    // Now 20 px from the press point, past the threshold, so this one move gives both the begin
    // and the first drag. The release is still over the button, 0.2 units from its centre, so the
    // missing click comes from the drag.
    router.InjectPointerMove({270, 500});
    router.InjectPointerUp({270, 500});
    EXPECT_EQ(Take(), (Journal{"list:begin", "list:drag", "list:up", "list:end"})) << "no click after a drag";

    router.InjectPointerDown({270, 480});
    // 5 px on both axes is about 7 px in all, under the threshold.
    router.InjectPointerMove({275, 485});
    router.InjectPointerUp({270, 480});
    EXPECT_EQ(Take(), (Journal{"list:down", "list:up", "button:click"})) << "a small wobble still clicks";
}

TEST_F(WorldPointer, PressedDragTargetKeepsItsPressButDoesNotClick) {
    auto& slider = Area("slider", {0, 0}, 1);
    slider.GetObject().AddComponent<Recorder>(journal, "s");
    router.InjectPointerDown({270, 480});
    // 60 px is 0.6 units, still inside the circle of radius 1, so it is the drag and not leaving
    // the area that prevents the click.
    router.InjectPointerMove({330, 480});
    router.InjectPointerUp({330, 480});
    EXPECT_EQ(Take(), (Journal{"s:down", "s:begin", "s:drag", "s:up", "s:end"})) << "dragged: no click";
}

TEST_F(WorldPointer, OnlyTheFirstPointerCounts) {
    auto& a = Area("a", {0, 0}, 1);
    a.GetObject().AddComponent<Recorder>(journal, "a");
    router.InjectPointerDown({270, 480}, 1);
    router.InjectPointerDown({270, 480}, 2);
    // Names no pointer, yet ends the press that pointer 1 began; pointer 2 leaves no entry at all.
    router.InjectPointerUp({270, 480});
    EXPECT_EQ(Take(), (Journal{"a:down", "a:up", "a:click"}));
}

TEST_F(WorldPointer, AllHitsComeTopmostFirst) {
    auto& back = Area("back", {0, 0}, 2);
    auto& front = Area("front", {0, 0}, 1);
    front.SetSortingOrder(3);
    std::vector<eng::RaycastResult> hits;
    router.RaycastAll({270, 480}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.Get(), &front.GetObject());
    EXPECT_EQ(hits[1].object.Get(), &back.GetObject());
    EXPECT_NEAR(hits[0].worldPosition.x, 0, 1e-5);
    // 150 px is 1.5 units: outside the front circle of radius 1, inside the back one of radius 2.
    // The vector still holds two hits from before, so a size of one also shows that the call
    // replaces its contents.
    router.RaycastAll({270 + 150, 480}, hits);
    ASSERT_EQ(hits.size(), 1u);
}

TEST(PolledInput, BackKeyAndTouchesShowForOneFrameFromTheNext) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    auto& input = engine.Service<eng::InputState>();
    input.InjectKeyDown(eng::Key::Back);
    EXPECT_FALSE(eng::Input::GetKeyDown(eng::Key::Back)) << "not before the next frame";
    pump.Frame();
    EXPECT_TRUE(eng::Input::GetKeyDown(eng::Key::Back));
    EXPECT_TRUE(eng::Input::GetKey(eng::Key::Back));
    pump.Frame();
    EXPECT_FALSE(eng::Input::GetKeyDown(eng::Key::Back)) << "once per press";

    auto& router = engine.Service<eng::PointerRouter>();
    router.InjectPointerDown({10, 20});
    // Press and release both arrive before a frame runs. The touch is spread over two frames,
    // Began and then Ended, and is gone in the third.
    router.InjectPointerUp({10, 20});
    pump.Frame();
    ASSERT_EQ(eng::Input::TouchCount(), 1);
    EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Began) << "a quick tap still shows its start";
    pump.Frame();
    ASSERT_EQ(eng::Input::TouchCount(), 1);
    EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Ended);
    pump.Frame();
    EXPECT_EQ(eng::Input::TouchCount(), 0);
}

TEST(PolledInput, SdlEventsMapToKeysAndTouchCopiesOfTheMouseAreDropped) {
    eng::EngineOptions options;
    options.backend = eng::Backend::Headless;
    eng::Engine engine(options);
    eng::FramePump pump(engine);
    engine.Service<eng::InputState>();
    Journal journal;
    eng::SceneObject::Create("camera").AddComponent<eng::Camera>().SetOrthographicSize(4.8f);
    auto& o = eng::SceneObject::Create("target");
    // A radius of 100 units dwarfs the 9.6 units of visible height, so the finger lands on the
    // target wherever it touches.
    o.AddComponent<eng::WorldHitArea>().SetCircle(100);
    o.AddComponent<Recorder>(journal, "t");

    // No key-up is pushed between the rounds, so the second key code has to count as a new press
    // by itself.
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        pump.Frame();
        EXPECT_TRUE(eng::Input::GetKeyDown(eng::Key::Back)) << key;
    }

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, so this is its middle.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    // SDL puts this id on mouse events it makes from touches, which is how the copy can be told
    // from a real mouse.
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&finger);
    SDL_PushEvent(&copy);
    // SDL_PushEvent copies the event into the queue, so both structs can be reused with only the
    // type changed. The queue then holds finger down, copy down, finger up, copy up, all handled
    // in a single frame.
    finger.type = SDL_FINGERUP;
    copy.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&finger);
    SDL_PushEvent(&copy);
    pump.Frame();
    EXPECT_EQ(journal, (Journal{"t:down", "t:up", "t:click"})) << "one tap, not two";
    EXPECT_FALSE(eng::Input::GetMouseButtonDown(0));
    EXPECT_EQ(eng::Input::TouchCount(), 1);
}

}  // namespace
