#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class SceneObject;
class Collider2D;
class Rigidbody2D;

// One contact as seen from one of its two objects. Every contact is reported to both objects, each
// with the other side in `other...`. Velocities are read when the event is delivered, after the step
// has been solved, so a bounce is already in them.
struct Collision2D {
    Ref<Collider2D> collider;  // this object's collider in the contact
    Ref<SceneObject> other;    // empty only in an end or exit whose other object has been destroyed
    std::string otherTag;      // the other object's tag when the contact was reported
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> otherBody;  // empty for a collider without a body component (walls, pockets)
    Vec2 normal;                 // from this object towards the other; collision begin only
    Vec2 point;                  // a world contact point; collision begin only
    Vec2 velocity;               // this object's body velocity, zero without a body
    Vec2 otherVelocity;          // the other body's velocity, zero without a body
};

}  // namespace eng
