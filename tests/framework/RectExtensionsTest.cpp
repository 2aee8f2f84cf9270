/*
 * Checks the RectTransform helpers against a child placed under a 1000 by 500 parent: presets and
 * sizes, fitting, containment along one axis, relative positions and stretching. Each test works
 * on the same fresh pair of transforms and reads back anchors, size and position, often checking
 * that untouched values stayed as they were.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/extras/RectExtensions.h"

namespace {

using carrom::RectExtensions;

struct RectExtensionsTest : ::testing::Test {
    eng::Engine engine;
    // Members are initialised in the order they are declared: the engine must exist before objects
    // are created, and the parent before the child that names it.
    eng::RectTransform& parent = eng::RectTransform::Of(eng::SceneObject::Create("parent"));
    eng::RectTransform& rt = eng::RectTransform::Of(eng::SceneObject::Create("rt", &parent.GetObject()));
    RectExtensionsTest() { parent.SetSizeDelta({1000, 500}); }
};

TEST_F(RectExtensionsTest, PresetsAndSizes) {
    // After the name come size, position, minimum anchor and maximum anchor. Both anchors are the
    // same point, so the dimensions equal the size delta.
    RectExtensions::SetPosition(rt, carrom::UIPosition("top", {200, 80}, {0, -40}, {0.5f, 1}, {0.5f, 1}));
    EXPECT_EQ(rt.AnchorMin(), eng::Vec2(0.5f, 1));
    EXPECT_EQ(rt.AnchorMax(), eng::Vec2(0.5f, 1));
    EXPECT_EQ(rt.AnchoredPosition(), eng::Vec2(0, -40));
    EXPECT_EQ(RectExtensions::GetDimensions(rt), eng::Vec2(200, 80));
    RectExtensions::SetWidth(rt, 300);
    RectExtensions::SetHeight(rt, 90);
    EXPECT_EQ(rt.SizeDelta(), eng::Vec2(300, 90));
    RectExtensions::SetAnchoredPositionX(rt, 12);
    RectExtensions::SetAnchoredPositionY(rt, -3);
    EXPECT_EQ(rt.AnchoredPosition(), eng::Vec2(12, -3));
    EXPECT_FLOAT_EQ(RectExtensions::Aspect({0, 0, 300, 150}), 2);
}

TEST_F(RectExtensionsTest, FitDimensionsChangesOnlyWhatItIsAskedTo) {
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetAnchoredPosition({5, 6});
    rt.SetSizeDelta({10, 20});
    RectExtensions::FitDimensions(rt, {300, 400}, false, false, false);
    EXPECT_EQ(rt.SizeDelta(), eng::Vec2(10, 20));
    // The second flag alone changes the width to 300 and leaves the height at 20.
    RectExtensions::FitDimensions(rt, {300, 400}, false, true, false);
    EXPECT_EQ(rt.SizeDelta(), eng::Vec2(300, 20));
    EXPECT_EQ(rt.AnchorMin(), eng::Vec2(0, 0)) << "anchors stay";
    EXPECT_EQ(rt.AnchoredPosition(), eng::Vec2(5, 6)) << "position stays";
    // With the second flag off, the width of 300 is the one set by the call before. This call adds
    // the height of 400, centres the anchors and resets the position.
    RectExtensions::FitDimensions(rt, {300, 400}, true, false, true);
    EXPECT_EQ(rt.SizeDelta(), eng::Vec2(300, 400));
    EXPECT_EQ(rt.AnchorMin(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(rt.AnchoredPosition(), eng::Vec2(0, 0));
}

TEST_F(RectExtensionsTest, ContainsInDimensionWithinTolerance) {
    eng::Rect container{0, 0, 100, 100};
    // The first rectangle must cover the second along one axis, 0 for x and 1 for y. Here x runs
    // from -5 to 105 and covers 0 to 100, while y runs only from 10 to 20, so the next check fails
    // on axis 1.
    EXPECT_TRUE(RectExtensions::ContainsInDimension({-5, 10, 110, 10}, container, 0, 0));
    EXPECT_FALSE(RectExtensions::ContainsInDimension({-5, 10, 110, 10}, container, 1, 0));
    // The range 2 to 98 falls short of 0 to 100 by 2 at each end, so a tolerance of 2 accepts it
    // and a tolerance of 1 does not.
    EXPECT_TRUE(RectExtensions::ContainsInDimension({2, 0, 96, 100}, container, 0, 2));
    EXPECT_FALSE(RectExtensions::ContainsInDimension({2, 0, 96, 100}, container, 0, 1));
    try {
        RectExtensions::ContainsInDimension(container, container, 2, 0);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Invalid Vector2 index!");
    }
}

TEST_F(RectExtensionsTest, LocalPositionOfOneTransformSeenFromAnother) {
    auto& sibling = eng::SceneObject::Create("sibling", &parent.GetObject());
    rt.GetTransform().SetLocalPosition({10, 10, 0});
    sibling.GetTransform().SetLocalPosition({15, 4, 0});
    // Under a shared parent the result is a plain difference: (15 - 10, 4 - 10) = (5, -6).
    EXPECT_EQ(RectExtensions::GetLocalPosition(rt.GetTransform(), sibling.GetTransform()), eng::Vec3(5, -6, 0));
    auto& elsewhere = eng::SceneObject::Create("elsewhere");
    elsewhere.GetTransform().SetLocalPosition({30, 30, 0});
    // The scale of 2 puts rt at (20, 20) in the world. The other object at (30, 30) is 10 away on
    // each axis, which is 5 in the parent's scaled units.
    parent.GetTransform().SetLocalScale({2, 2, 1});
    eng::Vec3 seen = RectExtensions::GetLocalPosition(rt.GetTransform(), elsewhere.GetTransform());
    EXPECT_NEAR(seen.x, 5, 1e-4f);
    EXPECT_NEAR(seen.y, 5, 1e-4f);
}

TEST_F(RectExtensionsTest, StretchFillsTheParentAndLeavesOrphansAlone) {
    rt.SetSizeDelta({10, 10});
    // An odd scale is set first to show that stretching resets it to 1 as well.
    rt.GetTransform().SetLocalScale({3, 3, 3});
    RectExtensions::StretchToParentSize(rt);
    EXPECT_EQ(rt.AnchorMin(), eng::Vec2(0, 0));
    EXPECT_EQ(rt.AnchorMax(), eng::Vec2(1, 1));
    EXPECT_EQ(rt.Pivot(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(RectExtensions::GetDimensions(rt), eng::Vec2(1000, 500));
    EXPECT_EQ(rt.GetTransform().LocalScale(), eng::Vec3(1, 1, 1));

    // Without a parent there is nothing to fill, so the size must stay as it is.
    auto& orphan = eng::RectTransform::Of(eng::SceneObject::Create("orphan"));
    orphan.SetSizeDelta({10, 10});
    RectExtensions::StretchToParentSize(orphan);
    EXPECT_EQ(orphan.SizeDelta(), eng::Vec2(10, 10));
}

}  // namespace
