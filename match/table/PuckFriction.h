#pragma once
#include "engine/core/Component.h"

namespace eng {
class Rigidbody2D;
}

namespace carrom {

// The table's sliding friction on one body, applied by the shot recorder before each simulated step.
class PuckFriction final : public eng::Component {
public:
    static constexpr float DefaultFriction = 0.5f;

    float Value() const { return _friction; }
    void SetValue(float friction) { _friction = friction; }

    // One step: the speed drops by a fixed amount (friction x g / 100), whatever the step's length; a
    // body that would turn round, or is already at rest, stops.
    void ManualUpdate();

protected:
    void OnCreated() override;

private:
    static constexpr float _gravity = 9.8f;

    eng::Rigidbody2D* Body();

    float _friction = DefaultFriction;
    eng::Rigidbody2D* _rigidbody = nullptr;
};

}  // namespace carrom
