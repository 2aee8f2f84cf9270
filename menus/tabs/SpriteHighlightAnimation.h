#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "framework/extras/RangeFloat.h"
#include "match/gameplay/IHighlightSprite.h"

namespace carrom {

// A glow that pulses once up to its high alpha and back, over a piece the match points at.
class SpriteHighlightAnimation final : public eng::Component, public IHighlightSprite {
public:
    void SetSpriteRenderer(eng::SpriteRenderer* renderer) { _spriteRenderer = renderer; }
    void SetAlphaRange(RangeFloat range) { _alphaRange = range; }
    void SetDuration(float seconds) { _duration = seconds; }

    void Prepare() override;
    void SetPosition(eng::Vec3 position) override;
    eng::Sequence HighlightTween() override;
    void Kill() override;

protected:
    void OnDestroyed() override { _tween.Kill(); }

private:
    void SetAlpha(float alpha);

    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
    RangeFloat _alphaRange{0, 0.5f};
    float _duration = 0.2f;
    eng::Sequence _tween;
};

}  // namespace carrom
