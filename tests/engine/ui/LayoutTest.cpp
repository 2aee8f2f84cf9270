/*
 * Checks that the layout components put children where padding, spacing, alignment and flexible
 * sizes say. The tests start from a 500 by 300 panel, add layouts and boxes, run a layout pass and
 * compare sizes or edge offsets with numbers worked out by hand. The pass comes from
 * ForceRebuildLayoutImmediate or from a pumped frame; positions and sizes are read only after one
 * has run.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayout.h"
#include "tests/engine/ui/UiKit.h"

namespace {

using namespace eng;
using namespace eng::test;

// Left edge and top edge of a child in its parent's rectangle (x from the left, y down from the top).
Vec2 EdgeOffsets(RectTransform& child) {
    RectTransform* parent = child.ParentRect();
    Rect pr = parent->GetRect(), r = child.GetRect();
    Vec3 p = child.GetTransform().LocalPosition();
    // Each rectangle is relative to its own pivot, and the local position leads from the parent's
    // pivot to the child's. With centred pivots, a 100 x 50 box at (-190, 120) in the 500 x 300
    // panel gives x = -190 - 50 + 250 = 10 and y = 150 - (120 + 25) = 5.
    return {p.x + r.x - pr.x, pr.YMax() - (p.y + r.YMax())};
}

class Layouts : public ::testing::Test {
protected:
    RectTransform& Box(RectTransform& parent, Vec2 size) { return Centered("box", parent.GetObject(), {}, size); }

    // Order matters: members are built top down, the canvas needs a running engine and the panel
    // needs the canvas.
    Engine engine;
    FramePump pump{engine};
    Canvas& canvas = OverlayCanvas();
    RectTransform& panel = Centered("panel", canvas.GetObject(), {}, {500, 300});
};

TEST_F(Layouts, RowPlacesChildrenWithPaddingSpacingAndAlignment) {
    auto& row = panel.GetObject().AddComponent<HorizontalLayout>();
    row.SetPadding({10, 20, 5, 5});
    row.SetSpacing(15);
    auto& a = Box(panel, {100, 50});
    auto& b = Box(panel, {60, 80});
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(EdgeOffsets(a), (Vec2{10, 5}));
    // 10 of left padding, 100 for the first box and 15 of spacing.
    EXPECT_EQ(EdgeOffsets(b), (Vec2{125, 5}));
    EXPECT_EQ(row.PreferredWidth(), 10 + 100 + 15 + 60 + 20);

    row.SetChildAlignment(UiAlignment::MiddleCenter);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // The two boxes and their gap take 175, leaving 295 free; half of it goes to the left of the
    // row, so the first box starts at 157.5.
    float free = 500 - (10 + 175 + 20);
    EXPECT_NEAR(EdgeOffsets(a).x, 10 + free / 2, 1e-3);
    EXPECT_NEAR(EdgeOffsets(a).y, 5 + (290 - 50) / 2.0f, 1e-3);
}

TEST_F(Layouts, ControlledChildrenShareTheSpaceByFlexibility) {
    auto& column = panel.GetObject().AddComponent<VerticalLayout>();
    column.SetChildControlWidth(true);
    column.SetChildControlHeight(true);
    column.SetChildForceExpandWidth(true);
    auto& fixed = Box(panel, {10, 10});
    auto& fixedElement = fixed.GetObject().AddComponent<LayoutElement>();
    fixedElement.SetPreferredHeight(100);
    auto& stretchy = Box(panel, {10, 10});
    stretchy.GetObject().AddComponent<LayoutElement>().SetFlexibleHeight(1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(fixed.Size(), (Vec2{500, 100}));
    // 300 high less the fixed 100; the boxes' own 10 x 10 is overwritten, since the layout
    // controls both axes.
    EXPECT_EQ(stretchy.Size(), (Vec2{500, 200})) << "the flexible child takes what is left";
    EXPECT_EQ(EdgeOffsets(stretchy).y, 100);

    fixedElement.SetIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(stretchy.Size().y, 300);
}

TEST_F(Layouts, GridFillsRowsThenWrapsAndFixedColumnsHold) {
    auto& grid = panel.GetObject().AddComponent<GridLayout>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 10});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&Box(panel, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // 500 wide fits four cells of 100 with gaps of 10.
    EXPECT_EQ(EdgeOffsets(*cells[3]), (Vec2{330, 0}));
    // A fifth cell would need 540, so it starts the second row, one cell and one gap down.
    EXPECT_EQ(EdgeOffsets(*cells[4]), (Vec2{0, 60}));
    EXPECT_EQ(cells[4]->Size(), (Vec2{100, 50}));
    grid.SetConstraint(GridLayout::Constraint::FixedColumnCount, 2);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(EdgeOffsets(*cells[2]), (Vec2{0, 60}));
    EXPECT_EQ(grid.PreferredHeight(), 3 * 50 + 2 * 10);
}

TEST_F(Layouts, FitterSizesAListToItsRowsAndALabelToItsText) {
    // The pivot on the top edge lets the list grow downwards.
    auto& list = Element("list", panel.GetObject(), {0, 1}, {1, 1}, {}, {0, 0}, {0.5f, 1});
    auto& column = list.GetObject().AddComponent<VerticalLayout>();
    column.SetSpacing(5);
    list.GetObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) Box(list, {50, 40});
    pump.Frame();  // the frame's layout pass
    EXPECT_EQ(list.Size().y, 4 * 40 + 3 * 5);

    auto& labelRt = Centered("label", canvas.GetObject(), {}, {10, 10});
    auto& label = AddText(labelRt, "Some words", 40);
    auto& fitter = labelRt.GetObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(labelRt);
    float oneLine = labelRt.Size().y;
    // Text size depends on the font, so these are loose bounds rather than exact numbers.
    EXPECT_GT(labelRt.Size().x, 100);
    EXPECT_GT(oneLine, 30);
    label.SetText("Some words<br>and a second line");
    LayoutRebuilder::ForceRebuildLayoutImmediate(labelRt);
    EXPECT_GT(labelRt.Size().y, oneLine * 1.8f);
}

TEST_F(Layouts, InactiveChildrenTakeNoPlace) {
    panel.GetObject().AddComponent<VerticalLayout>();
    auto& a = Box(panel, {50, 40});
    auto& b = Box(panel, {50, 40});
    a.GetObject().SetActive(false);
    pump.Frame();
    // Had the inactive box kept its place, this would be 40.
    EXPECT_EQ(EdgeOffsets(b).y, 0);
}

}  // namespace
