/*
 * Checks a slider and toggles, alone and in a group, by setting values from code and by injecting
 * pointer events. Both fixtures collect listener calls in heard, so a test can tell a reported
 * change from a quiet one. The slider writes its value into the anchors of its fill and handle,
 * which are read back to see that they follow. Input and values set by code act at once; a frame
 * is pumped just where a toggle group has to start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiKit.h"

namespace {

using namespace eng;
using namespace eng::test;

// Something else on the slider's object that hears the finger go down and up, as an interactive
// object beside the slider does.
class FingerWatch : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerUp(PointerEventData&) override { ++ups; }
    int downs = 0, ups = 0;
};

// A slider 800 units wide: a handle area filling it, the handle 80 wide.
class SliderScene : public ::testing::Test {
protected:
    SliderScene() {
        Canvas& canvas = OverlayCanvas();
        rt = &Centered("slider", canvas.GetObject(), {}, {800, 80});
        AddImage(*rt, nullptr);
        auto& fillArea = Element("fill area", rt->GetObject(), {0, 0}, {1, 1}, {}, {});
        fill = &Element("fill", fillArea.GetObject(), {0, 0}, {0, 1}, {}, {});
        auto& handleArea = Element("handle area", rt->GetObject(), {0, 0}, {1, 1}, {}, {});
        // The slider moves this anchor to its value as a fraction of the area: 0.5 puts the
        // handle's centre 400 units along. The height follows the area, while the width stays 80.
        handle = &Element("handle", handleArea.GetObject(), {0, 0}, {0, 1}, {}, {80, 0});
        AddImage(*handle, nullptr);
        slider = &rt->GetObject().AddComponent<Slider>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->OnValueChanged().AddListener([this](float v) { heard.push_back(v); });
    }

    Engine engine;
    FramePump pump{engine};
    PointerRouter& router = engine.Service<PointerRouter>();
    RectTransform* rt;
    RectTransform* fill;
    RectTransform* handle;
    Slider* slider;
    std::vector<float> heard;
};

TEST_F(SliderScene, CodeSetsTheValueWithOrWithoutTellingTheListeners) {
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(slider->Value(), 0.5f);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(handle->AnchorMin().x, 0.5f) << "the handle still moves";
    EXPECT_EQ(fill->AnchorMax().x, 0.5f);
    slider->Set(0.75f, false);
    EXPECT_TRUE(heard.empty());
    slider->Set(0.25f, true);
    EXPECT_EQ(heard, (std::vector<float>{0.25f}));
    slider->SetValue(0.25f);
    EXPECT_EQ(heard.size(), 1u) << "no change, no call";
    slider->SetValue(7);
    EXPECT_EQ(slider->Value(), 1) << "clamped to the range";
}

TEST_F(SliderScene, PressingJumpsAndDraggingFollowsTheFinger) {
    auto& watch = rt->GetObject().AddComponent<FingerWatch>();
    // The handle rests at 0 and reaches 40 units to the right. This point is 200 units in, off the
    // handle, so the press alone sets the value.
    router.InjectPointerDown(ScreenPoint(*rt, {0.25f, 0.5f}));
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-3);
    router.InjectPointerMove(ScreenPoint(*rt, {0.3f, 0.5f}));  // under the drag threshold: slider drags at once
    EXPECT_NEAR(slider->Value(), 0.3f, 1e-3);
    router.InjectPointerMove(ScreenPoint(*rt, {1.5f, 0.5f}));
    EXPECT_NEAR(slider->Value(), 1, 1e-3) << "past the end holds the end";
    router.InjectPointerUp(ScreenPoint(*rt, {1.5f, 0.5f}));
    EXPECT_EQ(watch.downs, 1) << "every handler on the object hears the finger";
    EXPECT_EQ(watch.ups, 1);
    // The press at 0.25 and the moves to 0.3 and to the end each changed the value.
    EXPECT_GE(heard.size(), 3u);
}

TEST_F(SliderScene, GrabbingTheHandleDoesNotJump) {
    slider->SetValueWithoutNotify(0.5f);
    // This is 0.3 * 80 = 24 units from the centre, so a jump to the finger would give 0.53. The
    // point is taken after the value is set because the handle moves with it.
    Vec2 onHandle = ScreenPoint(*handle, {0.8f, 0.5f});  // right of the handle's centre
    router.InjectPointerDown(onHandle);
    EXPECT_EQ(slider->Value(), 0.5f);
    router.InjectPointerMove(onHandle + Vec2{40, 0});  // 40 px is 80 units: a tenth of the slider
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-3);
    router.InjectPointerUp(onHandle + Vec2{40, 0});
}

TEST_F(SliderScene, RangeWholeNumbersDirectionAndInteractable) {
    slider->SetMinValue(10);
    slider->SetMaxValue(20);
    slider->SetWholeNumbers(true);
    slider->SetDirection(Slider::Direction::RightToLeft);
    heard.clear();
    // 0.26 from the left is 0.74 from the right: 10 + 0.74 * 10 = 17.4, which rounds to 17. An
    // exact quarter would give 17.5 and hang on how halves are rounded.
    router.InjectClick(ScreenPoint(*rt, {0.26f, 0.5f}));
    EXPECT_EQ(slider->Value(), 17) << "right to left: a quarter from the left is three quarters up, rounded";
    slider->SetInteractable(false);
    // A slider that still listened would go to 10 + 0.1 * 10 = 11 here.
    router.InjectClick(ScreenPoint(*rt, {0.9f, 0.5f}));
    EXPECT_EQ(slider->Value(), 17);
}

class Toggles : public ::testing::Test {
protected:
    // Toggles are 100 wide and stand 200 apart, so a tap reaches one alone. The listener keeps the
    // name's pointer, not a copy, so the name must outlive the toggle, as a string literal does. A
    // change is recorded as the name with + for on or - for off.
    Toggle& Make(const char* name) {
        auto& rt = Centered(name, canvas.GetObject(), {float(toggles.size()) * 200, 0}, {100, 100});
        AddImage(rt, nullptr);
        auto& toggle = rt.GetObject().AddComponent<Toggle>();
        toggle.OnValueChanged().AddListener(
            [this, name](bool on) { heard.push_back(std::string(name) + (on ? "+" : "-")); });
        toggles.push_back(&toggle);
        return toggle;
    }

    Engine engine;
    FramePump pump{engine};
    PointerRouter& router = engine.Service<PointerRouter>();
    // Members are built in declaration order, so the engine exists before the canvas is created.
    Canvas& canvas = OverlayCanvas();
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
};

TEST_F(Toggles, TapSwitchesAndSetWithoutNotifyStaysQuiet) {
    Toggle& t = Make("a");
    auto& markRt = Centered("mark", t.GetObject(), {}, {50, 50});
    auto& mark = AddImage(markRt, nullptr);
    t.SetMark(&mark);
    EXPECT_EQ(mark.TintColor().a, 0);
    router.InjectClick(ScreenPoint(RectTransform::Of(t.GetObject())));
    EXPECT_TRUE(t.IsOn());
    EXPECT_EQ(mark.TintColor().a, 1);
    // Both calls change the state, yet heard must still hold just the tap.
    t.SetIsOnWithoutNotify(false);
    t.Set(true, false);
    EXPECT_EQ(heard, (std::vector<std::string>{"a+"}));
    t.SetIsOn(true);
    EXPECT_EQ(heard.size(), 1u) << "only real changes are told";
}

TEST_F(Toggles, GroupKeepsOneOnAndTellsBothSides) {
    auto& group = SceneObject::Create("group").AddComponent<ToggleGroup>();
    Toggle& a = Make("a");
    Toggle& b = Make("b");
    a.SetGroup(&group);
    b.SetGroup(&group);
    pump.Frame();  // the group starts: one must be on
    EXPECT_TRUE(a.IsOn());
    heard.clear();
    b.SetIsOn(true);
    EXPECT_FALSE(a.IsOn());
    // The toggle that gives way is told before the one that takes over.
    EXPECT_EQ(heard, (std::vector<std::string>{"a-", "b+"}));
    heard.clear();
    b.SetIsOn(false);
    EXPECT_TRUE(b.IsOn()) << "the last one on cannot be switched off";
    EXPECT_TRUE(heard.empty());
    a.SetIsOnWithoutNotify(true);
    EXPECT_FALSE(b.IsOn());
    EXPECT_TRUE(heard.empty()) << "set without notify tells nobody, the switched-off one included";
    group.SetAllowSwitchOff(true);
    a.SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
}

}  // namespace
