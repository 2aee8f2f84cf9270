#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace eng {

using physics_detail::FromB2;
using physics_detail::ToB2;

namespace {

b2BodyType ToB2(BodyType2D type) {
    switch (type) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        case BodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

float NonNegative(float value) {
    return std::isfinite(value) && value > 0 ? value : 0.0f;
}

// Every collider on the object, also those whose destruction is pending: their fixtures are still on
// the body until their own hooks run.
std::vector<Collider2D*> CollidersOn(const SceneObject& object) {
    std::vector<Collider2D*> colliders;
    for (const auto& component : object.Components())
        if (auto* collider = dynamic_cast<Collider2D*>(component.get())) colliders.push_back(collider);
    return colliders;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    Transform::WriteOwedPlaces();
    // Normally released by the destroy hook; this covers objects whose hooks never ran.
    // The body takes the fixtures of colliders still on it along; they must not free them again.
    for (Collider2D* collider : _colliders) {
        collider->_fixtures.clear();
        collider->_attachedBody = nullptr;
        if (WorldAlive()) _world->RemoveCollider(*collider);
    }
    _colliders.clear();
    if (_body && WorldAlive()) {
        PhysicsWorld2D::MuteScope mute(*_world);
        _world->RemoveBody(*this);
        _world->Native().DestroyBody(_body);
    }
    _body = nullptr;
}

b2Body* Rigidbody2D::EnsureBody() {
    if (_body) return WorldAlive() ? _body : nullptr;
    if (_released || !Engine::HasCurrent()) return nullptr;
    _world = &Engine::Current().Service<PhysicsWorld2D>();
    _worldAlive = _world->Alive();

    Transform& transform = GetTransform();
    b2BodyDef def;
    def.type = ToB2(_type);
    def.position = ToB2(transform.Position().XY());
    def.angle = transform.EulerAngles().z * Deg2Rad;
    def.linearDamping = _linearDamping;
    def.angularDamping = _angularDamping;
    def.bullet = _bullet;
    def.allowSleep = false;
    def.enabled = IsActiveAndEnabled();
    _body = _world->Native().CreateBody(&def);
    _world->NoteShapesChanged();
    _body->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    _world->AddBody(*this);
    RememberPlacement();

    // Colliders that were static on their own until now become this body's shapes.
    for (Collider2D* collider : CollidersOn(GetObject()))
        if (!collider->_fixtures.empty() && collider->_attachedBody != this) collider->Rebuild();
    RefreshMass();
    return _body;
}

void Rigidbody2D::ReleaseBody() {
    if (_released) return;
    Transform::WriteOwedPlaces();
    _released = true;
    std::vector<Collider2D*> colliders = _colliders;
    for (Collider2D* collider : colliders) collider->Detach();
    if (_body && WorldAlive()) {
        _world->RemoveBody(*this);
        _world->Native().DestroyBody(_body);
    }
    _body = nullptr;
    // Colliders left on an active object carry on as static shapes.
    for (Collider2D* collider : colliders)
        if (collider->IsActiveAndEnabled()) collider->Attach();
}

void Rigidbody2D::OnCreated() {
    EnsureBody();
}

void Rigidbody2D::OnEnabled() {
    if (b2Body* body = EnsureBody()) {
        body->SetEnabled(true);
        _world->NoteShapesChanged();
    }
}

void Rigidbody2D::OnDisabled() {
    // Ends the body's contacts at once; their end and exit events are delivered after the next step.
    // A disabled body no longer writes its place, so what it owes is written first.
    Transform::WriteOwedPlaces();
    if (_body && WorldAlive()) {
        _body->SetEnabled(false);
        _world->NoteShapesChanged();
    }
}

void Rigidbody2D::OnDestroyed() {
    ReleaseBody();
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    if (_type == type) return;
    Transform::WriteOwedPlaces();  // a static body no longer writes its place
    _type = type;
    if (b2Body* body = EnsureBody()) {
        body->SetType(ToB2(type));
        _world->NoteShapesChanged();
        RefreshMass();
    }
}

void Rigidbody2D::SetMass(float mass) {
    if (!(mass > 0) || !std::isfinite(mass)) {
        EngineLog::Warning("Rigidbody2D mass must be positive, got " + std::to_string(mass));
        return;
    }
    _mass = mass;
    RefreshMass();
}

void Rigidbody2D::RefreshMass() {
    if (!_body || !WorldAlive() || _body->GetType() != b2_dynamicBody) return;
    // The shapes at unit density give the centre and the inertia's shape; the mass is ours.
    _body->ResetMassData();
    b2MassData data;
    _body->GetMassData(&data);
    data.I = data.mass > 0 ? data.I * (_mass / data.mass) : 0.0f;
    data.mass = _mass;
    _body->SetMassData(&data);
    _world->NoteShapesChanged();
}

void Rigidbody2D::SetLinearDamping(float damping) {
    _linearDamping = NonNegative(damping);
    if (b2Body* body = EnsureBody()) body->SetLinearDamping(_linearDamping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    _angularDamping = NonNegative(damping);
    if (b2Body* body = EnsureBody()) body->SetAngularDamping(_angularDamping);
}

void Rigidbody2D::SetBullet(bool bullet) {
    _bullet = bullet;
    if (b2Body* body = EnsureBody()) body->SetBullet(bullet);
}

void Rigidbody2D::SetVelocitySlowly(Vec2 velocity) {
    if (!physics_detail::IsFinite(velocity)) {
        EngineLog::Warning("Rigidbody2D velocity must be finite");
        return;
    }
    if (b2Body* body = EnsureBody()) body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
    return _body && WorldAlive() ? _body->GetAngularVelocity() * Rad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    if (b2Body* body = EnsureBody()) body->SetAngularVelocity(degreesPerSecond * Deg2Rad);
}

Vec2 Rigidbody2D::PositionWithoutBody() const {
    return GetTransform().Position().XY();
}

float Rigidbody2D::Rotation() const {
    if (_body && WorldAlive()) return _body->GetAngle() * Rad2Deg;
    return GetTransform().EulerAngles().z;
}

void Rigidbody2D::Teleport(Vec2 position) {
    Teleport(position, Rotation());
}

void Rigidbody2D::Teleport(Vec2 position, float rotationDegrees) {
    if (!physics_detail::IsFinite(position) || !std::isfinite(rotationDegrees)) {
        EngineLog::Warning("Rigidbody2D teleport to a position that is not finite");
        return;
    }
    _hasPendingMove = false;
    WriteTransform(position, rotationDegrees);
    // Moves the shapes in the broad phase too, so queries see the new place before the next step.
    if (b2Body* body = EnsureBody()) {
        body->SetTransform(ToB2(position), rotationDegrees * Deg2Rad);
        _world->NoteShapesChanged();
    }
    RememberPlacement();
}

void Rigidbody2D::MovePosition(Vec2 position) {
    if (!physics_detail::IsFinite(position)) {
        EngineLog::Warning("Rigidbody2D move to a position that is not finite");
        return;
    }
    _pendingMove = position;
    _hasPendingMove = true;
}

bool Rigidbody2D::ApplyPendingMove() {
    if (!_hasPendingMove) return false;
    Teleport(_pendingMove, Rotation());
    return true;
}

bool Rigidbody2D::IsSimulated() const {
    return _body && WorldAlive() && _body->IsEnabled();
}

void Rigidbody2D::WriteTransform(Vec2 position, float rotationDegrees) {
    Transform& transform = GetTransform();
    Vec3 world = transform.Position();
    transform.SetPosition({position.x, position.y, world.z});
    Vec3 euler = transform.EulerAngles();
    if (euler.z != rotationDegrees) transform.SetEulerAngles({euler.x, euler.y, rotationDegrees});
}

void Rigidbody2D::RememberPlacement() {
    // Read back rather than assumed: the transform may round what it was given through its parents.
    Transform& transform = GetTransform();
    _transformPosition = transform.Position().XY();
    _transformRotation = transform.EulerAngles().z;
    if (_body) {
        _bodyPosition = FromB2(_body->GetPosition());
        _bodyAngle = _body->GetAngle();
    }
}

void Rigidbody2D::PushTransformIfMoved() {
    if (!_body) return;
    Transform& transform = GetTransform();
    Vec2 position = transform.Position().XY();
    float rotation = transform.EulerAngles().z;
    if (position == _transformPosition && rotation == _transformRotation) return;
    _body->SetTransform(ToB2(position), rotation * Deg2Rad);
    if (WorldAlive()) _world->NoteShapesChanged();
    RememberPlacement();
}

bool Rigidbody2D::PullTransform() {
    if (!_body || _body->GetType() == b2_staticBody || !_body->IsEnabled()) return false;
    Vec2 position = FromB2(_body->GetPosition());
    float angle = _body->GetAngle();
    if (position == _bodyPosition && angle == _bodyAngle) return false;  // at rest: the transform already agrees
    WriteTransform(position, angle * Rad2Deg);
    RememberPlacement();
    return true;
}

}  // namespace eng
