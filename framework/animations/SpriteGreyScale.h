#pragma once
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "framework/animations/SpriteMaterialBase.h"

namespace carrom {

// Greys a sprite out: a ratio from 0 (full colour) to 1 (grey).
class SpriteGreyScale final : public SpriteMaterialBase {
public:
    void SetRatio(float value);
    eng::Tween SetRatioTween(float value, float duration);
    float Ratio() { return Material().GetFloat(_ratioProperty); }

private:
    int _ratioProperty = eng::Material::PropertyToId(eng::Material::GreyScaleRatioName);
};

}  // namespace carrom
