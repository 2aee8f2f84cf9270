#pragma once
#include "engine/core/Component.h"

namespace eng {
class Rigidbody2D;
class CircleCollider2D;
}  // namespace eng

namespace carrom {

class PuckFriction;

// The physics body of one piece or striker: a circle on its own object, beside the piece's view. The
// body object's name is the piece's id in a recording.
class PuckPhysics final : public eng::Component {
public:
    // The parts on the same object, as the body template makes them.
    void Setup(eng::Rigidbody2D& rigidbody, eng::CircleCollider2D& circleCollider, PuckFriction& friction,
               int defaultLayer);

    eng::Rigidbody2D& Rigidbody() const { return *_rigidbody; }
    eng::CircleCollider2D& CircleCollider() const { return *_circleCollider; }
    float Radius() const;
    PuckFriction& Friction() const { return *_friction; }
    int DefaultLayer() const { return _defaultLayer; }

    // False from a pocket's capture until the piece is reset. The body keeps being simulated meanwhile.
    bool IsActive() const { return _isActive; }

    // Back in play: active, on its default layer, at rest.
    void ResetPhysics();
    // Captured by a pocket: inactive and moved to the hit layer.
    void ApplyHit(int hitLayer);

private:
    eng::Rigidbody2D* _rigidbody = nullptr;
    eng::CircleCollider2D* _circleCollider = nullptr;
    PuckFriction* _friction = nullptr;
    int _defaultLayer = 0;
    bool _isActive = true;
};

}  // namespace carrom
