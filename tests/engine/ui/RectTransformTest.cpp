/*
 * Checks the arithmetic that turns anchors, pivot, offsets and canvas scale into rectangles and
 * world positions, in both directions. Children hang under a bare 400 x 200 parent whose origin is
 * its centre, get resized or moved, and are read with no frame pumped, so the getters must already
 * reflect the last setter. The canvas tests then check how the screen size or a camera sets the
 * number of canvas units to a pixel or a world unit.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiKit.h"

namespace {

using namespace eng;
using namespace eng::test;

void ExpectRect(const Rect& r, Rect expected, const char* what) {
    EXPECT_NEAR(r.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(r.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(r.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(r.height, expected.height, 1e-3) << what;
}

// A parent of 400 x 200 with its pivot in the centre; children placed by anchors, pivot and offsets.
TEST(RectTransform, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    Engine engine;
    auto& parentObject = SceneObject::Create("parent");
    auto& parent = RectTransform::Of(parentObject);
    parent.SetSizeDelta({400, 200});
    // Size is the anchor span times the parent's size plus sizeDelta; the pivot lands on the
    // anchor point plus anchoredPosition. For the top-left row the anchor is (-200, 100), so the
    // pivot lies at (-190, 80) and the rectangle hangs 50 below it, from y = 30. The row stretched
    // with margins gets 400 - 40 by 200 - 20.
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect inParent;  // the child's rectangle in the parent's local space
    } cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {-190, 30, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {-180, -90, 360, 180}},
        {"stretched across, bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 5}, {-200, -95, 400, 30}},
        {"right edge, pivot right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {80, 80}, {-10, 0}, {110, -40, 80, 80}},
    };
    for (auto& c : cases) {
        auto& rt = Element(c.what, parentObject, c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta, c.pivot);
        Rect local = rt.GetRect();
        Vec3 p = rt.GetTransform().LocalPosition();
        // GetRect is relative to the child's pivot, so adding the local position brings it into
        // the parent's space.
        ExpectRect({local.x + p.x, local.y + p.y, local.width, local.height}, c.inParent, c.what);
    }
}

TEST(RectTransform, ParentResizeMovesChildrenAndOffsetsRoundTrip) {
    Engine engine;
    auto& parentObject = SceneObject::Create("parent");
    auto& parent = RectTransform::Of(parentObject);
    parent.SetSizeDelta({400, 200});
    auto& corner = Element("corner", parentObject, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {1, 1});
    auto& fill = Element("fill", parentObject, {0, 0}, {1, 1}, {}, {});
    parent.SetSizeDelta({600, 300});
    EXPECT_EQ(corner.GetTransform().LocalPosition().x, 290) << "stays 10 from the right edge";
    EXPECT_EQ(fill.Size(), (Vec2{600, 300}));

    fill.SetOffsetMin({20, 10});
    fill.SetOffsetMax({-30, -40});
    // 600 - 20 - 30 by 300 - 10 - 40. The offsets are read back after both are set, since changing
    // one must not shift the other.
    EXPECT_EQ(fill.Size(), (Vec2{550, 250}));
    EXPECT_EQ(fill.OffsetMin(), (Vec2{20, 10}));
    EXPECT_EQ(fill.OffsetMax(), (Vec2{-30, -40}));
    Rect r = fill.GetRect();
    EXPECT_NEAR(r.x + fill.GetTransform().LocalPosition().x, -280, 1e-3);
}

TEST(RectTransform, MovingTheTransformMovesTheAnchoredPosition) {
    Engine engine;
    auto& parentObject = SceneObject::Create("parent");
    RectTransform::Of(parentObject).SetSizeDelta({400, 200});
    auto& child = Element("child", parentObject, {0, 0}, {0, 0}, {50, 50}, {20, 20});
    EXPECT_EQ(child.GetTransform().LocalPosition().x, -150);
    // What a position tween does: it moves the transform, and the anchored position follows.
    child.GetTransform().SetLocalPosition({-100, -50, 3});
    // The bottom-left anchor is at (-200, -100), so the new place is (100, 50) away from it.
    EXPECT_EQ(child.AnchoredPosition(), (Vec2{100, 50}));
    RectTransform::Of(parentObject).SetSizeDelta({600, 200});
    EXPECT_EQ(child.GetTransform().LocalPosition(), (Vec3{-200, -50, 3})) << "kept against the anchor, z kept";

    auto& placed = SceneObject::Create("placed", &parentObject);
    placed.GetTransform().SetLocalPosition({7, 8, 0});
    // The rectangle is first asked for here, after the transform was placed, and must take over
    // that place instead of resetting it.
    EXPECT_EQ(RectTransform::Of(placed).AnchoredPosition(), (Vec2{7, 8})) << "a place set before stays";
}

TEST(RectTransform, WorldCornersFollowScaleAndRotation) {
    Engine engine;
    auto& o = SceneObject::Create("o");
    auto& rt = RectTransform::Of(o);
    rt.SetSizeDelta({100, 50});
    o.GetTransform().SetLocalPosition({10, 20, 0});
    o.GetTransform().SetLocalScale({2, 2, 1});
    o.GetTransform().SetLocalEulerAngles({0, 0, 90});
    std::array<Vec3, 4> corners;
    // Corner 0 is the bottom-left one. A quarter turn takes (x, y) to (-y, x); the move comes
    // last, so neither scale nor turn alters it.
    rt.GetWorldCorners(corners);
    // Bottom-left (-50, -25) scaled to (-100, -50), turned a quarter: (50, -100), then moved.
    EXPECT_NEAR(corners[0].x, 60, 1e-3);
    EXPECT_NEAR(corners[0].y, -80, 1e-3);
}

TEST(Canvas, ScreenCanvasMatchesWidthOrHeightOfTheReference) {
    eng::EngineOptions options;
    // At 600 x 960 the two matches disagree: by width the scale is 600 / 1080 and the canvas 1080
    // x 1728, by height it is 960 / 1920 and 1200 x 1920.
    options.width = 600;  // wider than 9:16
    options.height = 960;
    Engine engine(options);
    Canvas& canvas = OverlayCanvas();
    auto& rt = RectTransform::Of(canvas.GetObject());
    struct Case {
        float match;
        float scale;
        Vec2 size;
    } cases[] = {
        {0, 600.0f / 1080, {1080, 960 * 1080.0f / 600}},
        {1, 0.5f, {1200, 1920}},
    };
    for (auto& c : cases) {
        canvas.SetMatchWidthOrHeight(c.match);
        // No frame is pumped, so the new match must be applied by hand.
        canvas.UpdateRootTransform();
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5);
        EXPECT_NEAR(rt.Size().x, c.size.x, 1e-2);
        EXPECT_NEAR(rt.Size().y, c.size.y, 1e-2);
    }
    // The top-right corner of the canvas is the top-right pixel of the screen.
    auto& corner = Element("corner", canvas.GetObject(), {1, 1}, {1, 1}, {}, {0, 0});
    Vec2 screen = canvas.View().WorldToScreen(corner.GetTransform().Position());
    EXPECT_NEAR(screen.x, 600, 1e-3);
    EXPECT_NEAR(screen.y, 0, 1e-3);
}

TEST(Canvas, CameraCanvasPutsUiInCameraWorldUnits) {
    Engine engine;  // 540 x 960
    auto& camObject = SceneObject::Create("camera");
    auto& camera = camObject.AddComponent<Camera>();
    camera.SetOrthographicSize(9.6f);
    camObject.GetTransform().SetPosition({1, 2, -10});
    Canvas& canvas = OverlayCanvas();
    // The canvas is given no camera here, so the numbers below hold only if it finds the one made
    // above.
    canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    auto& top = Element("top", canvas.GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -96}, {10, 10});
    // The canvas spans the camera's view: 1920 units over 19.2 world units, so 100 units a world unit.
    EXPECT_NEAR(top.GetTransform().Position().y, 2 + 9.6f - 0.96f, 1e-4);
    EXPECT_NEAR(top.GetTransform().Position().x, 1, 1e-4);
    EXPECT_FALSE(canvas.IsOverlay());
    Vec2 screen = canvas.View().WorldToScreen(top.GetTransform().Position());
    EXPECT_NEAR(screen.y, 96 * 0.5f, 1e-3) << "still 96 units (48 pixels) below the top of the screen";
}

}  // namespace
