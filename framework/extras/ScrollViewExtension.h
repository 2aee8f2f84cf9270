#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "framework/extras/Bounds.h"

namespace carrom {

// Scrolling a scroll view so that an element comes to the middle of its view.
class ScrollViewExtension {
public:
    // The box around `source`'s four corners in `target`'s local space; the empty box without a source.
    static Bounds TransformBoundsTo(const eng::RectTransform* source, const eng::Transform& target);
    // `distance` in view units as a share of the scrollable length along `axis` (0 x, 1 y, 2 z);
    // std::out_of_range for any other axis. Content no longer than the view has nothing to scroll: 0.
    static float NormalizeScrollDistance(const eng::ScrollView& scrollRect, int axis, float distance);
    // Moves the normalised positions so that the centre of `target` comes to the centre of the view, as far
    // as the content reaches, vertically first, then horizontally, on the axes that scroll.
    static void ScrollTo(eng::ScrollView& scrollRect, const eng::RectTransform* target);
    // The same for a transform that has a UI rectangle; nothing for one that has none.
    static void ScrollTo(eng::ScrollView& scrollRect, const eng::Transform* transform);

private:
    // Scratch space of every call, main thread only.
    static std::array<eng::Vec3, 4> kCorners;
};

}  // namespace carrom
