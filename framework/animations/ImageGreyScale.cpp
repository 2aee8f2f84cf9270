/*
 * Writes the ratio to the image's private material at once or through a tween; both paths reach it
 * through the base class, which creates it on first use.
 */
#include "framework/animations/ImageGreyScale.h"

#include "framework/animations/MaterialFloatTween.h"

namespace carrom {

void ImageGreyScale::SetRatio(float value) {
    Material().SetFloat(_ratioProperty, value);
}

eng::Tween ImageGreyScale::SetRatioTween(float value) {
    return SetRatioTween(value, _ratioDuration);
}

eng::Tween ImageGreyScale::SetRatioTween(float value, float duration) {
    return MaterialFloatTween(MaterialHandle(), _ratioProperty, value, duration, GetObject());
}

}  // namespace carrom
