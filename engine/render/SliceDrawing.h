#pragma once
#include "engine/core/Math.h"

namespace eng {

class DrawContext;
class Material;
class Sprite;

// Nine-slice drawing: the sprite's borders keep their size (in `unitsPerPixel` local units per sprite
// pixel, shrunk when the rectangle is too small) and the middle parts stretch.
void DrawSliced(DrawContext& context, const Sprite& sprite, const Mat4& localToWorld, Rect local, float unitsPerPixel,
                Color color, const Material* material, bool fillCenter = true);

}  // namespace eng
