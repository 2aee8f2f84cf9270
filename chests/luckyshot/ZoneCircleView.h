#pragma once
#include <vector>

#include "chests/luckyshot/LuckyShotStatus.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/extras/RangeFloat.h"

namespace carrom {

// One ring of the lucky-shot target: a band of distances from its own centre.
class ZoneCircleView final : public eng::Component {
public:
    void Setup(carrom::ZoneType zoneType, RangeFloat radiusRange) {
        _zoneType = zoneType;
        _radiusRange = radiusRange;
    }
    void SetSprites(eng::SpriteRenderer* mainSprite, eng::SpriteRenderer* highlightSprite) {
        _mainSprite = mainSprite;
        _highlightSprite = highlightSprite;
    }
    void SetDurations(float hideDuration, float highlightDuration) {
        _hideDuration = hideDuration;
        _highlightDuration = highlightDuration;
    }
    carrom::ZoneType ZoneType() const { return _zoneType; }
    const RangeFloat& RadiusRange() const { return _radiusRange; }
    eng::SpriteRenderer* MainSprite() const { return _mainSprite.Get(); }
    eng::SpriteRenderer* HighlightSprite() const { return _highlightSprite.Get(); }
    // Both ends of the band count as inside.
    bool IsInZone(eng::Vec3 position) const;

    eng::Tween ShowTween() const { return FadeMain(1); }
    eng::Tween HideTween() const { return FadeMain(0); }
    // The highlight blinks twice: up to half and back, each fade half the highlight's time.
    eng::Sequence HighlightTween() const;

private:
    eng::Tween FadeMain(float alpha) const;

    carrom::ZoneType _zoneType = carrom::ZoneType::None;
    RangeFloat _radiusRange;
    eng::Ref<eng::SpriteRenderer> _mainSprite;
    eng::Ref<eng::SpriteRenderer> _highlightSprite;
    float _hideDuration = 0.4f;
    float _highlightDuration = 0.4f;
};

// The rings in the order they are tested: a place inside two bands counts for the first.
class TargetView final : public eng::Component {
public:
    void SetCircles(std::vector<eng::Ref<ZoneCircleView>> circles) { _circles = std::move(circles); }
    const std::vector<eng::Ref<ZoneCircleView>>& Circles() const { return _circles; }
    ZoneCircleView* GetHitZone(eng::Vec3 position) const;
    // Every other ring fades out, all at once.
    eng::Sequence HideAllExcept(const ZoneCircleView* hitCircle) const;
    eng::Sequence ShowAll() const;

private:
    std::vector<eng::Ref<ZoneCircleView>> _circles;
};

}  // namespace carrom
