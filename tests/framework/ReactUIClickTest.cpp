/*
 * Injects touches and mouse presses to check when ReactUIClick reports a press, and taps a popup's
 * backdrop to check that it closes. The fixture builds a panel that the watcher excludes and
 * counts reactions through a subscription. Input takes effect only when a frame is pumped, so each
 * injection is followed by at least one frame before the count is read.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/input/PointerRouter.h"
#include "engine/tasks/CancellationToken.h"
#include "framework/ui/ReactCloseWindowHandler.h"
#include "framework/ui/ReactUIClick.h"
#include "tests/framework/PopupRig.h"

namespace {

using popuptest::Element;

struct ReactUIClickTest : ::testing::Test {
    // The holder stays inactive while the watcher is added and subscribed to, and is switched on
    // last, so the watcher starts with its exclusion list and its listener in place.
    ReactUIClickTest() {
        auto& canvasObject = eng::SceneObject::Create("Canvas");
        canvasObject.AddComponent<eng::Canvas>();
        auto& panelRect = Element("Panel", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
        panel = &panelRect.GetObject();
        panel->AddComponent<eng::Image>();
        auto& holder = eng::SceneObject::Create("Holder");
        holder.SetActive(false);
        click = &holder.AddComponent<carrom::ReactUIClick>(std::vector<eng::Ref<eng::SceneObject>>{panel});
        subscription = click->OnReact().Subscribe([this] { ++reactions; });
        holder.SetActive(true);
        pump.Frame();
    }
    // The subscription's callback captures this fixture, so it is dropped while the counter and
    // the engine still exist.
    ~ReactUIClickTest() override { subscription.Dispose(); }

    eng::InputState& Input() { return engine.Service<eng::InputState>(); }

    eng::Engine engine;
    eng::FramePump pump{engine};
    eng::SceneObject* panel = nullptr;
    carrom::ReactUIClick* click = nullptr;
    eng::Subscription subscription;
    int reactions = 0;
    // The 540 x 960 screen: its centre lies on the panel, its corner on nothing.
    eng::Vec2 onPanel{270, 480};
    // Near a corner of the screen, where no UI element lies.
    eng::Vec2 outside{20, 20};
};

TEST_F(ReactUIClickTest, OnlyTheFirstFrameOfTheFirstTouchCounts) {
    ASSERT_NE(click->EventSystem(), nullptr);
    Input().InjectTouch(1, outside, eng::TouchPhase::Began);
    pump.Frame();
    EXPECT_EQ(reactions, 1);
    Input().InjectTouch(1, {40, 40}, eng::TouchPhase::Moved);
    pump.Frame();
    // The first finger is still down, so this touch begins a press without being the first one and
    // must not count.
    Input().InjectTouch(2, outside, eng::TouchPhase::Began);  // a second finger
    pump.Frame();
    Input().InjectTouch(1, outside, eng::TouchPhase::Ended);
    Input().InjectTouch(2, outside, eng::TouchPhase::Ended);
    pump.Frames(2);
    EXPECT_EQ(reactions, 1);
}

TEST_F(ReactUIClickTest, APressOnAnExcludedObjectDoesNothingAnyOtherReacts) {
    Input().InjectTouch(1, onPanel, eng::TouchPhase::Began);
    pump.Frame();
    EXPECT_EQ(reactions, 0);
    // The touch is released and two frames pass before the mouse is used, so the next press starts
    // with no finger down.
    Input().InjectTouch(1, onPanel, eng::TouchPhase::Ended);
    pump.Frames(2);

    Input().InjectMouseButton(true, outside);
    pump.Frame();
    EXPECT_EQ(reactions, 1) << "no element under the press: nothing excluded was hit";
    Input().InjectMouseButton(false, outside);
    pump.Frame();

    // Matching is by the hit object itself: a child of the panel that sticks out past it is not excluded,
    // while over the panel the panel itself is among the hits.
    auto& badge = Element("Badge", *panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {250, 250}, {50, 50});
    badge.GetObject().AddComponent<eng::Image>();
    // The badge sits 250 units from the panel's centre on both axes, beyond the panel's half size
    // of 200. The press is 125 pixels from the screen centre on each axis, (270 + 125, 480 - 125),
    // which matches the badge at half scale with pointer y running downwards.
    Input().InjectMouseButton(true, {395, 355});
    pump.Frame();
    EXPECT_EQ(reactions, 2);
    Input().InjectMouseButton(false, {395, 355});
    pump.Frame();
    auto& inner = Element("Inner", *panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    inner.GetObject().AddComponent<eng::Image>();
    // The inner child covers the panel's centre, so the press hits both of them. The panel among
    // the hits is enough to suppress the reaction, and the count stays at 2.
    Input().InjectMouseButton(true, onPanel);
    pump.Frame();
    EXPECT_EQ(reactions, 2);
}

TEST_F(ReactUIClickTest, AnInactiveClickWatcherDoesNotReact) {
    click->GetObject().SetActive(false);
    Input().InjectTouch(1, outside, eng::TouchPhase::Began);
    pump.Frame();
    EXPECT_EQ(reactions, 0);
}

TEST(ReactCloseWindowHandler, ATapOutsideThePanelClosesThePopup) {
    popuptest::PopupRig rig;
    rig.Register<popuptest::InfoPopup>("popups/info", {.closeOnTapOutside = true});
    auto result = rig.controller->ShowPopUpWithResultAsync<popuptest::InfoPopup>(eng::CancellationToken::None());
    rig.pump.Seconds(0.5);
    auto& router = rig.engine.Service<eng::PointerRouter>();

    // A tap on the panel comes first, to show that the popup does not close on just any tap. Only
    // then is the same open result completed by the backdrop, with Cancel.
    router.InjectClick({270, 480});  // on the panel
    rig.pump.Seconds(0.5);
    EXPECT_FALSE(result.IsCompleted());
    router.InjectClick({270, 900});  // on the backdrop
    rig.pump.Seconds(0.5);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.GetResult(), carrom::PopupResult::Cancel);
    EXPECT_FALSE(rig.Cached<popuptest::InfoPopup>()->IsActive());
}

}  // namespace
