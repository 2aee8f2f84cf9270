#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class SceneObject;

// The rectangle of a UI element inside its parent's rectangle.
//
// Scheme: the anchors (0..1 of the parent's rectangle) give a reference area in the parent; the
// element's size is the anchors' span of the parent's size plus `SizeDelta`; the pivot (0..1 of the
// element, from its bottom-left corner) is the point that sits at the anchor reference point (the
// anchors' area at the pivot's fraction) moved by `AnchoredPosition`. The element's rectangle is
// given relative to its pivot, and the object's Transform local position is the pivot's position
// relative to the parent's pivot. This component writes that local position (x, y; z is left alone)
// whenever one of its values or its parent's size changes. Moving the Transform directly (a tween
// of the position) is taken back into the anchored position the next time the rectangle is read, so
// both stay one. A rectangle without a parent rectangle is sized by `SizeDelta` alone.
class RectTransform : public Component {
public:
    static constexpr ComponentRole Role = ComponentRole::RectTransform;
    using RoleClass = RectTransform;
    RectTransform() { AddRole(Role); }
    // Finds the object's rectangle, adding one when it has none.
    static RectTransform& Of(SceneObject& object);

    Vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vec2 v);
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 v);
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 v);
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    // Corner offsets from the anchors: bottom-left and top-right.
    Vec2 OffsetMin() const;
    void SetOffsetMin(Vec2 v);
    Vec2 OffsetMax() const;
    void SetOffsetMax(Vec2 v);

    // The rectangle in local units, relative to the pivot.
    Rect GetRect() const;
    Vec2 Size() const;
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(std::array<Vec3, 4>& corners) const;
    void GetWorldCorners(std::array<Vec3, 4>& corners) const;

    // Sets the size along one axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Puts the element `inset` from one edge of its parent (0 left, 1 right, 2 top, 3 bottom) with `size`.
    void SetInsetAndSizeFromParentEdge(int edge, float inset, float size);
    // Anchors 0..1, offsets 0: fills the parent.
    void Stretch();

    RectTransform* ParentRect() const;
    // Writes the local positions of this element and everything under it now.
    void ForceUpdateRectTransforms();

private:
    Vec2 AnchorReference() const;
    void Sync() const;
    void WriteLocalPosition();
    void Changed();

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
    mutable Vec2 _anchoredPosition;
    mutable Vec2 _written;
    mutable bool _synced = false;
};

}  // namespace eng
