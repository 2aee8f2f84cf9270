#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "match/striker/AimRenderer.h"

namespace eng {
class SpriteRenderer;
}

namespace carrom {

class SpriteGradientMap;
class SpriteUVScroll;

// The arrow from the striker along the aim: as long as the pull, coloured from weak to strong, its
// texture running faster the harder the shot.
class ArrowRenderer final : public AimRenderer {
public:
    void SetSpriteRenderers(std::vector<eng::SpriteRenderer*> renderers);
    void SetSpriteUVScroll(SpriteUVScroll& scroll);
    void SetSpriteGradientMap(SpriteGradientMap& gradientMap);
    void SetColors(eng::Color minColor, eng::Color maxColor) {
        _minColor = minColor;
        _maxColor = maxColor;
    }

    void SetMagnitude(float magnitude, float multiplier) override;

private:
    std::vector<eng::Ref<eng::SpriteRenderer>> _spriteRenderers;
    eng::Ref<SpriteUVScroll> _spriteUVScroll;
    eng::Ref<SpriteGradientMap> _spriteGradientMap;
    eng::Color _minColor;
    eng::Color _maxColor;
};

}  // namespace carrom
