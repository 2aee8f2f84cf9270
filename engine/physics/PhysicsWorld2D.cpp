#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ICollisionListener2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

using physics_detail::FromB2;
using physics_detail::ToB2;

namespace {

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        EngineLog::Exception(e);
    } catch (...) {
        EngineLog::Error("unknown exception in a contact listener");
    }
}

Vec2 VelocityOf(const Collider2D* collider) {
    if (!collider) return {};
    Rigidbody2D* body = collider->AttachedRigidbody();
    return body ? body->Velocity() : Vec2{};
}

}  // namespace

// Sits between the physics engine and the world: filters pairs by layer and queues contact changes.
// It never calls game code, and nothing it does may throw back into the physics engine.
class PhysicsWorld2D::ContactRelay final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactRelay(PhysicsWorld2D& world) : _world(world) {}

    void BeginContact(b2Contact* contact) override { _world.Queue(*contact, true); }
    void EndContact(b2Contact* contact) override { _world.Queue(*contact, false); }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        const Collider2D* a = ColliderOf(fixtureA);
        const Collider2D* b = ColliderOf(fixtureB);
        return a && b && _world.ShouldCollide(*a, *b);
    }

private:
    PhysicsWorld2D& _world;
};

PhysicsWorld2D::PhysicsWorld2D(Engine& engine)
    : _engine(engine), _relay(std::make_unique<ContactRelay>(*this)), _world(std::make_unique<b2World>(b2Vec2(0, 0))) {
    std::fill(std::begin(_masks), std::end(_masks), ~0u);
    _world->SetAllowSleeping(false);
    _world->SetContinuousPhysics(true);
    _world->SetContactListener(_relay.get());
    _world->SetContactFilter(_relay.get());
}

namespace {

// Worlds stepped since their bodies last wrote their places to their objects.
std::vector<PhysicsWorld2D*>& WorldsOwingPlaces() {
    static std::vector<PhysicsWorld2D*> worlds;
    return worlds;
}

}  // namespace

void PhysicsWorld2D::OwePlaces() {
    auto& worlds = WorldsOwingPlaces();
    if (std::find(worlds.begin(), worlds.end(), this) == worlds.end()) worlds.push_back(this);
    Transform::OwePlaces(&PhysicsWorld2D::WriteOwedPlaces);
}

void PhysicsWorld2D::WriteOwedPlaces() {
    auto& worlds = WorldsOwingPlaces();
    while (!worlds.empty()) {
        PhysicsWorld2D* world = worlds.back();
        worlds.pop_back();
        world->WriteBodyPlaces();
    }
}

void PhysicsWorld2D::WriteBodyPlaces() {
    std::erase(WorldsOwingPlaces(), this);
    // Writing the places moves transforms; when nothing hangs below a moved body, every body and
    // static shape still agrees with its object afterwards.
    const bool inSync = _syncedStamp == Transform::ChangeStamp();
    bool movedParents = false;
    for (Rigidbody2D* body : _bodies)
        if (body->PullTransform()) movedParents |= body->GetObject().ChildCount() > 0;
    if (inSync && !movedParents) _syncedStamp = Transform::ChangeStamp();
}

PhysicsWorld2D::~PhysicsWorld2D() {
    std::erase(WorldsOwingPlaces(), this);
    // Components that outlive the world (none should) must not touch its bodies any more.
    _alive->alive = false;
    _world->SetContactListener(nullptr);
    _world->SetContactFilter(nullptr);
    _world.reset();
}

PhysicsWorld2D& PhysicsWorld2D::Current() {
    return Engine::Current().Service<PhysicsWorld2D>();
}

float PhysicsWorld2D::FixedDeltaTime() const {
    return _engine.Time().fixedDeltaTime;
}

bool PhysicsWorld2D::Simulate() {
    return Simulate(FixedDeltaTime());
}

bool PhysicsWorld2D::Simulate(float dt) {
    if (_simulating) {
        EngineLog::Error("PhysicsWorld2D::Simulate was called while the world was already stepping");
        return false;
    }
    if (!(dt > 0) || !std::isfinite(dt)) {
        EngineLog::Warning("PhysicsWorld2D::Simulate needs a positive step, got " + std::to_string(dt));
        return false;
    }
    struct Flag {
        bool& value;
        explicit Flag(bool& v) : value(v) { value = true; }
        ~Flag() { value = false; }
    } simulating(_simulating);

    SyncTransforms();
    // A body moved by its own hand agrees with its object afterwards; only objects below it (a static
    // shape on a child) would be left behind, and they are walked next time.
    bool movedParents = false;
    bool parentsMayMove = false;
    for (Rigidbody2D* body : _bodies) {
        bool hasChildren = body->GetObject().ChildCount() > 0;
        if (body->_hasPendingMove && body->ApplyPendingMove()) movedParents |= hasChildren;
        parentsMayMove |= hasChildren;
    }
    if (!movedParents) _syncedStamp = Transform::ChangeStamp();
    RestSettledBodies();
    _world->Step(dt, _velocityIterations, _positionIterations);
    WakeRestedBodies();
    if (parentsMayMove) {
        // What hangs below a body must move with it now, for the next query.
        WriteBodyPlaces();
    } else {
        OwePlaces();
    }
    DeliverAll();
    return true;
}

namespace {

bool IsPositiveZero(float value) {
    return value == 0 && !std::signbit(value);
}

// No speed, no spin (positive zeros, which a step leaves as they are) and no impulse kept on any
// contact, so a step starts it with nothing to warm up.
bool IsStill(const b2Body& body) {
    const b2Vec2& v = body.GetLinearVelocity();
    if (!IsPositiveZero(v.x) || !IsPositiveZero(v.y) || !IsPositiveZero(body.GetAngularVelocity())) return false;
    for (const b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        const b2Manifold& manifold = *edge->contact->GetManifold();
        for (int i = 0; i < manifold.pointCount; ++i)
            if (manifold.points[i].normalImpulse != 0 || manifold.points[i].tangentImpulse != 0) return false;
    }
    return true;
}

}  // namespace

// Pieces captured by a pocket lie still in its cup for the rest of the match, each touching a dozen of
// the cup's segments; stepped, every one of those contacts is evaluated and swept for a time of impact
// at every step of every shot, for nothing. A body is left out of a step only when the step would give
// exactly what the last one gave: it was still before and after the last step and did not move in it,
// nothing was made, moved or refiltered since, it is still now, it has no joints, all its contacts are
// with static bodies, and only layers that no dynamic body is on may meet it, so no moving body can
// reach it during the step. The same start makes the same step, which left it as it was. It is woken
// as soon as the step is over, so nothing outside the step ever sees it asleep.
void PhysicsWorld2D::RestSettledBodies() {
    _rested.clear();
    const bool shapesStill = _shapeChanges == _shapeChangesAtLastStep;
    _shapeChangesAtLastStep = _shapeChanges;
    if (!shapesStill) {
        // Which bodies only layers without dynamic bodies may meet changes only with the shapes.
        uint32_t dynamicLayers = 0;
        for (Rigidbody2D* rigidbody : _bodies) {
            b2Body* body = rigidbody->_body;
            if (!body || body->GetType() != b2_dynamicBody || !body->IsEnabled()) continue;
            for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
                if (const Collider2D* collider = ColliderOf(fixture)) dynamicLayers |= 1u << LayerOf(*collider);
        }
        for (Rigidbody2D* rigidbody : _bodies) {
            b2Body* body = rigidbody->_body;
            bool apart = body && body->GetType() == b2_dynamicBody && body->IsEnabled() && !body->GetJointList();
            for (b2Fixture* fixture = apart ? body->GetFixtureList() : nullptr; fixture && apart;
                 fixture = fixture->GetNext()) {
                const Collider2D* collider = ColliderOf(fixture);
                apart = collider && (_masks[LayerOf(*collider)] & dynamicLayers) == 0;
            }
            rigidbody->_apartFromMovers = apart;
        }
        _apart.clear();
        for (Rigidbody2D* rigidbody : _bodies)
            if (rigidbody->_apartFromMovers) _apart.push_back(rigidbody);
    }
    // Only bodies apart from the movers may rest; what the others last noted is never read, as a body
    // comes apart only with a change of shapes, and no body rests in the step right after one.
    for (Rigidbody2D* rigidbody : _apart) {
        b2Body* body = rigidbody->_body;
        rigidbody->_placeAtStep = body->GetPosition();
        rigidbody->_angleAtStep = body->GetAngle();
        rigidbody->_stillAtStep = IsStill(*body);
        bool settled = shapesStill && rigidbody->_stillThroughStep && rigidbody->_stillAtStep && body->IsAwake();
        for (b2ContactEdge* edge = body->GetContactList(); edge && settled; edge = edge->next)
            settled = edge->other->GetType() == b2_staticBody;
        if (settled) _rested.push_back(body);
    }
    for (b2Body* body : _rested) body->SetAwake(false);
}

void PhysicsWorld2D::WakeRestedBodies() {
    for (b2Body* body : _rested) body->SetAwake(true);
    _rested.clear();
    for (Rigidbody2D* rigidbody : _apart) {
        b2Body* body = rigidbody->_body;
        rigidbody->_stillThroughStep = rigidbody->_stillAtStep && body->GetPosition() == rigidbody->_placeAtStep &&
                                       body->GetAngle() == rigidbody->_angleAtStep && IsStill(*body);
    }
}

void PhysicsWorld2D::SetVelocityIterations(int iterations) {
    _velocityIterations = std::max(1, iterations);
}

void PhysicsWorld2D::SetPositionIterations(int iterations) {
    _positionIterations = std::max(1, iterations);
}

Vec2 PhysicsWorld2D::Gravity() const {
    return FromB2(_world->GetGravity());
}

void PhysicsWorld2D::SetGravity(Vec2 gravity) {
    if (physics_detail::IsFinite(gravity)) _world->SetGravity(ToB2(gravity));
}

void PhysicsWorld2D::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!IsValidLayer(layerA) || !IsValidLayer(layerB)) {
        EngineLog::Warning("layer collision set for a layer outside 0..31: " + std::to_string(layerA) + ", " +
                           std::to_string(layerB));
        return;
    }
    uint32_t bitA = 1u << layerA;
    uint32_t bitB = 1u << layerB;
    uint32_t before = _masks[layerA];
    if (collide) {
        _masks[layerA] |= bitB;
        _masks[layerB] |= bitA;
    } else {
        _masks[layerA] &= ~bitB;
        _masks[layerB] &= ~bitA;
    }
    if (_masks[layerA] == before) return;
    for (Collider2D* collider : _colliders) collider->Refilter();
}

bool PhysicsWorld2D::GetLayerCollision(int layerA, int layerB) const {
    if (!IsValidLayer(layerA) || !IsValidLayer(layerB)) return false;
    return (_masks[layerA] & (1u << layerB)) != 0;
}

uint32_t PhysicsWorld2D::CollisionMask(int layer) const {
    return IsValidLayer(layer) ? _masks[layer] : 0u;
}

int PhysicsWorld2D::LayerOf(const Collider2D& collider) {
    // An object on a layer the matrix cannot hold behaves as the default layer (warned when it is set).
    int layer = collider.GetObject().Layer();
    return IsValidLayer(layer) ? layer : 0;
}

bool PhysicsWorld2D::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    return (_masks[LayerOf(a)] & (1u << LayerOf(b))) != 0;
}

namespace {

// Walks the broad phase over an area and keeps the colliders whose shape passes `test`.
template <class Test>
struct OverlapCollector {
    const b2BroadPhase& broadPhase;
    const QueryFilter2D& filter;
    std::span<Collider2D*> results;
    Test test;
    int count = 0;

    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        b2Fixture* fixture = proxy->fixture;
        if (fixture->IsSensor() && !filter.includeTriggers) return true;
        Collider2D* collider = ColliderOf(fixture);
        if (!collider) return true;
        int layer = collider->GetObject().Layer();
        if (!PhysicsWorld2D::IsValidLayer(layer)) layer = 0;
        if ((filter.layerMask & (1u << layer)) == 0) return true;
        auto found = results.begin() + count;
        if (std::find(results.begin(), found, collider) != found) return true;  // another child of it
        if (!test(*fixture, proxy->childIndex)) return true;
        results[static_cast<size_t>(count++)] = collider;
        return static_cast<size_t>(count) < results.size();
    }
};

}  // namespace

int PhysicsWorld2D::OverlapCircle(Vec2 center, float radius, const QueryFilter2D& filter,
                                  std::span<Collider2D*> results) {
    if (results.empty() || !(radius >= 0) || !std::isfinite(radius) || !physics_detail::IsFinite(center)) return 0;
    SyncTransforms();
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at(ToB2(center), b2Rot(0));
    b2AABB area;
    circle.ComputeAABB(&area, at, 0);
    const b2BroadPhase& broadPhase = _world->GetContactManager().m_broadPhase;
    auto test = [&](const b2Fixture& fixture, int32 child) {
        return b2TestOverlap(&circle, 0, fixture.GetShape(), child, at, fixture.GetBody()->GetTransform());
    };
    OverlapCollector<decltype(test)> collector{broadPhase, filter, results, test};
    broadPhase.Query(&collector, area);
    return collector.count;
}

int PhysicsWorld2D::OverlapPoint(Vec2 point, const QueryFilter2D& filter, std::span<Collider2D*> results) {
    if (results.empty() || !physics_detail::IsFinite(point)) return 0;
    SyncTransforms();
    b2Vec2 p = ToB2(point);
    b2AABB area;
    area.lowerBound = p;
    area.upperBound = p;
    const b2BroadPhase& broadPhase = _world->GetContactManager().m_broadPhase;
    auto test = [&](const b2Fixture& fixture, int32 /*child*/) { return fixture.TestPoint(p); };
    OverlapCollector<decltype(test)> collector{broadPhase, filter, results, test};
    broadPhase.Query(&collector, area);
    return collector.count;
}

void PhysicsWorld2D::SyncTransforms() {
    // Nothing moved since the last walk: every body still agrees with its object. The free-spot search
    // asks hundreds of queries of a board at rest.
    const uint64_t stamp = Transform::ChangeStamp();
    if (stamp == _syncedStamp) return;
    for (Rigidbody2D* body : _bodies) body->PushTransformIfMoved();
    for (Collider2D* collider : _colliders) collider->SyncOwnBody();
    _syncedStamp = stamp;
}

void PhysicsWorld2D::AddBody(Rigidbody2D& body) {
    _bodies.push_back(&body);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& body) {
    Transform::WriteOwedPlaces();
    std::erase(_bodies, &body);
    NoteShapesChanged();
}

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
    _colliders.push_back(&collider);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
    std::erase(_colliders, &collider);
}

void PhysicsWorld2D::Queue(b2Contact& contact, bool begin) noexcept {
    if (_muted > 0) return;
    try {
        b2Fixture* fixtureA = contact.GetFixtureA();
        b2Fixture* fixtureB = contact.GetFixtureB();
        Collider2D* a = ColliderOf(fixtureA);
        Collider2D* b = ColliderOf(fixtureB);
        if (!a || !b) return;
        bool trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
        PendingEvent event;
        event.kind = trigger ? (begin ? EventKind::TriggerEnter : EventKind::TriggerExit)
                             : (begin ? EventKind::CollisionBegin : EventKind::CollisionEnd);
        event.a = a;
        event.b = b;
        event.tagA = a->GetObject().Tag();
        event.tagB = b->GetObject().Tag();
        if (begin && !trigger) {
            b2WorldManifold manifold;
            contact.GetWorldManifold(&manifold);
            event.normal = FromB2(manifold.normal);
            if (contact.GetManifold()->pointCount > 0) event.point = FromB2(manifold.points[0]);
        }
        _events.push_back(std::move(event));
    } catch (...) {
        // Out of memory inside the physics step: the event is lost rather than unwinding through it.
    }
}

void PhysicsWorld2D::DeliverAll() {
    // Events raised while delivering (a listener disabling a body ends its contacts) go to the fresh
    // queue and are delivered after the next step.
    std::swap(_events, _delivering);
    for (const PendingEvent& event : _delivering) {
        Deliver(event, true);
        Deliver(event, false);
    }
    _delivering.clear();
}

void PhysicsWorld2D::Deliver(const PendingEvent& event, bool toA) {
    Collider2D* self = (toA ? event.a : event.b).Get();
    Collider2D* other = (toA ? event.b : event.a).Get();
    if (!self) return;
    bool starts = event.kind == EventKind::CollisionBegin || event.kind == EventKind::TriggerEnter;
    if (starts && !other) return;  // the other side was destroyed by an earlier listener
    SceneObject& object = self->GetObject();
    if (!object.ActiveInHierarchy()) return;

    if (self->Listeners().empty()) return;

    Collision2D collision;
    collision.collider = self;
    collision.otherTag = toA ? event.tagB : event.tagA;
    if (other) {
        collision.other = &other->GetObject();
        collision.otherCollider = other;
        collision.otherBody = other->AttachedRigidbody();
    }
    collision.normal = toA ? event.normal : -event.normal;
    collision.point = event.point;

    // The collider's list is remade only by its next delivery, so it holds still while it is walked:
    // components a listener adds hear from the next event on. A listener that destroys the collider
    // ends the walk.
    for (size_t i = 0, count = self->_listeners.size(); i < count && collision.collider.Get(); ++i) {
        const Collider2D::Listener& entry = self->_listeners[i];
        Component* component = entry.component.Get();
        if (!component || !component->IsActiveAndEnabled()) continue;
        // Read per listener: an earlier one (a wall scaling the velocity) may have changed it.
        collision.velocity = VelocityOf(collision.collider.Get());
        collision.otherVelocity = VelocityOf(collision.otherCollider.Get());
        Guarded([&] {
            switch (event.kind) {
                case EventKind::CollisionBegin:
                    entry.listener->OnCollisionBegin2D(collision);
                    break;
                case EventKind::CollisionEnd:
                    entry.listener->OnCollisionEnd2D(collision);
                    break;
                case EventKind::TriggerEnter:
                    entry.listener->OnTriggerEnter2D(collision);
                    break;
                case EventKind::TriggerExit:
                    entry.listener->OnTriggerExit2D(collision);
                    break;
            }
        });
    }
}

}  // namespace eng
