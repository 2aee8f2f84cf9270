#pragma once
#include <vector>

#include "chests/luckyshot/LuckyShotStatus.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/extras/RangeFloat.h"

namespace carrom {

// One ring of the lucky-shot target: a band of distances from its own centre.
class ZoneCircleView final : public eng::Component {
public:
    void Setup(carrom::ZoneType zoneType, RangeFloat radiusRange) {
        _zoneType = zoneType;
        _radiusRange = radiusRange;
    }
    carrom::ZoneType ZoneType() const { return _zoneType; }
    // Both ends of the band count as inside.
    bool IsInZone(eng::Vec3 position) const;

private:
    carrom::ZoneType _zoneType = carrom::ZoneType::None;
    RangeFloat _radiusRange;
};

// The rings in the order they are tested: a place inside two bands counts for the first.
class TargetView final : public eng::Component {
public:
    void SetCircles(std::vector<eng::Ref<ZoneCircleView>> circles) { _circles = std::move(circles); }
    ZoneCircleView* GetHitZone(eng::Vec3 position) const;

private:
    std::vector<eng::Ref<ZoneCircleView>> _circles;
};

}  // namespace carrom
