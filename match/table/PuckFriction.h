#pragma once
#include <box2d/b2_body.h>

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "match/table/GameConstants.h"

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
    // The speed one step takes off.
    float StepDrop() const { return _friction * (_gravity / 100); }
    // One step of `drop` on the physics engine's body itself: the shot recorder runs it for every piece
    // at every step, so it is inline.
    static void Slow(b2Body& body, float drop) {
        const eng::Vec2 v{body.GetLinearVelocity().x, body.GetLinearVelocity().y};
        float sqrSpeed = v.SqrMagnitude();
        if (sqrSpeed <= GameConstants::MinSqrVelocity) {
            // A body at rest stays untouched; a negative zero is still written over, as it always was.
            if (v.x != 0 || v.y != 0 || std::signbit(v.x) || std::signbit(v.y)) body.SetLinearVelocity({0, 0});
            return;
        }
        eng::Vec2 direction = v / std::sqrt(sqrSpeed);
        eng::Vec2 slowed = v - direction * drop;
        // Zero counts as positive, so a component that only reaches zero has not turned round.
        auto sameSign = [](float a, float b) { return (a >= 0) == (b >= 0); };
        eng::Vec2 result = sameSign(slowed.x, v.x) && sameSign(slowed.y, v.y) ? slowed : eng::Vec2{};
        // A velocity that is not finite is refused, as the body's own setter refuses it.
        if (std::isfinite(result.x) && std::isfinite(result.y)) body.SetLinearVelocity({result.x, result.y});
    }

    // The body it slows: the first on its object.
    eng::Rigidbody2D* Body();

protected:
    void OnCreated() override;

private:
    static constexpr float _gravity = 9.8f;

    float _friction = DefaultFriction;
    eng::Rigidbody2D* _rigidbody = nullptr;
};

}  // namespace carrom
