/*
 * Decides whether a pocket captures a piece, first by depth and then by direction and speed. Each
 * check of a piece with a body also applies the gravity controller's pull, even when the answer is
 * no.
 */
#include "match/table/DotHitController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/table/PocketGravityController.h"
#include "match/table/PocketView.h"
#include "match/table/PuckPhysics.h"

namespace carrom {

bool DotHitController::CheckHit(PocketView& pocket, eng::Collider2D& col) {
    auto* physics = col.GetObject().GetComponent<PuckPhysics>();
    eng::Rigidbody2D* body = col.AttachedRigidbody();
    if (!physics || !body) return false;

    // The speed before the pull: a pull only helps the next step.
    eng::Vec2 velocity = body->Velocity();
    eng::Vec2 toPocket = pocket.GetTransform().Position().XY() - col.GetTransform().Position().XY();
    float distance = toPocket.Magnitude();
    if (_gravityController) _gravityController->UpdateMovement(pocket, col);

    float r = physics->Radius();
    float t = std::clamp(_insideRatio, 0.0f, 1.0f);
    // The ratio moves the point of the piece that must be inside: 0 is its near rim, 1 its far
    // rim. At 0.6 the term is 0.2 r, so the centre must lie at least 0.2 r within the pocket
    // radius.
    if (distance + (-r + 2 * r * t) > _pocketRadius) return false;

    float speed = velocity.Magnitude();
    // A piece at rest has no direction: it is never captured.
    if (speed <= 0.00001f) return false;
    eng::Vec2 u = velocity / speed;
    eng::Vec2 w = distance > 0.00001f ? toPocket / distance : eng::Vec2{};
    // The dot product is the cosine between motion and centre line. With a minimum of 0.03, speed
    // 10 needs 0.3 and speed 20 needs 0.6; above about 33.3 no direction is enough.
    return std::abs(eng::Vec2::Dot(u, w)) / speed >= _minValue;
}

void DotHitController::OnColliderExit(PocketView& /*pocket*/, eng::Collider2D& col) {
    if (_gravityController) _gravityController->OnColliderExit(col);
}

void DotHitController::SetGravityController(PocketGravityController& gravityController) {
    _gravityController = gravityController;
}

}  // namespace carrom
