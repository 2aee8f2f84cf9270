/*
 * Computes and applies the layout of a row or a column with one algorithm for both. CalcAlongAxis
 * gathers the children's minimum, preferred and flexible sizes into the group's totals;
 * SetChildrenAlongAxis reads those totals to share out the real size, so it has to run later for
 * the same axis. On the main axis children follow one another, on the cross axis each has the full
 * extent to itself. Both steps take their figures from GetChildSizes and so measure a child by the
 * same rules.
 */
#include "engine/ui/HorizontalOrVerticalLayout.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

float SizeAlong(const RectTransform& rt, int axis) {
    return axis == 0 ? rt.Size().x : rt.Size().y;
}

}  // namespace

void HorizontalOrVerticalLayout::GetChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                                               float& flexible) const {
    bool control = axis == 0 ? _controlWidth : _controlHeight;
    bool expand = axis == 0 ? _expandWidth : _expandHeight;
    // A child that is not controlled counts with its present size as minimum and preferred alike,
    // so squeezing the group does not shrink its slot.
    if (!control) {
        min = SizeAlong(child, axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Force-expand raises the weight to at least 1, and a larger weight of the child's own stays.
    // For an uncontrolled child this widens the slot, not the child.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayout::CalcAlongAxis(int axis, bool isVertical) {
    float padding = PaddingAlong(axis);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True on the cross axis: a column handling axis 0 or a row handling axis 1.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : Children()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop also added a spacing after the last child: three of 50 with spacing 10 reach 180
    // and are corrected to 170.
    if (!alongOtherAxis && !Children().empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps preferred from falling below minimum, which the interpolation in SetChildrenAlongAxis
    // relies on.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayout::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = SizeAlong(Rect(), axis);
    bool control = axis == 0 ? _controlWidth : _controlHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    if (alongOtherAxis) {
        float inner = size - PaddingAlong(axis);
        for (RectTransform* child : Children()) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, min, preferred, flexible);
            // A flexible child may take all the inner space, others stop at their preferred size.
            // The minimum wins even if it overflows: inner 80 with min 100 gives 100.
            float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float own = SizeAlong(*child, axis);
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment, own);
            }
        }
        return;
    }
    float position = axis == 0 ? GetPadding().left : GetPadding().top;
    float flexibleMultiplier = 0;
    float surplus = size - _totalPreferred[axis];
    // Spare room moves the whole run by the alignment when no child is flexible; otherwise it is
    // split by weight: 60 over weights 1 and 2 gives 20 and 40.
    if (surplus > 0) {
        if (_totalFlexible[axis] == 0)
            position = GetStartOffset(axis, _totalPreferred[axis] - PaddingAlong(axis));
        else
            flexibleMultiplier = surplus / _totalFlexible[axis];
    }
    // Below the preferred total all slots shrink by one common fraction: totals 100 and 200 at
    // size 150 give 0.5. Equal totals skip the division by zero.
    float minMaxLerp = 0;
    if (_totalMin[axis] != _totalPreferred[axis])
        minMaxLerp = Clamp01((size - _totalMin[axis]) / (_totalPreferred[axis] - _totalMin[axis]));
    for (RectTransform* child : Children()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        float childSize = Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            float own = SizeAlong(*child, axis);
            SetChildAlongAxis(*child, axis, position + (childSize - own) * alignment, own);
        }
        position += childSize + _spacing;
    }
}

}  // namespace eng
