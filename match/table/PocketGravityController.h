#pragma once
#include <unordered_set>

#include "engine/core/Component.h"

namespace eng {
class Collider2D;
}

namespace carrom {

class PocketView;

// A slow piece whose centre comes inside a pocket's trigger gets one nudge towards the pocket's centre
// per stay, so that pieces crawling to the lip drop in.
class PocketGravityController final : public eng::Component {
public:
    static constexpr float DefaultMaxVelocity = 2.0f;
    static constexpr float DefaultForceRatio = 1.0f;

    void SetMaxVelocity(float maxVelocity) { _maxVelocity = maxVelocity; }
    void SetForceRatio(float forceRatio) { _forceRatio = forceRatio; }

    void UpdateMovement(PocketView& pocket, eng::Collider2D& col);
    void OnColliderExit(eng::Collider2D& col);

private:
    float _maxVelocity = DefaultMaxVelocity;
    float _forceRatio = DefaultForceRatio;
    std::unordered_set<eng::InstanceId> _appliedColliders;
};

}  // namespace carrom
