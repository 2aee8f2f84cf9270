/*
 * Derives sizes and positions from anchors, pivot and size delta, and keeps the Transform's local
 * position in step with them. Sync takes outside moves of the Transform into the anchored
 * position, and WriteLocalPosition goes the other way, with _written remembering the last position
 * both sides agreed on. Setters therefore sync before changing a value, then write this element
 * and, where its children could be affected, the branch below it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace eng {
namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform& RectTransform::Of(SceneObject& object) {
    return object.GetOrAddComponent<RectTransform>();
}

// Only the direct parent counts: a plain object in between cuts the element off from rectangles
// further up.
RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = GetObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// Computed on demand up the chain of parent rectangles. With anchors 0 to 1, a parent width of 400
// and a size delta of -20, the width is 380.
Vec2 RectTransform::Size() const {
    RectTransform* parent = ParentRect();
    Vec2 parentSize = parent ? parent->Size() : Vec2{};
    return {(_anchorMax.x - _anchorMin.x) * parentSize.x + _sizeDelta.x,
            (_anchorMax.y - _anchorMin.y) * parentSize.y + _sizeDelta.y};
}

Rect RectTransform::GetRect() const {
    Vec2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// The result is relative to the parent's pivot. For a parent 400 wide with pivot 0.5, its left
// edge is -200; anchors 0 and 0.5 with an own pivot of 0.5 give -200 + 400 * 0.25 = -100.
Vec2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    if (!parent) return {};
    Rect pr = parent->GetRect();
    return {pr.x + pr.width * Lerp(_anchorMin.x, _anchorMax.x, _pivot.x),
            pr.y + pr.height * Lerp(_anchorMin.y, _anchorMax.y, _pivot.y)};
}

void RectTransform::Sync() const {
    Vec3 local = GetTransform().LocalPosition();
    Vec2 current{local.x, local.y};
    if (!_synced) {
        // The object may have been placed before it became a UI element: that place is kept.
        _synced = true;
        _anchoredPosition = current - AnchorReference();
        _written = current;
        return;
    }
    if (current != _written) {
        // Only the difference is added: if 10 was written and the Transform now stands at 15, an
        // anchored x of 3 becomes 8.
        _anchoredPosition += current - _written;
        _written = current;
    }
}

void RectTransform::WriteLocalPosition() {
    // Has to come before the target is computed, or an outside move would be overwritten instead
    // of kept.
    Sync();
    Vec2 target = AnchorReference() + _anchoredPosition;
    Vec3 local = GetTransform().LocalPosition();
    if (local.x != target.x || local.y != target.y) GetTransform().SetLocalPosition({target.x, target.y, local.z});
    _written = target;
}

// Children without a RectTransform are skipped along with everything below them.
void RectTransform::ForceUpdateRectTransforms() {
    WriteLocalPosition();
    for (auto& child : GetObject().Children())
        if (auto* rt = child->GetComponent<RectTransform>()) rt->ForceUpdateRectTransforms();
}

void RectTransform::Changed() {
    ForceUpdateRectTransforms();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    // Syncing first matters because the anchored position is worked out from the old anchors; with
    // the new ones, an earlier placement would be converted wrongly.
    Sync();
    if (_anchorMin == v) return;
    _anchorMin = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Sync();
    if (_anchorMax == v) return;
    _anchorMax = v;
    Changed();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    if (_anchorMin == min && _anchorMax == max) return;
    _anchorMin = min;
    _anchorMax = max;
    Changed();
}

// The anchored position is kept, so the element's rectangle shifts around its new pivot. Children
// are rewritten too, because their reference points are measured from this pivot.
void RectTransform::SetPivot(Vec2 v) {
    Sync();
    if (_pivot == v) return;
    _pivot = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Sync();
    if (_sizeDelta == v) return;
    _sizeDelta = v;
    Changed();
}

Vec2 RectTransform::AnchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Sync();
    // An equal anchored position is not enough to stop here: the parent may have been resized
    // since the last write, which moves the reference point.
    if (_anchoredPosition == v && _written == AnchorReference() + v) return;
    _anchoredPosition = v;
    WriteLocalPosition();  // children are placed relative to this pivot: they do not move in here
}

Vec2 RectTransform::OffsetMin() const {
    Vec2 a = AnchoredPosition();
    return {a.x - _sizeDelta.x * _pivot.x, a.y - _sizeDelta.y * _pivot.y};
}

Vec2 RectTransform::OffsetMax() const {
    Vec2 a = AnchoredPosition();
    return {a.x + _sizeDelta.x * (1 - _pivot.x), a.y + _sizeDelta.y * (1 - _pivot.y)};
}

// Moves the bottom-left corner while the top-right stays put. With width 100, pivot 0.5 and
// anchored x 20 the offsets are -30 and 70; setting the minimum to -10 is a change of 20, so the
// size delta becomes 80 and anchored x 30, leaving the maximum at 30 + 40 = 70. Reading OffsetMin
// also does the sync.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 change = v - OffsetMin();
    _sizeDelta -= change;
    _anchoredPosition += Vec2{change.x * (1 - _pivot.x), change.y * (1 - _pivot.y)};
    Changed();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 change = v - OffsetMax();
    _sizeDelta += change;
    _anchoredPosition += Vec2{change.x * _pivot.x, change.y * _pivot.y};
    Changed();
}

void RectTransform::GetLocalCorners(std::array<Vec3, 4>& corners) const {
    Rect r = GetRect();
    corners = {Vec3{r.x, r.y, 0}, Vec3{r.x, r.YMax(), 0}, Vec3{r.XMax(), r.YMax(), 0}, Vec3{r.XMax(), r.y, 0}};
}

void RectTransform::GetWorldCorners(std::array<Vec3, 4>& corners) const {
    GetLocalCorners(corners);
    Mat4 m = GetTransform().LocalToWorldMatrix();
    for (auto& c : corners) c = m.MultiplyPoint(c);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Sync();
    RectTransform* parent = ParentRect();
    float parentSize = parent ? At(parent->Size(), axis) : 0;
    // The anchors' share of the parent is subtracted: a size of 380 in a 400 wide parent with
    // anchors 0 to 1 needs a delta of -20.
    float delta = size - parentSize * (At(_anchorMax, axis) - At(_anchorMin, axis));
    if (At(_sizeDelta, axis) == delta) return;
    At(_sizeDelta, axis) = delta;
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(int edge, float inset, float size) {
    Sync();
    int axis = edge >= 2 ? 1 : 0;
    // Right and top are the far ends because y grows upwards.
    bool end = edge == 1 || edge == 2;
    float anchor = end ? 1.0f : 0.0f;
    float pivot = At(_pivot, axis);
    // For the right edge with inset 10, size 100 and pivot 0.5 this gives -10 - 50 = -60 from the
    // parent's right side.
    float position = end ? -inset - size * (1 - pivot) : inset + size * pivot;
    // Layout passes set the same values frame after frame: nothing under it needs to move then.
    if (At(_anchorMin, axis) == anchor && At(_anchorMax, axis) == anchor && At(_sizeDelta, axis) == size &&
        At(_anchoredPosition, axis) == position)
        return;
    // Has to be evaluated before the fields are overwritten. A pure move leaves children where
    // they are relative to this pivot, so only a resize or new anchors rewrites the branch.
    bool resized = At(_sizeDelta, axis) != size || At(_anchorMin, axis) != anchor || At(_anchorMax, axis) != anchor;
    At(_anchorMin, axis) = At(_anchorMax, axis) = anchor;
    At(_sizeDelta, axis) = size;
    At(_anchoredPosition, axis) = position;
    if (resized)
        Changed();
    else
        WriteLocalPosition();
}

void RectTransform::Stretch() {
    Sync();
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {0, 0};
    _anchoredPosition = {0, 0};
    Changed();
}

}  // namespace eng
