/*
 * Lays children out in cells of equal size. The two Calculate methods report how much room the
 * grid wants, and the two Set methods apply the result. Width has to be settled before height: a
 * flexible grid derives its row count from the width its rectangle has at that moment. Placement
 * on both axes waits for SetLayoutVertical, because a child's cell depends on the column and the
 * row count together.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows. A divisor of zero or less returns
// n.
int CeilDiv(int n, int d) {
    return d <= 0 ? n : (n + d - 1) / d;
}

}  // namespace

void GridLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = int(Children().size());
    int minColumns = 1, preferredColumns = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, _constraintCount);
    } else {
        // Without a fixed count the preferred shape is nearly square: 10 children give ceil(3.16)
        // = 4 columns, while the minimum stays at one.
        preferredColumns = int(std::ceil(std::sqrt(float(n))));
    }
    float pad = GetPadding().left + GetPadding().right;
    // There is one gap fewer than there are columns, so one spacing comes off: 3 columns of 100
    // with spacing 10 and no padding need 110 * 3 - 10 = 320.
    SetLayoutInputForAxis(pad + (_cellSize.x + _spacing.x) * minColumns - _spacing.x,
                          pad + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x, -1, 0);
}

void GridLayout::CalculateLayoutInputVertical() {
    int n = int(Children().size());
    int rows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, _constraintCount);
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _constraintCount;
    } else {
        float width = Rect().Size().x;
        // The extra spacing makes up for the last column having no gap after it: 320 wide gives
        // floor(330.001 / 110) = 3. The 0.001 keeps float rounding from losing a column that fits
        // exactly.
        int columns =
            std::max(1, int(std::floor((width - GetPadding().left - GetPadding().right + _spacing.x + 0.001f) /
                                       (_cellSize.x + _spacing.x))));
        rows = CeilDiv(n, columns);
    }
    float space = GetPadding().top + GetPadding().bottom + (_cellSize.y + _spacing.y) * rows - _spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayout::SetLayoutHorizontal() {
    for (RectTransform* child : Children()) child->SetSizeWithCurrentAnchors(0, _cellSize.x);
}

void GridLayout::SetLayoutVertical() {
    int n = int(Children().size());
    if (n == 0) return;
    Vec2 size = Rect().Size();
    int columns = 1, rows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        columns = _constraintCount;
        rows = CeilDiv(n, columns);
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _constraintCount;
        columns = CeilDiv(n, rows);
    } else {
        auto fit = [](float space, float padding, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, int(std::floor((space - padding + gap + 0.001f) / (cell + gap))));
        };
        columns = fit(size.x, GetPadding().left + GetPadding().right, _cellSize.x, _spacing.x);
        rows = fit(size.y, GetPadding().top + GetPadding().bottom, _cellSize.y, _spacing.y);
    }
    int perMain = _startAxis == Axis::Horizontal ? columns : rows;
    int actualX, actualY;
    if (_startAxis == Axis::Horizontal) {
        // Only the cells in use are aligned, not all that would fit: 5 children where 4 columns
        // and 6 rows fit occupy 4 by 2.
        actualX = std::clamp(columns, 1, n);
        actualY = std::clamp(rows, 1, CeilDiv(n, perMain));
    } else {
        actualY = std::clamp(rows, 1, n);
        actualX = std::clamp(columns, 1, CeilDiv(n, perMain));
    }
    Vec2 required{actualX * _cellSize.x + (actualX - 1) * _spacing.x,
                  actualY * _cellSize.y + (actualY - 1) * _spacing.y};
    Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    // The corner's value holds both sides: odd is right, 2 and above is lower, so LowerLeft (2)
    // gives 0 and 1.
    int cornerX = int(_startCorner) % 2, cornerY = int(_startCorner) / 2;
    for (int i = 0; i < n; ++i) {
        int x = _startAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int y = _startAxis == Axis::Horizontal ? i / perMain : i % perMain;
        // Mirrored within the used cells: with 4 columns, x = 0 becomes 3.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*Children()[size_t(i)], 0, start.x + (_cellSize.x + _spacing.x) * x, _cellSize.x);
        SetChildAlongAxis(*Children()[size_t(i)], 1, start.y + (_cellSize.y + _spacing.y) * y, _cellSize.y);
    }
}

}  // namespace eng
