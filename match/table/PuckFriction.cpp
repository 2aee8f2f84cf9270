#include "match/table/PuckFriction.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/table/GameConstants.h"

namespace carrom {

namespace {

// Zero counts as positive, so a component that only reaches zero has not turned round.
bool SameSign(float a, float b) {
    return (a >= 0) == (b >= 0);
}

}  // namespace

void PuckFriction::OnCreated() {
    _rigidbody = GetObject().GetComponent<eng::Rigidbody2D>();
}

eng::Rigidbody2D* PuckFriction::Body() {
    if (!_rigidbody) _rigidbody = GetObject().GetComponent<eng::Rigidbody2D>();
    return _rigidbody;
}

void PuckFriction::ManualUpdate() {
    eng::Rigidbody2D* body = Body();
    if (!body) return;
    eng::Vec2 v = body->Velocity();
    float sqrSpeed = v.SqrMagnitude();
    if (sqrSpeed <= GameConstants::MinSqrVelocity) {
        // A body at rest stays untouched; a negative zero is still written over, as it always was.
        if (v.x != 0 || v.y != 0 || std::signbit(v.x) || std::signbit(v.y)) body->SetVelocity({});
        return;
    }
    eng::Vec2 direction = v / std::sqrt(sqrSpeed);
    eng::Vec2 slowed = v - direction * (_friction * (_gravity / 100));
    body->SetVelocity(SameSign(slowed.x, v.x) && SameSign(slowed.y, v.y) ? slowed : eng::Vec2{});
}

}  // namespace carrom
