#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace eng {

class ICollisionListener2D;
class PhysicsMaterial2D;
class PhysicsWorld2D;
class Rigidbody2D;
class SceneObject;

// A shape of the body on the same object, or a static shape of its own when the object has no body.
// Shapes are in the object's own frame (offsets and points relative to its position), in world units;
// the object's scale is not applied. A collider exists in the simulation only while it is enabled on
// an active object. Its category is its object's layer; changing the layer re-filters it at once.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);
    const std::shared_ptr<PhysicsMaterial2D>& Material() const { return _material; }
    void SetMaterial(std::shared_ptr<PhysicsMaterial2D> material);  // null: the default surface
    float Friction() const;
    float Bounciness() const;
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset);

    // The body component these shapes belong to, or null for a static collider of its own.
    Rigidbody2D* AttachedRigidbody() const;
    // Whether the shapes take part in the simulation now.
    bool IsSimulated() const;
    bool OverlapPoint(Vec2 worldPoint) const;

protected:
    Collider2D() = default;

    // Makes the fixtures of this shape on `body` from `prototype` (material, filter, sensor and user
    // data already filled in) through `AddFixture`. Shapes with invalid sizes make none.
    virtual void CreateFixtures(b2Body& body, b2FixtureDef& prototype) = 0;
    void AddFixture(b2Body& body, b2FixtureDef& def);
    // Re-creates the fixtures after a change of shape.
    void Rebuild();

    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnLayerChanged() override;

private:
    friend class PhysicsWorld2D;
    friend class PhysicsMaterial2D;
    friend class Rigidbody2D;

    static Rigidbody2D* FindBody(const SceneObject& object);
    void Attach();
    void Detach();
    void ApplyMaterial();
    void Refilter();
    void SyncOwnBody();
    bool WorldAlive() const;

    bool _trigger = false;
    std::shared_ptr<PhysicsMaterial2D> _material;
    Vec2 _offset;

    PhysicsWorld2D* _world = nullptr;
    std::shared_ptr<Liveness> _worldAlive;
    std::vector<b2Fixture*> _fixtures;
    Rigidbody2D* _attachedBody = nullptr;  // the body component the fixtures are on, if any
    b2Body* _ownBody = nullptr;            // the static body of a collider without a body component
    Vec2 _ownPosition;                     // the object's placement the own body was put at
    float _ownRotation = 0;

    // The components of the object that hear its contacts, as of the object's components version.
    struct Listener {
        Ref<Component> component;
        ICollisionListener2D* listener = nullptr;
    };
    const std::vector<Listener>& Listeners();
    std::vector<Listener> _listeners;
    uint32_t _listenersVersion = 0;
    bool _listenersKnown = false;
};

}  // namespace eng
