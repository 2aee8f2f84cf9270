/*
 * Draws the pull as an arrow: the length sets the sprite size, and the force fraction sets colour
 * and texture speed. Sprites, gradient and scroll are each optional and skipped when absent.
 */
#include "match/striker/ArrowRenderer.h"

#include "engine/render/SpriteRenderer.h"
#include "framework/animations/SpriteGradientMap.h"
#include "framework/animations/SpriteUVScroll.h"

namespace carrom {

namespace {

// Texture scroll speed of the arrow at full force.
constexpr float ScrollSpeed = 20;

}  // namespace

void ArrowRenderer::SetSpriteRenderers(std::vector<eng::SpriteRenderer*> renderers) {
    // Replaces the earlier set; null entries are left out.
    _spriteRenderers.clear();
    for (eng::SpriteRenderer* renderer : renderers)
        if (renderer) _spriteRenderers.emplace_back(renderer);
}

void ArrowRenderer::SetSpriteUVScroll(SpriteUVScroll& scroll) {
    _spriteUVScroll = scroll;
}

void ArrowRenderer::SetSpriteGradientMap(SpriteGradientMap& gradientMap) {
    _spriteGradientMap = gradientMap;
}

void ArrowRenderer::SetMagnitude(float magnitude, float multiplier) {
    for (const auto& ref : _spriteRenderers)
        if (eng::SpriteRenderer* renderer = ref.Get()) renderer->SetSize({magnitude, renderer->Size().y});
    if (SpriteGradientMap* gradient = _spriteGradientMap.Get())
        gradient->SetTopColor(eng::Color::Lerp(_minColor, _maxColor, eng::Clamp01(multiplier)));
    // At half force the colour is midway and the scroll speed is 10. Only the colour's fraction is
    // clamped, so the speed would keep growing above 1.
    if (SpriteUVScroll* scroll = _spriteUVScroll.Get()) scroll->SetVelocity(0, multiplier * ScrollSpeed);
}

}  // namespace carrom
