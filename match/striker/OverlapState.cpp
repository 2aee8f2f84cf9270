/*
 * Fades the striker's face sprites and power emblem to a warning tint while the state is on, and
 * back to white when it goes off. The running tweens are kept in one list, which is emptied before
 * new fades start and on reset, so an old fade cannot overwrite newer colours.
 */
#include "match/striker/OverlapState.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "match/striker/PowerView.h"
#include "match/striker/StrikerView.h"

namespace carrom {

void OverlapState::SetActiveInternal(bool value) {
    carrom::StrikerView* view = StrikerView();
    if (!view) return;
    // Switching quickly on and off would otherwise leave two fades pulling the same sprite to
    // different colours.
    KillTweens();
    // The face takes the tint with its own alpha, while the emblem below goes to full alpha.
    eng::Color face = value ? eng::Color{_color.r, _color.g, _color.b, _alpha} : eng::Color::White();
    for (const auto& ref : view->MainSprites()) {
        if (!ref) continue;
        // Copied so the tween's callbacks hold their own Ref and can test whether the sprite still
        // exists.
        eng::Ref<eng::SpriteRenderer> renderer = ref;
        _tweens.push_back(
            eng::Tweens::To<eng::Color>([renderer] { return renderer ? renderer->GetColor() : eng::Color{}; },
                                        [renderer](eng::Color color) {
                                            if (renderer) renderer->SetColor(color);
                                        },
                                        face, _duration)
                .SetLink(eng::Ref<eng::SceneObject>(renderer->GetObject())));
    }
    if (carrom::PowerView* power = view->PowerView()) {
        eng::Ref<carrom::PowerView> emblem(power);
        eng::Color target = value ? eng::Color{_color.r, _color.g, _color.b, 1} : eng::Color::White();
        _tweens.push_back(eng::Tweens::To<eng::Color>([emblem] { return emblem ? emblem->GetColor() : eng::Color{}; },
                                                      [emblem](eng::Color color) {
                                                          if (emblem) emblem->SetColor(color);
                                                      },
                                                      target, _duration)
                              .SetLink(eng::Ref<eng::SceneObject>(power->GetObject())));
    }
}

void OverlapState::OnResetState() {
    // Must come first: a fade still running would write its tint over the colour set below.
    KillTweens();
    // The face was whitened by the reset; the emblem keeps its fade but loses the red.
    if (carrom::StrikerView* view = StrikerView())
        if (carrom::PowerView* power = view->PowerView()) {
            eng::Color color = power->GetColor();
            power->SetColor({1, 1, 1, color.a});
        }
}

void OverlapState::KillTweens() {
    // Each tween is killed before the list is cleared, since clearing alone would drop the handles
    // needed to stop them.
    for (auto& tween : _tweens) tween.Kill();
    _tweens.clear();
}

}  // namespace carrom
