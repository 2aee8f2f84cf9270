#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/render/Vec4.h"

namespace eng {

// A rectangle of a texture with a pivot. The rectangle is in texture pixels with its origin at the
// texture's top-left corner (as images are stored); the pivot is a fraction of the rectangle measured
// from its bottom-left corner, so (0.5, 0.5) is the centre and (0, 0) the bottom-left, as in the scene
// where y points up. One world unit shows `PixelsPerUnit` pixels (100 by default).
class Sprite {
public:
    static constexpr float DefaultPixelsPerUnit = 100;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect pixelRect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = DefaultPixelsPerUnit);
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    // Pixel rectangle in the texture (top-left origin).
    const Rect& TextureRect() const { return _rect; }
    Vec2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Size in world units.
    Vec2 Size() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }

    // Nine-slice borders in pixels (left, bottom, right, top).
    Vec4 Border() const { return _border; }
    void SetBorder(Vec4 border) { _border = border; }
    // Transparent margins around the visible part, in pixels (left, bottom, right, top).
    Vec4 Padding() const { return _padding; }
    void SetPadding(Vec4 padding) { _padding = padding; }

    // Texture coordinates of the rectangle: u to the right, v down, both 0..1.
    float U0() const;
    float V0() const;
    float U1() const;
    float V1() const;

private:
    Sprite() = default;

    std::shared_ptr<Texture> _texture;
    std::string _name;
    Rect _rect;
    Vec2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = DefaultPixelsPerUnit;
    Vec4 _border;
    Vec4 _padding;
};

}  // namespace eng
