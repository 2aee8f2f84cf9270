/*
 * Places and sizes UI rectangles by writing their anchors, anchored position and size delta, and
 * compares or relates two of them. Setters for a single component read the current pair first and
 * write it back with the other component untouched. Nothing is stored here: the state sits in the
 * transform passed in.
 */
#include "framework/extras/RectExtensions.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"

namespace carrom {

void RectExtensions::SetPosition(eng::RectTransform& transform, const UIPosition& position) {
    transform.SetAnchorMin(position.AnchorMin());
    transform.SetAnchorMax(position.AnchorMax());
    transform.SetAnchoredPosition(position.AnchoredPosition());
    transform.SetSizeDelta(position.SizeDelta());
}

void RectExtensions::FitDimensions(eng::RectTransform& rt, eng::Vec2 dimensions, bool fitHeight, bool fitWidth,
                                   bool zeroPosition) {
    if (!fitHeight && !fitWidth && !zeroPosition) return;
    eng::Vec2 size = rt.SizeDelta();
    // An axis that is not fitted keeps its size delta: fitting only the width of {50, 20} to {80,
    // 40} gives {80, 20}.
    rt.SetSizeDelta({fitWidth ? dimensions.x : size.x, fitHeight ? dimensions.y : size.y});
    if (zeroPosition) {
        rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt.SetAnchoredPosition({0, 0});
    }
}

// Reads the computed rectangle, not the size delta that the setters write: a rectangle stretched
// over its parent has a size delta of zero but its parent's dimensions.
eng::Vec2 RectExtensions::GetDimensions(const eng::RectTransform& transform) {
    eng::Rect rect = transform.GetRect();
    return {rect.width, rect.height};
}

void RectExtensions::SetHeight(eng::RectTransform& transform, float height) {
    transform.SetSizeDelta({transform.SizeDelta().x, height});
}

void RectExtensions::SetWidth(eng::RectTransform& transform, float width) {
    transform.SetSizeDelta({width, transform.SizeDelta().y});
}

bool RectExtensions::ContainsInDimension(const eng::Rect& rect, const eng::Rect& container, int dimension,
                                         float tolerance) {
    float rectMin, rectMax, containerMin, containerMax;
    switch (dimension) {
        case 0:
            rectMin = rect.x, rectMax = rect.XMax(), containerMin = container.x, containerMax = container.XMax();
            break;
        case 1:
            rectMin = rect.y, rectMax = rect.YMax(), containerMin = container.y, containerMax = container.YMax();
            break;
        default:
            throw std::out_of_range("Invalid Vector2 index!");
    }
    // The tolerance loosens both ends: for a container from 0 to 100 and a tolerance of 1, a
    // rectangle from 0.5 to 99.5 passes, while one that starts at 2 does not.
    return rectMin <= containerMin + tolerance && rectMax >= containerMax - tolerance;
}

eng::Vec3 RectExtensions::GetLocalPosition(const eng::Transform& transformA, const eng::Transform& transformB) {
    // Siblings share the parent's axes, so A's own rotation and scale stay out of this difference:
    // from (1, 0, 0) to (4, 2, 0) it is (3, 2, 0).
    if (transformA.Parent() == transformB.Parent()) return transformB.LocalPosition() - transformA.LocalPosition();
    return transformA.InverseTransformPoint(transformB.TransformPoint({0, 0, 0}));
}

void RectExtensions::SetAnchoredPositionX(eng::RectTransform& transform, float x) {
    transform.SetAnchoredPosition({x, transform.AnchoredPosition().y});
}

void RectExtensions::SetAnchoredPositionY(eng::RectTransform& transform, float y) {
    transform.SetAnchoredPosition({transform.AnchoredPosition().x, y});
}

void RectExtensions::StretchToParentSize(eng::RectTransform& target) {
    eng::RectTransform* parent = target.ParentRect();
    if (!parent) return;
    eng::Vec3 parentPosition = parent->GetTransform().Position();
    target.SetAnchoredPosition({parentPosition.x, parentPosition.y});
    target.SetAnchorMin({0, 0});
    target.SetAnchorMax({1, 1});
    target.SetPivot({0.5f, 0.5f});
    target.SetSizeDelta({0, 0});
    target.GetTransform().SetLocalScale({1, 1, 1});
    // Comes last so that the recomputed rectangle takes in the values set above.
    target.ForceUpdateRectTransforms();
}

}  // namespace carrom
