/*
 * Sizes a ring sprite to the pull; without a sprite it does nothing.
 */
#include "match/striker/CircleRenderer.h"

#include "engine/render/SpriteRenderer.h"

namespace carrom {

void CircleRenderer::SetMagnitude(float magnitude, float /*multiplier*/) {
    // The size is a diameter: a pull of 1.5 gives 3 by 3.
    if (eng::SpriteRenderer* renderer = _spriteRenderer.Get()) renderer->SetSize({2 * magnitude, 2 * magnitude});
}

}  // namespace carrom
