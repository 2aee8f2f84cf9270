#include "chests/luckyshot/ZoneCircleView.h"

#include <cmath>

namespace carrom {

bool ZoneCircleView::IsInZone(eng::Vec3 position) const {
    eng::Vec3 centre = GetTransform().Position();
    float dx = position.x - centre.x, dy = position.y - centre.y, dz = position.z - centre.z;
    float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    return _radiusRange.min <= distance && distance <= _radiusRange.max;
}

ZoneCircleView* TargetView::GetHitZone(eng::Vec3 position) const {
    for (const auto& circle : _circles)
        if (auto* ring = circle.Get(); ring && ring->IsInZone(position)) return ring;
    return nullptr;
}

}  // namespace carrom
