/*
 * Applies a sprite, colour or alpha to every live renderer in a list, at once or through tweens.
 * The tween methods build one tween per live renderer and hand back a single sequence holding
 * them.
 */
#include "framework/animations/SpriteSet.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace carrom {

void SpriteSet::SetSprite(const std::shared_ptr<eng::Sprite>& sprite) {
    for (auto& renderer : _list)
        if (renderer) renderer->SetSprite(sprite);
}

void SpriteSet::SetColor(eng::Color color) {
    for (auto& renderer : _list)
        if (renderer) renderer->SetColor(color);
}

void SpriteSet::SetAlpha(float value) {
    for (auto& renderer : _list)
        if (renderer) renderer->SetAlpha(value);
}

eng::Sequence SpriteSet::DOFade(float value, float duration) {
    eng::Sequence sequence = eng::Tweens::CreateSequence();
    for (auto& renderer : _list) {
        if (!renderer) continue;
        // The callbacks run after this loop has ended, so they capture their own reference; if the
        // renderer is gone by then, reading gives a default colour and writing does nothing.
        eng::Ref<eng::SpriteRenderer> target = renderer;
        eng::Tween fade = eng::Tweens::Fade([target] { return target ? target->GetColor() : eng::Color{}; },
                                            [target](eng::Color color) {
                                                if (target) target->SetColor(color);
                                            },
                                            value, duration);
        fade.SetLink(eng::Ref<eng::SceneObject>(renderer->GetObject()));
        // Inserting at 0 starts the fades together: three renderers with a duration of 0.5 take
        // 0.5 in all, not 1.5.
        sequence.Insert(0, fade);
    }
    return sequence;
}

// Unlike DOFade, this moves the whole colour, alpha included, from each renderer's current value.
eng::Sequence SpriteSet::DOColor(eng::Color color, float duration) {
    eng::Sequence sequence = eng::Tweens::CreateSequence();
    for (auto& renderer : _list) {
        if (!renderer) continue;
        eng::Ref<eng::SpriteRenderer> target = renderer;
        eng::Tween tween = eng::Tweens::To<eng::Color>([target] { return target ? target->GetColor() : eng::Color{}; },
                                                       [target](eng::Color value) {
                                                           if (target) target->SetColor(value);
                                                       },
                                                       color, duration);
        tween.SetLink(eng::Ref<eng::SceneObject>(renderer->GetObject()));
        sequence.Insert(0, tween);
    }
    // With no live renderer the sequence comes back empty.
    return sequence;
}

}  // namespace carrom
