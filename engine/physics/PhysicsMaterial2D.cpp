/*
 * Cleans surface values and pushes changes to the colliders listed as users. Each setter cleans
 * its input first, then compares, so a value that ends up the same touches no fixture or contact.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"

namespace eng {
namespace {

float AtLeastZero(float value) {
    // NaN and both infinities become 0 as well, so an infinite bounciness gives 0, while 1.5 is
    // later clamped to 1.
    return std::isfinite(value) && value > 0 ? value : 0.0f;
}

}  // namespace

PhysicsMaterial2D::PhysicsMaterial2D(float friction, float bounciness)
    : _friction(AtLeastZero(friction)), _bounciness(std::clamp(AtLeastZero(bounciness), 0.0f, 1.0f)) {}

// Colliders hold their material, so none can still be using this one.
PhysicsMaterial2D::~PhysicsMaterial2D() = default;

void PhysicsMaterial2D::SetFriction(float friction) {
    friction = AtLeastZero(friction);
    if (friction == _friction) return;
    _friction = friction;
    Changed();
}

void PhysicsMaterial2D::SetBounciness(float bounciness) {
    bounciness = std::clamp(AtLeastZero(bounciness), 0.0f, 1.0f);
    if (bounciness == _bounciness) return;
    _bounciness = bounciness;
    Changed();
}

void PhysicsMaterial2D::SetRestitutionThreshold(float speed) {
    speed = AtLeastZero(speed);
    if (speed == _restitutionThreshold) return;
    _restitutionThreshold = speed;
    Changed();
}

void PhysicsMaterial2D::Changed() {
    // ApplyMaterial leaves the user list alone, which keeps this walk valid.
    for (Collider2D* collider : _users) collider->ApplyMaterial();
}

}  // namespace eng
