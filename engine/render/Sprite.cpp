/*
 * Builds sprites over a shared texture and converts their pixel rectangle to texture fractions; a
 * null texture yields a null sprite, so the coordinate methods can use the texture unchecked.
 */
#include "engine/render/Sprite.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect pixelRect, Vec2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->_name = texture->Name();
    sprite->_texture = std::move(texture);
    sprite->_rect = pixelRect;
    sprite->_pivot = pivot;
    // Size divides by this value, so zero or less falls back to the default.
    sprite->_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : DefaultPixelsPerUnit;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    // The dimensions are read before the texture is moved away.
    Rect whole{0, 0, float(texture->Width()), float(texture->Height())};
    return Create(std::move(texture), whole);
}

// A rectangle starting at pixel 32 of a texture 128 wide gives 0.25.
float Sprite::U0() const {
    return _rect.x / _texture->Width();
}
float Sprite::V0() const {
    return _rect.y / _texture->Height();
}
float Sprite::U1() const {
    return _rect.XMax() / _texture->Width();
}
float Sprite::V1() const {
    return _rect.YMax() / _texture->Height();
}

}  // namespace eng
