/*
 * Advances a texture offset every update and writes it to the material.
 */
#include "framework/animations/SpriteUVScroll.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Vec4.h"

namespace carrom {

void SpriteUVScroll::OnUpdate() {
    const float delta = eng::Time::DeltaTime();
    // At velocity 10 and delta 0.1, 0.95 becomes 1.05, then 0.05.
    _offset.x = std::fmod(_offset.x + _velocity.x / 10 * delta, 1.0f);
    _offset.y = std::fmod(_offset.y + _velocity.y / 10 * delta, 1.0f);
    Material().SetVector(_uvOffsetProperty, eng::Vec4(_offset.x, _offset.y, 0, 0));
}

}  // namespace carrom
