#pragma once
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "framework/animations/ImageMaterialBase.h"

namespace carrom {

// Greys a UI image out: a ratio from 0 (full colour) to 1 (grey).
class ImageGreyScale final : public ImageMaterialBase {
public:
    static constexpr float DefaultRatioDuration = 0.4f;

    void SetRatioDuration(float seconds) { _ratioDuration = seconds; }

    void SetRatio(float value);
    // From the ratio when the tween starts to `value`.
    eng::Tween SetRatioTween(float value);
    eng::Tween SetRatioTween(float value, float duration);
    void SetGreyScale(bool value) { SetRatio(value ? 1.0f : 0.0f); }
    eng::Tween SetGreyScaleTween(bool value) { return SetRatioTween(value ? 1.0f : 0.0f); }

    float Ratio() { return Material().GetFloat(_ratioProperty); }

private:
    float _ratioDuration = DefaultRatioDuration;
    int _ratioProperty = eng::Material::PropertyToId(eng::Material::GreyScaleRatioName);
};

}  // namespace carrom
