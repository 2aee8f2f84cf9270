/*
 * Holds the settings of a grid and declares the layout passes that read them. The setters just
 * store values, so a change shows when the passes next run.
 */
#pragma once
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {

// Children in cells of one size, row after row (or column after column).
class GridLayout : public LayoutGroup {
public:
    // The order matters: SetLayoutVertical takes value % 2 as left or right and value / 2 as upper
    // or lower.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    // Horizontal fills a row before starting the next, Vertical a column.
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 size) { _cellSize = size; }
    Vec2 Spacing() const { return _spacing; }
    void SetSpacing(Vec2 spacing) { _spacing = spacing; }
    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner) { _startCorner = corner; }
    Axis StartAxis() const { return _startAxis; }
    void SetStartAxis(Axis axis) { _startAxis = axis; }
    Constraint GetConstraint() const { return _constraint; }
    // Leaving out the count sets it back to 2 instead of keeping the earlier one, and counts below
    // 1 become 1.
    void SetConstraint(Constraint constraint, int count = 2) {
        _constraint = constraint;
        _constraintCount = count < 1 ? 1 : count;
    }
    int ConstraintCount() const { return _constraintCount; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    Vec2 _cellSize{100, 100};
    Vec2 _spacing;
    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    // Has no effect while the constraint is Flexible.
    int _constraintCount = 2;
};

}  // namespace eng
