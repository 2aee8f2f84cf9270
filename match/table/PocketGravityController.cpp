/*
 * Adds a one-off velocity towards the pocket's centre to a slow body. The collider's instance id
 * is then kept, so later calls skip that piece until OnColliderExit forgets it.
 */
#include "match/table/PocketGravityController.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/table/PocketView.h"

namespace carrom {

void PocketGravityController::UpdateMovement(PocketView& pocket, eng::Collider2D& col) {
    if (_appliedColliders.contains(col.GetInstanceId())) return;
    eng::Rigidbody2D* body = col.AttachedRigidbody();
    if (!body) return;
    eng::Vec2 velocity = body->Velocity();
    // Leaving here records nothing, so a piece that enters fast is tested again on the next call
    // and pulled once it has slowed. With the default limit, a speed of 1.5 passes, as 2.25 is
    // below 4.
    if (velocity.SqrMagnitude() >= _maxVelocity * _maxVelocity) return;
    eng::Vec2 toPocket = pocket.GetTransform().Position().XY() - col.GetTransform().Position().XY();
    float distance = toPocket.Magnitude();
    if (distance > pocket.Radius()) return;
    eng::Vec2 direction = distance > 0.00001f ? toPocket / distance : eng::Vec2{};
    body->SetVelocity(velocity + direction * _forceRatio);
    _appliedColliders.insert(col.GetInstanceId());
}

void PocketGravityController::OnColliderExit(eng::Collider2D& col) {
    _appliedColliders.erase(col.GetInstanceId());
}

}  // namespace carrom
