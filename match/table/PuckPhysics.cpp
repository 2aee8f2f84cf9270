/*
 * Ties together the components of one body object and moves it between two states: in play, and
 * captured. ApplyHit leaves the velocity alone, so a captured piece keeps moving; ResetPhysics is
 * what stops it.
 */
#include "match/table/PuckPhysics.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace carrom {

void PuckPhysics::Setup(eng::Rigidbody2D& rigidbody, eng::CircleCollider2D& circleCollider, PuckFriction& friction,
                        int defaultLayer) {
    // Only addresses are kept, and the reference getters dereference them unchecked, so Setup has
    // to run before those are used.
    _rigidbody = &rigidbody;
    _circleCollider = &circleCollider;
    _friction = &friction;
    _defaultLayer = defaultLayer;
}

float PuckPhysics::Radius() const {
    return _circleCollider ? _circleCollider->Radius() : 0.0f;
}

void PuckPhysics::ResetPhysics() {
    _isActive = true;
    GetObject().SetLayer(_defaultLayer);
    if (_rigidbody) {
        _rigidbody->SetVelocity({});
        _rigidbody->SetAngularVelocity(0);
    }
}

void PuckPhysics::ApplyHit(int hitLayer) {
    _isActive = false;
    GetObject().SetLayer(hitLayer);
}

}  // namespace carrom
