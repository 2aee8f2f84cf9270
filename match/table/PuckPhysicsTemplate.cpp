/*
 * Builds a complete body object from the template's values. The object gets its tag, layer and
 * position first, then its components, and last the PuckPhysics that is handed references to the
 * others and returned.
 */
#include "match/table/PuckPhysicsTemplate.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/table/CollisionSoundTrigger.h"
#include "match/table/PuckFriction.h"
#include "match/table/PuckPhysics.h"

namespace carrom {

PuckPhysics& PuckPhysicsTemplate::Instantiate(eng::SceneObject* parent, std::string name,
                                              eng::Vec2 worldPosition) const {
    auto& object = eng::SceneObject::Create(std::move(name), parent);
    object.SetTag(tag);
    object.SetLayer(defaultLayer);
    // Placed before the body exists, so the body starts where it belongs.
    object.GetTransform().SetPosition({worldPosition.x, worldPosition.y, 0});

    auto& rigidbody = object.AddComponent<eng::Rigidbody2D>();
    rigidbody.SetMass(mass);
    rigidbody.SetLinearDamping(linearDamping);
    rigidbody.SetAngularDamping(angularDamping);
    rigidbody.SetBullet(bullet);
    auto& circle = object.AddComponent<eng::CircleCollider2D>(radius);
    circle.SetMaterial(material);
    // Added after the Rigidbody2D, because PuckFriction looks for one on its own object.
    auto& tableFriction = object.AddComponent<PuckFriction>();
    tableFriction.SetValue(friction);
    if (!soundTagFilter.empty()) object.AddComponent<CollisionSoundTrigger>().SetTagFilter(soundTagFilter);
    auto& physics = object.AddComponent<PuckPhysics>();
    // The layer passed here is the one set on the object above, so ResetPhysics can bring the
    // piece back to it after ApplyHit has moved it to the hit layer.
    physics.Setup(rigidbody, circle, tableFriction, defaultLayer);
    return physics;
}

}  // namespace carrom
