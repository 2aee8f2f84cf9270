/*
 * Tests which ring of a target a point falls in and builds the fades that hide, show or blink the
 * rings. Each ring measures from its own position, and the target asks its rings in list order.
 * The methods return tweens and sequences for the caller to play or combine, and these hold
 * checked references to the sprites, so a sprite destroyed midway is skipped.
 */
#include "chests/luckyshot/ZoneCircleView.h"

#include <cmath>

#include "engine/tween/Tweens.h"

namespace carrom {

namespace {

// A fade of a sprite's alpha that ends quietly with the sprite.
eng::Tween FadeSprite(const eng::Ref<eng::SpriteRenderer>& sprite, float alpha, float duration) {
    auto tween = eng::Tweens::Fade([sprite]() -> eng::Color { return sprite ? sprite->GetColor() : eng::Color{}; },
                                   [sprite](eng::Color color) {
                                       if (sprite) sprite->SetColor(color);
                                   },
                                   alpha, duration);
    if (sprite) tween.SetLink(eng::Ref<eng::SceneObject>(sprite->GetObject()));
    return tween;
}

}  // namespace

bool ZoneCircleView::IsInZone(eng::Vec3 position) const {
    eng::Vec3 centre = GetTransform().Position();
    float dx = position.x - centre.x, dy = position.y - centre.y, dz = position.z - centre.z;
    float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    return _radiusRange.min <= distance && distance <= _radiusRange.max;
}

eng::Tween ZoneCircleView::FadeMain(float alpha) const {
    return FadeSprite(_mainSprite, alpha, _hideDuration);
}

eng::Sequence ZoneCircleView::HighlightTween() const {
    eng::Sequence sequence = eng::Tweens::CreateSequence();
    eng::Ref<eng::SpriteRenderer> highlight = _highlightSprite;
    // This runs when the sequence plays, not when it is built, so the sprite starts from alpha 0
    // whatever an earlier blink left.
    sequence.AppendCallback([highlight] {
        if (!highlight) return;
        highlight->GetObject().SetActive(true);
        eng::Color color = highlight->GetColor();
        color.a = 0;
        highlight->SetColor(color);
    });
    // Two blinks of two fades each: with 0.4 a fade takes 0.2, so the whole sequence lasts 0.8,
    // twice _highlightDuration.
    const float half = _highlightDuration / 2;
    for (int blink = 0; blink < 2; ++blink) {
        sequence.Append(FadeSprite(highlight, 0.5f, half));
        sequence.Append(FadeSprite(highlight, 0, half));
    }
    sequence.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    return sequence;
}

ZoneCircleView* TargetView::GetHitZone(eng::Vec3 position) const {
    for (const auto& circle : _circles)
        if (auto* ring = circle.Get(); ring && ring->IsInZone(position)) return ring;
    return nullptr;
}

// Inserting each fade at time 0 makes them run together. A null hitCircle matches no ring, so all
// living rings fade out.
eng::Sequence TargetView::HideAllExcept(const ZoneCircleView* hitCircle) const {
    eng::Sequence sequence = eng::Tweens::CreateSequence();
    for (const auto& circle : _circles)
        if (auto* ring = circle.Get(); ring && ring != hitCircle) sequence.Insert(0, ring->HideTween());
    sequence.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    return sequence;
}

eng::Sequence TargetView::ShowAll() const {
    eng::Sequence sequence = eng::Tweens::CreateSequence();
    for (const auto& circle : _circles)
        if (auto* ring = circle.Get()) sequence.Insert(0, ring->ShowTween());
    sequence.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    return sequence;
}

}  // namespace carrom
