#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace eng {
class Image;
class Sprite;
class SpriteRenderer;
}  // namespace eng

namespace carrom {

// The equipped power's emblem: it turns slowly around the striker while the striker waits and fades in
// and out with the turn. On the striker it is a world sprite; on the slider's handle a UI image.
class PowerView final : public eng::Component {
public:
    // The emblem's world renderer, or null when the emblem is a UI image.
    eng::SpriteRenderer* Sprite() const { return _spriteRenderer.Get(); }
    void SetSpriteRenderer(eng::SpriteRenderer& spriteRenderer);
    eng::Image* GetImage() const { return _image.Get(); }
    void SetImage(eng::Image& image);
    float FadeDuration() const { return _fadeDuration; }
    void SetFadeDuration(float seconds) { _fadeDuration = seconds; }
    float RotateDuration() const { return _rotateDuration; }
    void SetRotateDuration(float seconds) { _rotateDuration = seconds; }

    // Transparent, and turning for good.
    void Initialize();
    void SetSprite(std::shared_ptr<eng::Sprite> spite);
    // Fades in (true) or out (false).
    void SetActive(bool value);
    // Whether a power's picture is set to show.
    bool HasSprite() const;

    eng::Color GetColor() const;
    void SetColor(eng::Color color);
    bool IsRotating() const { return _rotateTween.IsActive(); }

protected:
    void OnDestroyed() override;

private:
    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
    float _fadeDuration = 0.2f;
    float _rotateDuration = 10;
    eng::Tween _rotateTween;
    eng::Ref<eng::Image> _image;
    eng::Tween _fadeTween;
    float _fadeTarget = 0;
};

}  // namespace carrom
