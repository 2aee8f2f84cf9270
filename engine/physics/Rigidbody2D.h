#pragma once
#include <box2d/b2_body.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class PhysicsWorld2D;

enum class BodyType2D { Dynamic, Kinematic, Static };

// A physics body on its object. The colliders on the same object are its shapes; an object without a
// body component gets static colliders. The body starts at its object's world position and rotation,
// takes part in the simulation only while the component is enabled on an active object, and after each
// step a moving body writes its position and rotation back to the object's transform.
//
// Settings may be changed at any time, also while the object is inactive (they wait in the body).
// Mass is set, not derived from the shapes; the shapes only give the rotational inertia.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    BodyType2D BodyType() const { return _type; }
    void SetBodyType(BodyType2D type);
    float Mass() const { return _mass; }
    void SetMass(float mass);  // a positive finite value; anything else is refused with a warning
    float LinearDamping() const { return _linearDamping; }
    void SetLinearDamping(float damping);
    float AngularDamping() const { return _angularDamping; }
    void SetAngularDamping(float damping);
    bool IsBullet() const { return _bullet; }
    void SetBullet(bool bullet);  // continuous collision against other moving bodies too

    // The reads and the velocity write are inline: the table's friction and the shot recording use
    // them for every body at every step.
    Vec2 Velocity() const {  // world units per second
        if (!HasLiveBody()) return {};
        const b2Vec2& v = _body->GetLinearVelocity();
        return {v.x, v.y};
    }
    void SetVelocity(Vec2 velocity) {
        if (HasLiveBody() && std::isfinite(velocity.x) && std::isfinite(velocity.y))
            _body->SetLinearVelocity({velocity.x, velocity.y});
        else
            SetVelocitySlowly(velocity);
    }
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    Vec2 Position() const {
        if (!HasLiveBody()) return PositionWithoutBody();
        const b2Vec2& p = _body->GetPosition();
        return {p.x, p.y};
    }
    float Rotation() const;  // degrees
    // Puts the body at `position` (and rotation) at once, keeping its velocity; the object's transform
    // follows, and overlap queries see the new place immediately.
    void Teleport(Vec2 position);
    void Teleport(Vec2 position, float rotationDegrees);
    // The positional move: remembered and applied at the start of the next step, before the physics
    // engine moves anything. Until then `Position()` and queries still give the old place. The last
    // move before a step wins; a teleport cancels a pending move. Velocity is kept.
    void MovePosition(Vec2 position);
    bool HasPendingMove() const { return _hasPendingMove; }

    // Whether the body takes part in the simulation now.
    bool IsSimulated() const;
    b2Body* NativeBody() const { return _body; }
    // The physics engine's body while it and its world live, else null.
    b2Body* LiveNativeBody() const { return HasLiveBody() ? _body : nullptr; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class PhysicsWorld2D;
    friend class Collider2D;

    b2Body* EnsureBody();
    void ReleaseBody();
    void RefreshMass();
    void RememberPlacement();  // the transform and body placement just agreed
    void PushTransformIfMoved();
    // Each tells whether it wrote the object's transform.
    bool PullTransform();
    bool ApplyPendingMove();
    void WriteTransform(Vec2 position, float rotationDegrees);
    bool WorldAlive() const { return _world && _worldAlive && _worldAlive->alive; }
    bool HasLiveBody() const { return _body && WorldAlive(); }
    void SetVelocitySlowly(Vec2 velocity);  // refusals and bodies still to be made
    Vec2 PositionWithoutBody() const;

    PhysicsWorld2D* _world = nullptr;
    std::shared_ptr<Liveness> _worldAlive;
    b2Body* _body = nullptr;
    bool _released = false;               // on its way out: colliders no longer attach to it
    std::vector<Collider2D*> _colliders;  // colliders whose fixtures are on this body

    BodyType2D _type = BodyType2D::Dynamic;
    float _mass = 1.0f;
    float _linearDamping = 0.0f;
    float _angularDamping = 0.0f;
    bool _bullet = false;

    Vec2 _transformPosition;  // the object's world placement when body and transform last agreed
    float _transformRotation = 0;
    Vec2 _bodyPosition;  // the body's placement at that moment
    float _bodyAngle = 0;
    bool _hasPendingMove = false;
    Vec2 _pendingMove;
    // The body's place when the world last stepped, and whether it was still (no speed, no spin, no
    // impulse on its contacts) then and after it: a body the step did not move at all.
    b2Vec2 _placeAtStep{NAN, NAN};
    float _angleAtStep = NAN;
    bool _stillAtStep = false;
    bool _stillThroughStep = false;
    // Dynamic, enabled, without joints, and on layers that no dynamic body's layer meets: a body the
    // world may leave out of a step. Known while no shape changes.
    bool _apartFromMovers = false;
};

}  // namespace eng
