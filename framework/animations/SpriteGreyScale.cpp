/*
 * Sets a sprite material's ratio directly or through a tween that shares ownership of the material
 * and is linked to this component's object.
 */
#include "framework/animations/SpriteGreyScale.h"

#include "framework/animations/MaterialFloatTween.h"

namespace carrom {

void SpriteGreyScale::SetRatio(float value) {
    Material().SetFloat(_ratioProperty, value);
}

eng::Tween SpriteGreyScale::SetRatioTween(float value, float duration) {
    return MaterialFloatTween(MaterialHandle(), _ratioProperty, value, duration, GetObject());
}

}  // namespace carrom
