/*
 * Ties a component's shape to fixtures in the physics world. Enabling runs Attach, which joins the
 * object's rigidbody or makes a static body, lets the subclass create its fixtures, then registers
 * with the world, the material and the rigidbody. Detach undoes this on disabling, on destruction
 * and before a rebuild. World, fixture and body pointers are raw; the shared flag that the world
 * clears in its destructor tells whether they may still be followed.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/ICollisionListener2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

using physics_detail::ToB2;

Collider2D::~Collider2D() {
    if (_material) std::erase(_material->_users, this);
    if (!WorldAlive()) return;
    // Destroying fixtures ends their contacts, and the world would queue those ends against a
    // collider already half destroyed; it drops them while muted.
    PhysicsWorld2D::MuteScope mute(*_world);
    Detach();
}

Rigidbody2D* Collider2D::FindBody(const SceneObject& object) {
    // A body being destroyed no longer counts: its shapes fall back to static ones of their own.
    for (const auto& component : object.Components())
        if (auto* body = dynamic_cast<Rigidbody2D*>(component.get()); body && !body->_released) return body;
    return nullptr;
}

bool Collider2D::WorldAlive() const {
    return _world && _worldAlive && _worldAlive->alive;
}

// While attached to a rigidbody, the cached pointer answers; with a static body of its own the
// answer is null. A detached collider looks up the body that Attach would join.
Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (_attachedBody) return _attachedBody;
    if (_ownBody) return nullptr;
    return FindBody(GetObject());
}

bool Collider2D::IsSimulated() const {
    // The order matters: once the world is gone the list can still hold dangling fixtures, so
    // liveness is tested before the first one is read.
    return !_fixtures.empty() && WorldAlive() && _fixtures.front()->GetBody()->IsEnabled();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!WorldAlive()) return false;
    for (b2Fixture* fixture : _fixtures)
        if (fixture->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

float Collider2D::Friction() const {
    return _material ? _material->Friction() : PhysicsMaterial2D::DefaultFriction;
}

float Collider2D::Bounciness() const {
    return _material ? _material->Bounciness() : PhysicsMaterial2D::DefaultBounciness;
}

void Collider2D::SetTrigger(bool trigger) {
    if (_trigger == trigger) return;
    _trigger = trigger;
    Rebuild();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (!physics_detail::IsFinite(offset) || offset == _offset) return;
    _offset = offset;
    Rebuild();
}

void Collider2D::SetMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    if (material == _material) return;
    if (_material) std::erase(_material->_users, this);
    _material = std::move(material);
    // A material lists colliders that have fixtures, so a detached one is not entered here; Attach
    // enters it and reads the new values then.
    if (_fixtures.empty()) return;
    if (_material) _material->_users.push_back(this);
    ApplyMaterial();
}

void Collider2D::AddFixture(b2Body& body, b2FixtureDef& def) {
    _fixtures.push_back(body.CreateFixture(&def));
    if (WorldAlive()) _world->NoteShapesChanged();
}

// Touching contacts end with the old fixtures and can begin again in the next step, so listeners
// may hear both. A disabled collider stays detached and takes up the change when it is next
// enabled.
void Collider2D::Rebuild() {
    Detach();
    if (IsActiveAndEnabled()) Attach();
}

void Collider2D::OnEnabled() {
    Attach();
}

void Collider2D::OnStart() {
    // Its object's listeners are usually added after it; listed now, once they are all there, the first
    // contact does not pay for it inside a shot.
    Listeners();
}

// Ends the shapes' contacts at once; their end and exit events are delivered after the next step.
void Collider2D::OnDisabled() {
    Detach();
}

void Collider2D::OnDestroyed() {
    Detach();
}

void Collider2D::OnLayerChanged() {
    int layer = GetObject().Layer();
    if (!PhysicsWorld2D::IsValidLayer(layer))
        EngineLog::Warning("object '" + GetObject().Name() + "' is on layer " + std::to_string(layer) +
                           ", which physics does not have; it collides as layer 0");
    Refilter();
}

void Collider2D::Attach() {
    // Existing fixtures mean it is already attached; a second pass would double the shapes and the
    // registrations.
    if (!_fixtures.empty() || !Engine::HasCurrent()) return;
    Rigidbody2D* rigidbody = FindBody(GetObject());
    b2Body* body = nullptr;
    if (rigidbody) {
        body = rigidbody->EnsureBody();
        if (!body) return;
        _world = rigidbody->_world;
        _worldAlive = rigidbody->_worldAlive;
    } else {
        _world = &Engine::Current().Service<PhysicsWorld2D>();
        _worldAlive = _world->Alive();
        const Transform& transform = GetTransform();
        _ownPosition = transform.Position().XY();
        _ownRotation = transform.EulerAngles().z;
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(_ownPosition);
        // The transform's angle is in degrees, the physics engine's in radians: 90 becomes about
        // 1.571.
        def.angle = _ownRotation * Deg2Rad;
        _ownBody = _world->Native().CreateBody(&def);
        body = _ownBody;
    }

    // Restitution and its threshold: see PhysicsMaterial2D. Shapes get unit density; the body sets
    // its own mass over it.
    b2FixtureDef def;
    def.friction = Friction();
    def.restitution = Bounciness();
    def.restitutionThreshold =
        _material ? _material->RestitutionThreshold() : PhysicsMaterial2D::DefaultRestitutionThreshold;
    def.density = 1.0f;
    def.isSensor = _trigger;
    // ColliderOf casts this value straight back to Collider2D*, so it must be stored from a
    // pointer of exactly that type.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    CreateFixtures(*body, def);

    // A refused shape leaves no fixtures. The static body is given back, and since registration
    // comes below, nothing else needs undoing.
    if (_fixtures.empty()) {
        if (_ownBody) _world->Native().DestroyBody(_ownBody);
        _ownBody = nullptr;
        return;
    }
    _world->AddCollider(*this);
    // Learnt now, while the table is set up, rather than in the first step that reports a contact.
    Listeners();
    if (_material) _material->_users.push_back(this);
    if (rigidbody) {
        _attachedBody = rigidbody;
        rigidbody->_colliders.push_back(this);
        rigidbody->RefreshMass();
    }
}

void Collider2D::Detach() {
    // Disabling, destruction and the destructor can each come here; the later calls find nothing
    // left to do.
    if (_fixtures.empty() && !_ownBody) return;
    // The world took its bodies and fixtures with it, so the pointers are dropped without being
    // followed.
    if (!WorldAlive()) {
        _fixtures.clear();
        _ownBody = nullptr;
        _attachedBody = nullptr;
        return;
    }
    if (_material) std::erase(_material->_users, this);
    for (b2Fixture* fixture : _fixtures) fixture->GetBody()->DestroyFixture(fixture);
    _fixtures.clear();
    _world->NoteShapesChanged();
    _world->RemoveCollider(*this);
    if (_ownBody) _world->Native().DestroyBody(_ownBody);
    _ownBody = nullptr;
    if (Rigidbody2D* rigidbody = std::exchange(_attachedBody, nullptr)) {
        std::erase(rigidbody->_colliders, this);
        // A released body is being taken down itself, so its mass is not worked out again.
        if (!rigidbody->_released) rigidbody->RefreshMass();
    }
}

void Collider2D::ApplyMaterial() {
    if (!WorldAlive()) return;
    float friction = Friction();
    float bounciness = Bounciness();
    float threshold = _material ? _material->RestitutionThreshold() : PhysicsMaterial2D::DefaultRestitutionThreshold;
    for (b2Fixture* fixture : _fixtures) {
        fixture->SetFriction(friction);
        fixture->SetRestitution(bounciness);
        fixture->SetRestitutionThreshold(threshold);
        // Contacts mix the two surfaces when they are made; existing ones must mix again.
        for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
            b2Contact* contact = edge->contact;
            // The contact list belongs to the whole body, which may carry other colliders'
            // fixtures; their contacts are skipped.
            if (contact->GetFixtureA() != fixture && contact->GetFixtureB() != fixture) continue;
            contact->ResetFriction();
            contact->ResetRestitution();
            contact->ResetRestitutionThreshold();
        }
    }
}

void Collider2D::Refilter() {
    if (!WorldAlive()) return;
    for (b2Fixture* fixture : _fixtures) fixture->Refilter();
    // The world may leave settled bodies out of a step while no shape change is noted. A new layer
    // can put them within reach of moving bodies, so it has to be told.
    if (!_fixtures.empty()) _world->NoteShapesChanged();
}

const std::vector<Collider2D::Listener>& Collider2D::Listeners() {
    const SceneObject& object = GetObject();
    // Scanning with dynamic_cast is repeated only after the object's set of components has changed
    // version. The separate flag covers the first call, when the stored version means nothing yet.
    if (_listenersKnown && _listenersVersion == object.ComponentsVersion()) return _listeners;
    _listeners.clear();
    for (const auto& component : object.Components())
        if (auto* listener = dynamic_cast<ICollisionListener2D*>(component.get()))
            _listeners.push_back({Ref<Component>(component.get()), listener});
    _listenersVersion = object.ComponentsVersion();
    _listenersKnown = true;
    return _listeners;
}

void Collider2D::SyncOwnBody() {
    if (!_ownBody) return;
    const Transform& transform = GetTransform();
    Vec2 position = transform.Position().XY();
    float rotation = transform.EulerAngles().z;
    // An unmoved object must stop here: noting a shape change would keep settled bodies from
    // resting in the next step.
    if (position == _ownPosition && rotation == _ownRotation) return;
    _ownPosition = position;
    _ownRotation = rotation;
    _ownBody->SetTransform(ToB2(position), rotation * Deg2Rad);
    if (WorldAlive()) _world->NoteShapesChanged();
}

}  // namespace eng
