/*
 * Pulses a sprite's alpha between the two ends of a range. Prepare switches the object on at the
 * low end, HighlightTween builds the pulse, and Kill hides the object and stops the tween.
 */
#include "menus/tabs/SpriteHighlightAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "framework/extras/SpriteViewExtensions.h"
#include "menus/look/Fades.h"

namespace carrom {

void SpriteHighlightAnimation::SetAlpha(float alpha) {
    if (auto* renderer = _spriteRenderer.Get()) SpriteViewExtensions::SetAlpha(*renderer, alpha);
}

void SpriteHighlightAnimation::Prepare() {
    GetObject().SetActive(true);
    SetAlpha(_alphaRange.min);
}

void SpriteHighlightAnimation::SetPosition(eng::Vec3 position) {
    GetObject().GetTransform().SetPosition(position);
}

eng::Sequence SpriteHighlightAnimation::HighlightTween() {
    _tween = eng::Tweens::CreateSequence();
    // Rise and fall take _duration each, so the default 0.2 s gives a pulse of 0.4 s.
    _tween.Append(menu_look::FadeSprite(_spriteRenderer, _alphaRange.max, _duration));
    _tween.Append(menu_look::FadeSprite(_spriteRenderer, _alphaRange.min, _duration));
    _tween.SetEase(eng::Ease::Linear);
    // Ties the sequence to this object's lifetime.
    _tween.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    return _tween;
}

void SpriteHighlightAnimation::Kill() {
    GetObject().SetActive(false);
    _tween.Kill();
    _tween = {};
}

}  // namespace carrom
