/*
 * Cuts a rectangle and the sprite's picture into the same three by three grid and draws each cell
 * that has an area as a separate sprite part.
 */
#include "engine/render/SliceDrawing.h"

#include <algorithm>

#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"

namespace eng {

void DrawSliced(DrawContext& context, const Sprite& sprite, const Mat4& m, Rect local, float unitsPerPixel, Color color,
                const Material* material, bool fillCenter) {
    Vec4 b = sprite.Border();
    const Rect& tr = sprite.TextureRect();
    if (tr.width <= 0 || tr.height <= 0) return;
    float left = b.x * unitsPerPixel, bottom = b.y * unitsPerPixel, right = b.z * unitsPerPixel,
          top = b.w * unitsPerPixel;
    // Borders wider than the rectangle shrink in proportion, as the picture would otherwise fold over.
    if (left + right > local.width && left + right > 0) {
        // With borders of 30 and 10 in a width of 20, k is 0.5 and they become 15 and 5, leaving
        // no middle column.
        float k = local.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > local.height && bottom + top > 0) {
        float k = local.height / (bottom + top);
        bottom *= k, top *= k;
    }
    float xs[4] = {local.x, local.x + left, local.XMax() - right, local.XMax()};
    float ys[4] = {local.y, local.y + bottom, local.YMax() - top, local.YMax()};
    // The picture is cut by the original border pixels, not the shrunk ones, so a narrowed border
    // still shows its whole strip of the picture.
    float fx[4] = {0, b.x / tr.width, 1 - b.z / tr.width, 1};
    float fy[4] = {0, b.y / tr.height, 1 - b.w / tr.height, 1};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Skips columns and rows without extent, such as those of a zero border or a fully
            // squeezed middle.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            Rect r{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            Rect part{fx[i], fy[j], fx[i + 1] - fx[i], fy[j + 1] - fy[j]};
            context.DrawSprite(&sprite, m, r, part, color, material);
        }
    }
}

}  // namespace eng
