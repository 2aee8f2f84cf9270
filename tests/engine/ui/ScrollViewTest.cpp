/*
 * Drives a scrolling list with injected pointer events and simulated frames, and checks where its
 * content comes to rest. The fixture puts twenty rows under a masked viewport and records row taps
 * in clicked and reported vertical positions in changes. Anchored y runs from 0 at the top to 1200
 * at the bottom, while the normalized position runs the other way, from 1 to 0. Layout and gliding
 * need frames, so tests pump before checking them; presses, wheel steps and moves by code are
 * checked at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayout.h"
#include "tests/engine/ui/UiKit.h"

namespace {

using namespace eng;
using namespace eng::test;

// A vertical list: a 600 x 800 viewport over content of 20 rows of 100 units (2000 units tall),
// each row a button. One screen pixel is two canvas units.
class ScrollScene : public ::testing::Test {
protected:
    ScrollScene() {
        canvas = &OverlayCanvas();
        auto& area = Centered("scroll", canvas->GetObject(), {}, {600, 800});
        AddImage(area, nullptr, {0, 0, 0, 0.5f});
        view = &area.GetObject().AddComponent<ScrollView>();
        viewport = &Element("viewport", area.GetObject(), {0, 0}, {1, 1}, {}, {});
        viewport->GetObject().AddComponent<RectMask2D>();
        // Anchored to the viewport's top edge with the pivot at its own top, so anchored y is the
        // distance scrolled. The height of 0 is a placeholder: the fitter replaces it with the sum
        // of the rows.
        content = &Element("content", viewport->GetObject(), {0, 1}, {1, 1}, {}, {0, 0}, {0.5f, 1});
        auto& layout = content->GetObject().AddComponent<VerticalLayout>();
        layout.SetChildControlWidth(true);
        layout.SetChildForceExpandWidth(true);
        content->GetObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 20; ++i) {
            auto& row = Centered("row" + std::to_string(i), content->GetObject(), {}, {100, 100});
            AddImage(row, nullptr);
            row.GetObject().AddComponent<Button>().OnClick().AddListener([this, i] { clicked.push_back(i); });
            rows.push_back(&row);
        }
        view->SetContent(content);
        view->SetViewport(viewport);
        view->SetHorizontal(false);
        view->OnValueChanged().AddListener([this](Vec2 p) { changes.push_back(p.y); });
        pump.Frame();  // lays the rows out
        // Drops whatever setup and the first layout reported, so a test starts from an empty list.
        changes.clear();
    }

    // Moves in equal steps with a frame after each. No frame follows the release, so a caller can
    // still read the velocity and position as the finger left them.
    void Drag(Vec2 from, Vec2 to, int steps = 5) {
        router.InjectPointerDown(from);
        for (int i = 1; i <= steps; ++i) {
            router.InjectPointerMove(Vec2::Lerp(from, to, float(i) / steps));
            pump.Frame();
        }
        router.InjectPointerUp(to);
    }

    Engine engine;
    FramePump pump{engine};
    PointerRouter& router = engine.Service<PointerRouter>();
    Canvas* canvas;
    ScrollView* view;
    RectTransform* viewport;
    RectTransform* content;
    std::vector<RectTransform*> rows;
    std::vector<int> clicked;
    std::vector<float> changes;
};

TEST_F(ScrollScene, StartsAtTheTopAndTapsReachTheRows) {
    EXPECT_NEAR(content->Size().y, 2000, 1e-3);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1, 1e-4) << "vertical 1 is the top";
    router.InjectClick(ScreenPoint(*rows[1]));
    EXPECT_EQ(clicked, (std::vector<int>{1}));
    // Row 10 spans 1000 to 1100 units below the list's top and the viewport ends at 800, so this
    // tap lands 250 units outside the mask.
    router.InjectClick(ScreenPoint(*rows[10]));
    EXPECT_EQ(clicked, (std::vector<int>{1})) << "row 10 is below the viewport and masked";
}

TEST_F(ScrollScene, DraggingScrollsWithoutClickingTheRowUnderTheFinger) {
    Vec2 start = ScreenPoint(*rows[2]);
    Drag(start, start + Vec2{0, -100});  // 100 px up in steps of 20
    EXPECT_TRUE(clicked.empty()) << "a drag never presses the row it started on";
    // The drag starts at the first step past the threshold and follows the finger from there:
    // 80 px, two canvas units each.
    EXPECT_NEAR(content->AnchoredPosition().y, 160, 1.0f);
    EXPECT_FALSE(changes.empty());
    // 160 of 1200 units is a normalized position of about 0.87.
    EXPECT_LT(changes.back(), 1.0f);
    EXPECT_EQ(rows[2]->GetObject().GetComponent<Image>()->TintColor(), Color::White()) << "the row's press was let go";
}

TEST_F(ScrollScene, ReleaseGlidesOnAndSlowsToAStopWithinTheEnds) {
    // Both ends are worked out before anything moves, so they share one starting point. The finger
    // is still moving at the release, which leaves a speed to glide with.
    Drag(ScreenPoint(*rows[3]), ScreenPoint(*rows[3]) + Vec2{0, -60}, 3);
    float released = content->AnchoredPosition().y;
    EXPECT_GT(view->Velocity().y, 100);
    pump.Frames(5);
    EXPECT_GT(content->AnchoredPosition().y, released) << "inertia carries it on";
    pump.Seconds(10);
    EXPECT_EQ(view->Velocity(), (Vec2{0, 0}));
    float rest = content->AnchoredPosition().y;
    EXPECT_LE(rest, 1200 + 1e-3) << "never past the end";

    // A hard fling towards the end stops at the end.
    view->SetVelocity({0, 100000});
    // At this speed 1200 units take 12 milliseconds, so without a clamp the content would be far
    // past the end.
    pump.Seconds(2);
    EXPECT_NEAR(content->AnchoredPosition().y, 1200, 1e-3);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(ScrollScene, A_TouchStopsTheGlide) {
    Drag(ScreenPoint(*rows[3]), ScreenPoint(*rows[3]) + Vec2{0, -60}, 3);
    pump.Frame();
    router.InjectPointerDown(ScreenPoint(*rows[5]));
    // Checked before another frame runs: the press itself has to clear the speed.
    EXPECT_EQ(view->Velocity(), (Vec2{0, 0}));
    float held = content->AnchoredPosition().y;
    pump.Frames(5);
    EXPECT_EQ(content->AnchoredPosition().y, held);
    router.InjectPointerUp(ScreenPoint(*rows[5]));
}

TEST_F(ScrollScene, ChangesMadeByCodeAreReported) {
    view->SetVerticalNormalizedPosition(0);
    ASSERT_EQ(changes.size(), 1u) << "reported at once";
    EXPECT_NEAR(changes.back(), 0, 1e-4);
    EXPECT_NEAR(content->AnchoredPosition().y, 1200, 1e-3);
    pump.Frame();
    EXPECT_EQ(changes.size(), 1u) << "and only once";

    view->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3);

    // Rows added by a fill: the content grows in the layout pass, the next late update reports it.
    changes.clear();
    for (int i = 0; i < 5; ++i) Centered("more", content->GetObject(), {}, {100, 100});
    pump.Frames(2);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(content->Size().y, 2500, 1e-3);
    // The offset of 600 stays while the range grows to 2500 - 800 = 1700, so the normalized
    // position changes, to about 0.65, though the content did not move.
    EXPECT_NEAR(changes.back(), 1 - 600.0f / 1700, 1e-3);
}

TEST_F(ScrollScene, AViewJustMadeReportsItsFirstMoveByCode) {
    auto& area = Centered("fresh", canvas->GetObject(), {}, {100, 100});
    ScrollView& fresh = area.GetObject().AddComponent<ScrollView>();
    // 500 units of content in a view 100 tall leave 400 to scroll, so position 0 is a real move
    // away from the top.
    auto& inner = Element("content", area.GetObject(), {0, 1}, {1, 1}, {}, {0, 500}, {0.5f, 1});
    fresh.SetContent(&inner);
    std::vector<float> heard;
    fresh.OnValueChanged().AddListener([&](Vec2 p) { heard.push_back(p.y); });
    fresh.SetVerticalNormalizedPosition(0);  // in the frame it was made, before any update
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0], 0, 1e-4);
}

TEST_F(ScrollScene, ScrollToCentresTheTargetAsFarAsTheContentReaches) {
    struct Case {
        int row;
        float expectedY;  // content position
    } cases[] = {
        {10, 10 * 100 + 50 - 400},  // row 10's centre to the viewport's centre
        {3, 0},                     // near the top: clamped at the top
        {19, 1200},                 // the last row: clamped at the bottom
        {10, 650},
    };
    // The wanted offset is the row's centre less half the viewport: row 3 gives 350 - 400 = -50,
    // held at 0, and row 19 gives 1950 - 400 = 1550, held at 1200. Row 10 comes up twice, from the
    // top and from the bottom, to show that the starting place does not matter.
    for (auto& c : cases) {
        view->ScrollTo(*rows[size_t(c.row)]);
        EXPECT_NEAR(content->AnchoredPosition().y, c.expectedY, 1e-2) << "row " << c.row;
    }
    changes.clear();
    view->ScrollTo(*rows[10]);
    EXPECT_TRUE(changes.empty()) << "already centred: nothing moves";

    // Content that fits the view has nowhere to go: no NaN.
    for (size_t i = 2; i < rows.size(); ++i) rows[i]->GetObject().SetActive(false);
    // Two rows of 100 remain in a viewport of 800; the frames let the layout shrink the content
    // before the scroll range is used.
    pump.Frames(2);
    view->ScrollTo(*rows[1]);
    EXPECT_FALSE(std::isnan(content->AnchoredPosition().y));
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3);
}

TEST_F(ScrollScene, DisabledScrollViewLetsTheDragGoToNobody) {
    view->SetEnabled(false);
    Drag(ScreenPoint(*rows[2]), ScreenPoint(*rows[2]) + Vec2{0, -100});
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3);
}

TEST_F(ScrollScene, BeginDragIsReported) {
    int begun = 0;
    view->OnBeginDragEvent().AddListener([&](const PointerEventData&) { ++begun; });
    Drag(ScreenPoint(*rows[2]), ScreenPoint(*rows[2]) + Vec2{0, -100});
    EXPECT_EQ(begun, 1);
}

TEST_F(ScrollScene, MouseWheelScrolls) {
    router.InjectScroll(ScreenPoint(*rows[2]), {0, -1});
    EXPECT_NEAR(content->AnchoredPosition().y, view->ScrollSensitivity(), 1e-3)
        << "wheel towards the user: down the list";
    // From one notch down, five notches up would end four notches above the top.
    router.InjectScroll(ScreenPoint(*rows[2]), {0, 5});
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3) << "clamped at the top";
}

}  // namespace
