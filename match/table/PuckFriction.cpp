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
    // Straight on the physics engine's body: this runs for every piece at every step of a shot.
    eng::Rigidbody2D* rigidbody = Body();
    b2Body* body = rigidbody ? rigidbody->LiveNativeBody() : nullptr;
    if (!body) return;
    const eng::Vec2 v{body->GetLinearVelocity().x, body->GetLinearVelocity().y};
    float sqrSpeed = v.SqrMagnitude();
    if (sqrSpeed <= GameConstants::MinSqrVelocity) {
        // A body at rest stays untouched; a negative zero is still written over, as it always was.
        if (v.x != 0 || v.y != 0 || std::signbit(v.x) || std::signbit(v.y)) body->SetLinearVelocity({0, 0});
        return;
    }
    eng::Vec2 direction = v / std::sqrt(sqrSpeed);
    eng::Vec2 slowed = v - direction * (_friction * (_gravity / 100));
    eng::Vec2 result = SameSign(slowed.x, v.x) && SameSign(slowed.y, v.y) ? slowed : eng::Vec2{};
    // A velocity that is not finite is refused, as the body's own setter refuses it.
    if (std::isfinite(result.x) && std::isfinite(result.y)) body->SetLinearVelocity({result.x, result.y});
}

}  // namespace carrom
