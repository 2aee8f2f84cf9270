#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Sprite.h"

namespace eng {

enum class SpriteDrawMode { Simple, Sliced };

// A sprite drawn in the world at its object's transform, pivot on the object's origin.
class SpriteRenderer : public RenderComponent {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // Keeps r, g, b.
    void SetAlpha(float alpha) { _color.a = alpha; }

    // Draw size in world units; the sprite's own size until one is set.
    Vec2 Size() const;
    void SetSize(Vec2 size) {
        _size = size;
        _hasSize = true;
    }
    void ResetSize() { _hasSize = false; }
    SpriteDrawMode DrawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { _drawMode = mode; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    // The material as assigned (possibly shared with other renderers), or null for the default one.
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) {
        _material = std::move(material);
        _ownMaterial = false;
    }
    // This renderer's own material: a copy of the shared one made on first use.
    Material& GetMaterial();

    // The drawn rectangle in local units (pivot at the origin).
    Rect LocalBounds() const;

    void Draw(DrawContext& context, float alpha) override;

private:
    std::shared_ptr<Sprite> _sprite;
    std::shared_ptr<Material> _material;
    bool _ownMaterial = false;
    Color _color;
    Vec2 _size;
    bool _hasSize = false;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace eng
