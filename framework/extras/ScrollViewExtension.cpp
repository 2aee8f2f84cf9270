/*
 * Turns the offset between an element's centre and the view's centre into a change of the scroll
 * view's normalised position. ScrollTo measures the element in the view's local space,
 * NormalizeScrollDistance divides the offset by the scrollable length, and the result is clamped
 * to 0..1. Measurements pass through one shared corner buffer, so calls must not overlap.
 */
#include "framework/extras/ScrollViewExtension.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/SceneObject.h"

namespace carrom {
namespace {

float Axis(eng::Vec3 v, int axis) {
    switch (axis) {
        case 0:
            return v.x;
        case 1:
            return v.y;
        case 2:
            return v.z;
        default:
            throw std::out_of_range("Invalid Vector3 index!");
    }
}

// The viewport is optional: without one, the scroll view's own rectangle serves as the view.
eng::RectTransform& ViewOf(const eng::ScrollView& scrollRect) {
    eng::RectTransform* view = scrollRect.Viewport();
    return view ? *view : eng::RectTransform::Of(scrollRect.GetObject());
}

}  // namespace

std::array<eng::Vec3, 4> ScrollViewExtension::kCorners;

Bounds ScrollViewExtension::TransformBoundsTo(const eng::RectTransform* source, const eng::Transform& target) {
    if (!source) return {};
    source->GetWorldCorners(kCorners);
    eng::Mat4 toTarget = target.WorldToLocalMatrix();
    constexpr float largest = std::numeric_limits<float>::max();
    // The inverted start values let the first corner replace both ends. All four corners are
    // compared, since a rotation between the two spaces can make a different one the extreme.
    eng::Vec3 min{largest, largest, largest};
    eng::Vec3 max{-largest, -largest, -largest};
    for (const eng::Vec3& corner : kCorners) {
        eng::Vec3 p = toTarget.MultiplyPoint(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    return Bounds::FromMinMax(min, max);
}

float ScrollViewExtension::NormalizeScrollDistance(const eng::ScrollView& scrollRect, int axis, float distance) {
    const eng::RectTransform& view = ViewOf(scrollRect);
    eng::Rect viewRect = view.GetRect();
    Bounds viewBounds{{viewRect.Center().x, viewRect.Center().y, 0}, {viewRect.width, viewRect.height, 0}};
    Bounds contentBounds = TransformBoundsTo(scrollRect.Content(), view.GetTransform());
    float span = Axis(contentBounds.size, axis) - Axis(viewBounds.size, axis);
    // A NaN here would stick in the scroll position for good.
    if (span == 0) return 0;
    // Content 1000 long in a view of 400 leaves a span of 600, so a distance of 150 becomes 0.25.
    return distance / span;
}

void ScrollViewExtension::ScrollTo(eng::ScrollView& scrollRect, const eng::RectTransform* target) {
    if (!target) return;
    const eng::RectTransform& view = ViewOf(scrollRect);
    eng::Vec2 viewCenter = view.GetRect().Center();
    Bounds b = TransformBoundsTo(target, view.GetTransform());
    if (scrollRect.Vertical()) {
        float d = viewCenter.y - b.center.y;
        float position = scrollRect.VerticalNormalizedPosition() - NormalizeScrollDistance(scrollRect, 1, d);
        // An element near the end of the content cannot reach the centre; the clamp then stops the
        // view at that end.
        scrollRect.SetVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
    }
    if (scrollRect.Horizontal()) {
        // An element 120 to the right of the centre gives d = -120; over a span of 600 that is
        // -0.2, so a position of 0.5 becomes 0.7.
        float d = viewCenter.x - b.center.x;
        float position = scrollRect.HorizontalNormalizedPosition() - NormalizeScrollDistance(scrollRect, 0, d);
        scrollRect.SetHorizontalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
    }
}

void ScrollViewExtension::ScrollTo(eng::ScrollView& scrollRect, const eng::Transform* transform) {
    if (!transform) return;
    if (auto* rect = transform->GetObject().GetComponent<eng::RectTransform>()) ScrollTo(scrollRect, rect);
}

}  // namespace carrom
