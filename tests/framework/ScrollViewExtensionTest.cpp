/*
 * Checks how ScrollViewExtension centres an element in a scroll view and turns distances into
 * shares of the scrollable length, also when there is nothing to scroll. The fixture builds a
 * vertical-only view and its content in a fresh engine for each test and starts at the top,
 * normalized position 1; the bottom is 0. Tests hang rows into the content at a chosen depth,
 * scroll to them and read the position back.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "framework/extras/ScrollViewExtension.h"

namespace {

using carrom::ScrollViewExtension;

// A 400-unit view over a column of 1200 units: 800 units to scroll.
struct ScrollViewExtensionTest : ::testing::Test {
    ScrollViewExtensionTest() {
        auto& object = eng::SceneObject::Create("scroll");
        eng::RectTransform::Of(object).SetSizeDelta({400, 400});
        content = &eng::RectTransform::Of(eng::SceneObject::Create("content", &object));
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1200});
        scroll = &object.AddComponent<eng::ScrollView>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetVerticalNormalizedPosition(1);
    }

    // Adds a row whose anchored point lies fromTop units below the content's top edge; y grows
    // upwards, hence the minus sign.
    eng::RectTransform& Row(float fromTop) {
        auto& row = eng::RectTransform::Of(eng::SceneObject::Create("row", &content->GetObject()));
        row.SetAnchors({0.5f, 1}, {0.5f, 1});
        row.SetSizeDelta({300, 100});
        row.SetAnchoredPosition({0, -fromTop});
        return row;
    }

    eng::Engine engine;
    eng::RectTransform* content = nullptr;
    eng::ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewExtensionTest, ScrollsAnElementToTheMiddleAsFarAsTheContentReaches) {
    // The view's middle is 200 units below its top, so the position is 1 - (fromTop - 200) / 800,
    // held within 0 and 1. 600 gives 1 - 400 / 800 = 0.5, while 100 would give 1.125 and stops at
    // 1.
    struct Case {
        float fromTop;
        float expected;
    } cases[] = {{600, 0.5f}, {1000, 0}, {100, 1}, {1150, 0}, {400, 0.75f}};
    for (const Case& c : cases) {
        eng::RectTransform& row = Row(c.fromTop);
        ScrollViewExtension::ScrollTo(*scroll, &row);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.expected, 1e-4f) << c.fromTop;
        // Scrolling again to a centred row must not move the view, nor drift when the row could
        // only be reached as far as the content's end.
        ScrollViewExtension::ScrollTo(*scroll, &row);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.expected, 1e-4f) << "already centred: " << c.fromTop;
    }
    float before = scroll->VerticalNormalizedPosition();
    ScrollViewExtension::ScrollTo(*scroll, static_cast<const eng::RectTransform*>(nullptr));
    auto& plain = eng::SceneObject::Create("plain", &content->GetObject());
    ScrollViewExtension::ScrollTo(*scroll, &plain.GetTransform());
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), before) << "nothing to scroll to";
}

TEST_F(ScrollViewExtensionTest, DistancesAreSharesOfTheScrollableLength) {
    // Index 1 is the vertical axis: 200 of 800 scrollable units is 0.25.
    EXPECT_NEAR(ScrollViewExtension::NormalizeScrollDistance(*scroll, 1, 200), 0.25f, 1e-5f);
    try {
        ScrollViewExtension::NormalizeScrollDistance(*scroll, 3, 1);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Invalid Vector3 index!");
    }
    // The content is now as tall as the view, so the scrollable length is 0 and a plain division
    // would give infinity or NaN.
    content->SetSizeDelta({0, 400});
    EXPECT_EQ(ScrollViewExtension::NormalizeScrollDistance(*scroll, 1, 50), 0) << "nothing to scroll: no NaN";
    ScrollViewExtension::ScrollTo(*scroll, &Row(300));
    EXPECT_FALSE(std::isnan(scroll->VerticalNormalizedPosition()));

    carrom::Bounds none = ScrollViewExtension::TransformBoundsTo(nullptr, content->GetTransform());
    EXPECT_EQ(none, carrom::Bounds{});
}

}  // namespace
