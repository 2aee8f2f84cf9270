/*
 * Draws a sprite or a plain colour in the element's rectangle and offers the sprite's size to
 * layouts as the preferred size. PixelsPerUnit is the one scale behind native size, preferred size
 * and sliced drawing. Draw first takes the rectangle from DrawingRect, then cuts a filled image
 * down from that.
 */
#include "engine/ui/Image.h"

#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SliceDrawing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

float Image::PixelsPerUnit() const {
    const auto& sprite = ActiveSprite();
    float spritePpu = sprite ? sprite->PixelsPerUnit() : 100;
    // 100 is neutral: a sprite of 200 with multiplier 1 gives 2, so 64 sprite pixels cover 32
    // canvas units.
    return spritePpu / 100.0f * _ppuMultiplier;
}

void Image::SetNativeSize() {
    const auto& sprite = ActiveSprite();
    if (!sprite) return;
    RectTransform& rt = GetRectTransform();
    float ppu = PixelsPerUnit();
    // The anchors are brought together first, so that the size delta stands for the whole size.
    rt.SetAnchors(rt.AnchorMin(), rt.AnchorMin());
    rt.SetSizeDelta({sprite->TextureRect().width / ppu, sprite->TextureRect().height / ppu});
}

Rect Image::GetPixelAdjustedRect() const {
    return GetRectTransform().GetRect();
}

Rect Image::DrawingRect() const {
    Rect r = GetPixelAdjustedRect();
    const auto& sprite = ActiveSprite();
    if (!_preserveAspect || !sprite || _type == ImageType::Sliced) return r;
    const Rect& s = sprite->TextureRect();
    // Empty sprites or rectangles have no usable aspect and would divide by zero below.
    if (s.width <= 0 || s.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    Vec2 pivot = GetRectTransform().Pivot();
    float spriteAspect = s.width / s.height, rectAspect = r.width / r.height;
    // The relatively longer side fits and the other shrinks, with the pivot sharing out the slack:
    // a 200x100 sprite in a 100x100 rectangle becomes 50 high and, at pivot 0.5, moves by 25.
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

float Image::PreferredWidth() const {
    const auto& sprite = ActiveSprite();
    return sprite ? sprite->TextureRect().width / PixelsPerUnit() : 0;
}

float Image::PreferredHeight() const {
    const auto& sprite = ActiveSprite();
    return sprite ? sprite->TextureRect().height / PixelsPerUnit() : 0;
}

void Image::Draw(DrawContext& context, const Mat4& m, float alpha) {
    Color color = DrawColor(alpha);
    if (color.a <= 0) return;
    const auto& sprite = ActiveSprite();
    const Material* material = SharedMaterial().get();
    Rect r = DrawingRect();
    if (_type == ImageType::Sliced && sprite) {
        DrawSliced(context, *sprite, m, r, 1.0f / PixelsPerUnit(), color, material, _fillCenter);
        return;
    }
    // The shown fraction of the sprite is cut together with the rectangle, so the picture is
    // uncovered and not squeezed: a horizontal fill of 0.25 from origin 1 starts both at 0.75 of
    // their width.
    Rect part{0, 0, 1, 1};
    if (_type == ImageType::Filled) {
        if (_fillAmount <= 0) return;
        float f = _fillAmount;
        if (_fillMethod == FillMethod::Horizontal) {
            if (_fillOrigin == 1) r.x += r.width * (1 - f), part.x = 1 - f;
            r.width *= f;
            part.width = f;
        } else {
            if (_fillOrigin == 1) r.y += r.height * (1 - f), part.y = 1 - f;
            r.height *= f;
            part.height = f;
        }
    }
    context.DrawSprite(sprite.get(), m, r, part, color, material);
}

}  // namespace eng
