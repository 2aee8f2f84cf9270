/*
 * Runs the emblem's opacity and its spin as two separate tweens. Initialize makes it transparent
 * and starts the endless turn, SetActive fades it, and SetSprite clears it at once when no picture
 * is left. Colour and picture are written to both the world renderer and the UI image where they
 * are set, but read from the renderer first.
 */
#include "match/striker/PowerView.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace carrom {

void PowerView::SetSpriteRenderer(eng::SpriteRenderer& spriteRenderer) {
    _spriteRenderer = spriteRenderer;
}

void PowerView::SetImage(eng::Image& image) {
    _image = image;
}

void PowerView::Initialize() {
    // A fade still running would overwrite the zero alpha set below.
    _fadeTween.Kill();
    _fadeTarget = 0;
    eng::Color color = GetColor();
    color.a = 0;
    SetColor(color);
    // Stops the earlier spin, so a repeated Initialize does not add a second one.
    _rotateTween.Kill();
    // A full circle with linear easing ends where it began, so the restart does not show. Ten
    // seconds a turn makes 36 degrees a second.
    _rotateTween = eng::Tweens::RotateBy(GetTransform(), {0, 0, 360}, _rotateDuration)
                       .SetEase(eng::Ease::Linear)
                       .SetLoops(-1, eng::LoopMode::Restart);
}

void PowerView::SetSprite(std::shared_ptr<eng::Sprite> spite) {
    if (eng::SpriteRenderer* renderer = _spriteRenderer.Get()) renderer->SetSprite(spite);
    if (eng::Image* image = _image.Get()) image->SetSprite(std::move(spite));
    // Cleared at once, without a fade, because the picture that would fade is already gone.
    if (!HasSprite()) {
        _fadeTween.Kill();
        _fadeTarget = 0;
        eng::Color color = GetColor();
        color.a = 0;
        SetColor(color);
    }
}

bool PowerView::HasSprite() const {
    // When a renderer is set it alone decides, even if the image has a picture.
    if (eng::SpriteRenderer* renderer = _spriteRenderer.Get()) return renderer->GetSprite() != nullptr;
    if (eng::Image* image = _image.Get()) return image->ActiveSprite() != nullptr;
    return false;
}

void PowerView::SetActive(bool value) {
    // Without a power's picture there is nothing to show: an image without one would draw a bare square.
    float target = value && HasSprite() ? 1.0f : 0.0f;
    // The aim asks on every drag step; a fade already on its way there is left to finish.
    if (_fadeTween.IsActive() && _fadeTarget == target) return;
    _fadeTween.Kill();
    _fadeTarget = target;
    eng::Ref<PowerView> self(this);
    // The fade starts from the present colour, so turning back at alpha 0.4 goes on from 0.4
    // without a jump.
    _fadeTween = eng::Tweens::Fade([self] { return self ? self->GetColor() : eng::Color{}; },
                                   [self](eng::Color color) {
                                       if (self) self->SetColor(color);
                                   },
                                   target, _fadeDuration)
                     .SetLink(eng::Ref<eng::SceneObject>(GetObject()));
}

eng::Color PowerView::GetColor() const {
    if (eng::SpriteRenderer* renderer = _spriteRenderer.Get()) return renderer->GetColor();
    if (eng::Image* image = _image.Get()) return image->GetColor();
    return {};
}

void PowerView::SetColor(eng::Color color) {
    if (eng::SpriteRenderer* renderer = _spriteRenderer.Get()) renderer->SetColor(color);
    if (eng::Image* image = _image.Get()) image->SetColor(color);
}

void PowerView::OnDestroyed() {
    _fadeTween.Kill();
    // The spin loops without end and, unlike the fade, is not linked to the object, so it has to
    // be stopped here.
    _rotateTween.Kill();
}

}  // namespace carrom
