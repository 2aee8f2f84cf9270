/*
 * Makes tweens that fade the alpha of a UI image or a scene sprite to an end value. Each hands the
 * tween a getter for the current alpha and a setter for the new one, and both check the target on
 * every call.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/extras/ImageExtensions.h"
#include "framework/extras/SpriteViewExtensions.h"

namespace carrom::menu_look {

// Alpha tweens that do nothing once their target is gone.
inline eng::Tween FadeImage(eng::Ref<eng::Image> image, float endAlpha, float duration) {
    // The Ref is captured by value because the tween outlives this call. A lost target reads as
    // alpha 0.
    return eng::Tweens::Fade([image] { return image ? image->GetColor().a : 0.0f; },
                             [image](float alpha) {
                                 if (auto* i = image.Get()) ImageExtensions::SetAlpha(*i, alpha);
                             },
                             endAlpha, duration);
}

inline eng::Tween FadeSprite(eng::Ref<eng::SpriteRenderer> renderer, float endAlpha, float duration) {
    // Works as FadeImage does, with the sprite's own alpha helper.
    return eng::Tweens::Fade([renderer] { return renderer ? renderer->GetColor().a : 0.0f; },
                             [renderer](float alpha) {
                                 if (auto* r = renderer.Get()) SpriteViewExtensions::SetAlpha(*r, alpha);
                             },
                             endAlpha, duration);
}

}  // namespace carrom::menu_look
