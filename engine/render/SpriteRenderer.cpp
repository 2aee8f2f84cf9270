/*
 * Draws one sprite at its object's transform. Draw combines the colour with the inherited alpha,
 * takes its rectangle from LocalBounds, and hands over to DrawSliced or directly to the context.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SliceDrawing.h"

namespace eng {

Vec2 SpriteRenderer::Size() const {
    if (_hasSize) return _size;
    return _sprite ? _sprite->Size() : Vec2{};
}

// Clones the assigned material once, so changes made through the reference do not reach other
// renderers; SetMaterial clears the flag and the next call clones again.
Material& SpriteRenderer::GetMaterial() {
    if (!_ownMaterial) {
        _material = _material ? _material->Clone() : Material::Create();
        _ownMaterial = true;
    }
    return *_material;
}

Rect SpriteRenderer::LocalBounds() const {
    Vec2 size = Size();
    Vec2 pivot = _sprite ? _sprite->Pivot() : Vec2{0.5f, 0.5f};
    // A flip mirrors the picture about the pivot.
    float px = _flipX ? 1 - pivot.x : pivot.x, py = _flipY ? 1 - pivot.y : pivot.y;
    return {-px * size.x, -py * size.y, size.x, size.y};
}

void SpriteRenderer::Draw(DrawContext& context, float alpha) {
    if (!_sprite) return;
    Color c = _color;
    c.a *= alpha;
    if (c.a <= 0) return;
    Mat4 m = GetTransform().LocalToWorldMatrix();
    Rect local = LocalBounds();
    if (_drawMode == SpriteDrawMode::Sliced) {
        DrawSliced(context, *_sprite, m, local, 1.0f / _sprite->PixelsPerUnit(), c, _material.get());
        return;
    }
    context.DrawSprite(_sprite.get(), m, local, {0, 0, 1, 1}, c, _material.get(), _flipX, _flipY);
}

}  // namespace eng
