#pragma once
#include <SDL_rect.h>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Canvas;

// Clips drawing and touches of everything under it to its rectangle (its screen-aligned bounds).
class RectMask2D : public Component {
public:
    static constexpr ComponentRole Role = ComponentRole::Mask;
    using RoleClass = RectMask2D;
    RectMask2D() { AddRole(Role); }
    SDL_Rect ScreenClip(const Canvas& canvas, const Mat4& localToWorld) const;
};

}  // namespace eng
