/*
 * Collects the children a container places and does the padding and alignment arithmetic its
 * placement needs. The horizontal input step rebuilds the child list and has to run before
 * anything reads it. Sizes and totals are indexed by axis, 0 for x and 1 for y.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

float SizeAlong(const RectTransform& rt, int axis) {
    return axis == 0 ? rt.Size().x : rt.Size().y;
}

}  // namespace

RectTransform& LayoutGroup::Rect() const {
    return RectTransform::Of(GetObject());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt from scratch, so children that were deactivated, removed or set to ignore layout
    // drop out.
    _children.clear();
    for (auto& child : GetObject().Children()) {
        if (!child->ActiveInHierarchy() || LayoutUtility::IgnoresLayout(*child)) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) _children.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

float LayoutGroup::PaddingAlong(int axis) const {
    return axis == 0 ? _padding.left + _padding.right : _padding.top + _padding.bottom;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The enum runs row by row, three to a row: MiddleRight is 5, giving 5 % 3 = 2, so 1.0 along
    // x, and 5 / 3 = 1, so 0.5 along y.
    int a = int(_alignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + PaddingAlong(axis);
    // With size 200, padding 10 on both sides and 100 required, the surplus is 80 and centring
    // starts at 10 + 40 = 50. A negative surplus moves centred or end-aligned content back past
    // the start padding.
    float surplus = SizeAlong(Rect(), axis) - required;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    // From the left edge along x, from the top edge along y.
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? 0 : 2, position, size);
}

}  // namespace eng
