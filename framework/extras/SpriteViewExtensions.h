#pragma once
#include "engine/render/SpriteRenderer.h"

namespace carrom {

class SpriteViewExtensions {
public:
    // Keeps r, g and b.
    static void SetAlpha(eng::SpriteRenderer& spriteRenderer, float alpha) {
        eng::Color color = spriteRenderer.GetColor();
        color.a = alpha;
        spriteRenderer.SetColor(color);
    }
};

}  // namespace carrom
