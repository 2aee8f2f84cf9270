/*
 * Turns the physics engine's trigger callbacks into events that carry this pocket and the other
 * collider. A callback whose collider reference is empty raises nothing.
 */
#include "match/table/PocketView.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"

namespace carrom {

void PocketView::OnCreated() {
    _circleCollider = GetObject().GetComponent<eng::CircleCollider2D>();
}

float PocketView::Radius() const {
    // Without a circle collider the pocket has no reach, rather than being an error.
    return _circleCollider ? _circleCollider->Radius() : 0.0f;
}

void PocketView::OnTriggerEnter2D(const eng::Collision2D& collision) {
    if (eng::Collider2D* other = collision.otherCollider.Get()) OnColliderEnter.Raise(*this, *other);
}

void PocketView::OnTriggerExit2D(const eng::Collision2D& collision) {
    if (eng::Collider2D* other = collision.otherCollider.Get()) OnColliderExit.Raise(*this, *other);
}

}  // namespace carrom
