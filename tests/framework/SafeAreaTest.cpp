/*
 * Feeds made-up device readings to SafeArea and checks the anchors it gives its panel, which are
 * the safe rectangle divided by the screen size. The area is applied when the component becomes
 * active and again on a later frame once the reading has changed. Tests therefore set the device
 * before activating the panel, or pump a frame after changing it. The shrink getter is checked
 * alone first and then as the source of a panel's area.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/DeviceSafeArea.h"
#include "framework/ui/SafeArea.h"
#include "framework/ui/SafeAreaShrinkGetter.h"

namespace {

using carrom::DeviceSafeArea;
using carrom::SafeArea;
using carrom::ScreenOrientation;

// Puts the orientation last so that it can default to portrait, whereas the reading itself takes
// it before the rectangle.
DeviceSafeArea::Reading Device(int width, int height, eng::Rect safe,
                               ScreenOrientation orientation = ScreenOrientation::Portrait) {
    return {width, height, orientation, safe};
}

struct SafeAreaTest : ::testing::Test {
    eng::Engine engine;
    eng::FramePump pump{engine};
    DeviceSafeArea& device = DeviceSafeArea::Current();
    eng::SceneObject& panelObject = eng::SceneObject::Create("Panel");
    eng::RectTransform& panel = eng::RectTransform::Of(panelObject);

    // Adds the component while the panel is inactive, so that the flags and the getter are set
    // before activation applies the area for the first time. With a null getter the device's own
    // area is used.
    SafeArea& Fit(bool conformX = true, bool conformY = true, carrom::SafeAreaGetter* getter = nullptr) {
        panelObject.SetActive(false);
        auto& safeArea = panelObject.AddComponent<SafeArea>();
        safeArea.SetConform(conformX, conformY);
        safeArea.SetSafeAreaGetter(getter);
        panelObject.SetActive(true);
        return safeArea;
    }
    void ExpectAnchors(eng::Vec2 min, eng::Vec2 max) {
        EXPECT_FLOAT_EQ(panel.AnchorMin().x, min.x);
        EXPECT_FLOAT_EQ(panel.AnchorMin().y, min.y);
        EXPECT_FLOAT_EQ(panel.AnchorMax().x, max.x);
        EXPECT_FLOAT_EQ(panel.AnchorMax().y, max.y);
    }
};

TEST_F(SafeAreaTest, OnADesktopThePanelFillsTheWindow) {
    // Anchors unlike the expected result are set first, so the check cannot pass merely because
    // nothing was done.
    panel.SetAnchors({0.2f, 0.2f}, {0.3f, 0.3f});
    Fit();
    ExpectAnchors({0, 0}, {1, 1});
}

TEST_F(SafeAreaTest, FitsToTheNotchFreeAreaAndAgainWhenItChanges) {
    // The safe rectangle starts at y = 100 and is 1800 high on a screen of 2000, so the anchors
    // run from 100 / 2000 = 0.05 to 1900 / 2000 = 0.95.
    device.Set(Device(1000, 2000, {0, 100, 1000, 1800}));
    Fit();
    ExpectAnchors({0, 0.05f}, {1, 0.95f});

    device.Set(Device(2000, 1000, {100, 0, 1800, 1000}, ScreenOrientation::LandscapeLeft));
    pump.Frame();
    ExpectAnchors({0.05f, 0}, {0.95f, 1});
}

TEST_F(SafeAreaTest, AConformFlagOffSpansTheWholeScreenOnThatAxis) {
    // The rectangle is inset on both axes. With x conforming the anchors would run from 0.05 to
    // 0.95 there too, but with that flag off they span 0 to 1.
    device.Set(Device(1000, 2000, {50, 100, 900, 1800}));
    Fit(false, true);
    ExpectAnchors({0, 0.05f}, {1, 0.95f});
}

TEST_F(SafeAreaTest, ABrokenAreaLeavesThePanelUntilTheNextChange) {
    // An area with a negative x is rejected and the anchors keep their old values. The extra frame
    // shows that the unchanged reading is not applied later either.
    device.Set(Device(1000, 2000, {-10, 0, 1000, 2000}));
    panel.SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
    Fit();
    ExpectAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
    pump.Frame();
    ExpectAnchors({0.25f, 0.25f}, {0.75f, 0.75f});

    device.Set(Device(1000, 2000, {0, 0, 1000, 2000}));
    pump.Frame();
    ExpectAnchors({0, 0}, {1, 1});
}

TEST_F(SafeAreaTest, AnObjectWithoutAUiRectangleIsRemoved) {
    auto& plain = eng::SceneObject::Create("Plain");
    plain.SetActive(false);
    plain.AddComponent<SafeArea>();
    // The capture starts while the object is still inactive, because the error is logged during
    // activation.
    eng::LogCapture log;
    plain.SetActive(true);
    EXPECT_TRUE(log.Contains("engine_debugger", eng::LogLevel::Error, "no UI rectangle: Plain"));
    EXPECT_TRUE(plain.IsDestroyPending());
}

TEST_F(SafeAreaTest, LogsTheAppliedAreaWhenAsked) {
    device.Set(Device(1080, 1920, {0, 0, 1080, 1920}));
    panelObject.SetActive(false);
    panelObject.AddComponent<SafeArea>().SetLogging(true);
    eng::LogCapture log;
    panelObject.SetActive(true);
    EXPECT_TRUE(
        log.Contains("New safe area applied to Panel: x=0, y=0, w=1080, h=1920 on full extents w=1080, h=1920"));
}

TEST_F(SafeAreaTest, TheShrinkGetterNarrowsWideScreensInPortraitOnly) {
    auto& getter = panelObject.AddComponent<carrom::SafeAreaShrinkGetter>();
    struct Case {
        DeviceSafeArea::Reading device;
        eng::Rect area;
    } cases[] = {
        {Device(1536, 2048, {0, 0, 1536, 2048}), {192, 0, 1152, 2048}},  // a tablet: 2048 / (1920 / 1080)
        {Device(1080, 2340, {0, 0, 1080, 2340}), {0, 0, 1080, 2340}},    // a long phone
        {Device(2048, 1536, {0, 0, 2048, 1536}, ScreenOrientation::LandscapeRight), {0, 0, 2048, 1536}},
        {Device(1536, 2048, {0, 40, 1536, 1968}, ScreenOrientation::PortraitUpsideDown), {192, 40, 1152, 1968}},
    };
    // The target width is the screen height times 1080 / 1920, centred: 2048 gives 1152, and (1536
    // - 1152) / 2 = 192 on each side. For 2340 it would be 1316, wider than 1080, so nothing is
    // cut. The last case still gives 1152 although its safe height is 1968, so the full screen
    // height counts.
    for (const auto& c : cases) {
        device.Set(c.device);
        eng::Rect area = getter.GetSafeArea();
        EXPECT_FLOAT_EQ(area.x, c.area.x) << c.device.width << "x" << c.device.height;
        EXPECT_FLOAT_EQ(area.y, c.area.y);
        EXPECT_FLOAT_EQ(area.width, c.area.width);
        EXPECT_FLOAT_EQ(area.height, c.area.height);
    }

    device.Set(Device(1536, 2048, {0, 0, 1536, 2048}));
    Fit(true, true, &getter);
    // 192 / 1536 = 0.125 on the left and (192 + 1152) / 1536 = 0.875 on the right.
    ExpectAnchors({0.125f, 0}, {0.875f, 1});
}

}  // namespace
