#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {
class PhysicsMaterial2D;
class SceneObject;
}  // namespace eng

namespace carrom {

class PuckPhysics;

// The template of a piece's physics body: what the editor would have set on the body object. Each
// instance is an object with a dynamic circle body, the table friction, the collision sound trigger and
// the PuckPhysics that ties them together.
struct PuckPhysicsTemplate {
    float radius = 0.27f;
    float mass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool bullet = false;
    float friction = 0.5f;  // the table friction (PuckFriction), not the surface friction of contacts
    std::shared_ptr<eng::PhysicsMaterial2D> material;
    int defaultLayer = 0;
    std::string tag = "Untagged";
    // Contacts with objects of this tag make a collision sound; empty: the body makes none.
    std::string soundTagFilter;

    float Radius() const { return radius; }

    // A body named `name` under `parent` (null: a root of the current scene) at `worldPosition`.
    PuckPhysics& Instantiate(eng::SceneObject* parent, std::string name, eng::Vec2 worldPosition) const;
};

}  // namespace carrom
