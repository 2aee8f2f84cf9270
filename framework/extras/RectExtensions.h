#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/extras/UIPosition.h"

namespace carrom {

// Sizing and placing UI rectangles.
class RectExtensions {
public:
    // Anchors, then anchored position, then size delta.
    static void SetPosition(eng::RectTransform& transform, const UIPosition& position);
    // The size delta takes the x of `dimensions` with `fitWidth` and its y with `fitHeight`; with
    // `zeroPosition` the rectangle is then anchored at the parent's centre at the anchored position
    // zero. Nothing happens when all three are false.
    static void FitDimensions(eng::RectTransform& rt, eng::Vec2 dimensions, bool fitHeight, bool fitWidth,
                              bool zeroPosition);
    static eng::Vec2 GetDimensions(const eng::RectTransform& transform);
    static void SetHeight(eng::RectTransform& transform, float height);
    static void SetWidth(eng::RectTransform& transform, float width);
    // Width over height; a rectangle of no height gives an infinite or NaN aspect.
    static float Aspect(const eng::Rect& rect) { return rect.width / rect.height; }
    // Whether `rect` covers `container` along `dimension` (0 x, 1 y) within `tolerance`; std::out_of_range
    // for any other dimension.
    static bool ContainsInDimension(const eng::Rect& rect, const eng::Rect& container, int dimension, float tolerance);
    // B's origin as seen from A: the difference of the local positions for siblings, else B's origin
    // taken into A's local space.
    static eng::Vec3 GetLocalPosition(const eng::Transform& transformA, const eng::Transform& transformB);
    static void SetAnchoredPositionX(eng::RectTransform& transform, float x);
    static void SetAnchoredPositionY(eng::RectTransform& transform, float y);
    // Makes `target` fill its parent's rectangle: anchors 0..1, pivot at the centre, no size delta, unit
    // scale, rectangle recomputed at once. The anchored position is set to the x and y of the parent's
    // world position, which is the centre of the view for canvases placed around the camera's origin.
    // Nothing happens when the parent has no rectangle.
    static void StretchToParentSize(eng::RectTransform& target);
};

}  // namespace carrom
