#pragma once
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "match/striker/AimRenderer.h"

namespace carrom {

// A ring around the striker whose radius is the pull.
class CircleRenderer final : public AimRenderer {
public:
    void SetSpriteRenderer(eng::SpriteRenderer& renderer) { _spriteRenderer = renderer; }

    void SetMagnitude(float magnitude, float multiplier) override;

private:
    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
};

}  // namespace carrom
