/*
 * Turns the element's rectangle into a whole-pixel screen rectangle for clipping, or an empty one
 * when the object has no RectTransform.
 */
#include "engine/ui/RectMask2D.h"

#include <array>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

SDL_Rect RectMask2D::ScreenClip(const Canvas& canvas, const Mat4& localToWorld) const {
    auto* rt = GetObject().GetComponent<RectTransform>();
    if (!rt) return {0, 0, 0, 0};
    std::array<Vec3, 4> corners;
    rt->GetLocalCorners(corners);
    ViewMapping view = canvas.View();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // All four corners are tested because rotation or a flipped axis can make any of them the
    // extreme.
    for (auto& c : corners) {
        Vec2 s = view.WorldToScreen(localToWorld.MultiplyPoint(c));
        minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
    }
    // Edges are rounded, not the size: 10.4 to 20.6 becomes 10 to 21, a width of 11.
    int x0 = int(std::lround(minX)), y0 = int(std::lround(minY));
    return {x0, y0, std::max(0, int(std::lround(maxX)) - x0), std::max(0, int(std::lround(maxY)) - y0)};
}

}  // namespace eng
