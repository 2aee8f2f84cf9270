#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/QueryFilter2D.h"

class b2World;
class b2Contact;
class b2Fixture;

namespace eng {

class Engine;
class Component;
class Collider2D;
class Rigidbody2D;
class ICollisionListener2D;

// The 2D physics of one engine (`engine.Service<PhysicsWorld2D>()`): zero gravity, no sleeping, and
// stepped by script only. Nothing in the frame loop advances it: bodies stay at rest between shots, and
// placeholders that overlap pieces during a free-spot search must not be pushed apart.
//
// One `Simulate` call is one step:
//   1. objects whose transform was moved by code carry their bodies along, and positional moves
//      (`Rigidbody2D::MovePosition`) are applied;
//   2. the physics engine steps; contacts that begin or end are only queued;
//   3. dynamic and kinematic bodies write their positions back to their objects' transforms: at once
//      when objects hang below a body, else when any transform is next read or changed (reading the
//      bodies themselves does not wait for it), so a shot of a hundred steps writes each place once;
//   4. the queued contact and trigger events go to the listeners of both objects.
// Listeners may create, destroy, move, enable or re-layer bodies freely: the physics engine is not
// stepping then. Contacts that such changes end are queued and delivered after the next step.
class PhysicsWorld2D {
public:
    static constexpr int LayerCount = 32;
    static constexpr int DefaultVelocityIterations = 8;
    static constexpr int DefaultPositionIterations = 3;

    explicit PhysicsWorld2D(Engine& engine);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The world of the current engine.
    static PhysicsWorld2D& Current();

    // One step of `dt` seconds, then the step's events. Refused (false, logged) for a step that is not
    // a positive finite time, or when called from a contact listener during a step's delivery.
    bool Simulate(float dt);
    // One step of the engine's fixed time step (0.02 s unless the game changes it).
    bool Simulate();
    float FixedDeltaTime() const;
    bool IsSimulating() const { return _simulating; }
    // Goes up whenever a body or shape is made, moved by hand, enabled, disabled, removed, refiltered
    // or given another type or mass. While it stays the same, every body's physics engine body taken
    // meanwhile is still that body's, and still lives.
    uint64_t ShapeChanges() const { return _shapeChanges; }

    int VelocityIterations() const { return _velocityIterations; }
    void SetVelocityIterations(int iterations);
    int PositionIterations() const { return _positionIterations; }
    void SetPositionIterations(int iterations);
    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    // The layer collision matrix (symmetric; every pair collides until told otherwise). A collider's
    // category is 1 << its object's layer and its mask is that layer's row.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;
    uint32_t CollisionMask(int layer) const;
    static bool IsValidLayer(int layer) { return layer >= 0 && layer < LayerCount; }

    // Colliders overlapping a circle (or containing a point), written to `results`; returns how many
    // were written (at most its size). Bodies teleported or objects moved by code are seen at once.
    int OverlapCircle(Vec2 center, float radius, const QueryFilter2D& filter, std::span<Collider2D*> results);
    int OverlapPoint(Vec2 point, const QueryFilter2D& filter, std::span<Collider2D*> results);

    // Carries bodies (and static colliders) whose object was moved through its transform to the new
    // place. Done by every step and every query; public for code that reads bodies directly.
    void SyncTransforms();

    // Events queued and not yet delivered (ended contacts wait for the next step).
    size_t PendingEventCount() const { return _events.size(); }
    b2World& Native() { return *_world; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class ContactRelay;

    enum class EventKind : uint8_t { CollisionBegin, CollisionEnd, TriggerEnter, TriggerExit };
    struct PendingEvent {
        EventKind kind = EventKind::CollisionBegin;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        std::string tagA;
        std::string tagB;
        Vec2 normal;  // from a towards b
        Vec2 point;
    };

    // While alive, contacts that end are not queued (bodies torn down outside the hooks).
    struct MuteScope {
        explicit MuteScope(PhysicsWorld2D& world) : _world(world) { ++_world._muted; }
        ~MuteScope() { --_world._muted; }
        MuteScope(const MuteScope&) = delete;
        MuteScope& operator=(const MuteScope&) = delete;
        PhysicsWorld2D& _world;
    };

    const std::shared_ptr<Liveness>& Alive() const { return _alive; }
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
    void Queue(b2Contact& contact, bool begin) noexcept;
    void Deliver(const PendingEvent& event, bool toA);
    void DeliverAll();
    static int LayerOf(const Collider2D& collider);
    // The bodies' places written to their objects, now or owed until a transform is next touched.
    void WriteBodyPlaces();
    void OwePlaces();
    static void WriteOwedPlaces();
    // A shape was made, moved, enabled, disabled, removed, refiltered or given another type or mass
    // outside a step: contacts may be new and not yet evaluated, or a body may answer them otherwise.
    void NoteShapesChanged() { ++_shapeChanges; }
    // Dynamic bodies that the coming step would leave exactly as they are, put to sleep for it.
    void RestSettledBodies();
    void WakeRestedBodies();

    Engine& _engine;
    std::shared_ptr<Liveness> _alive = std::make_shared<Liveness>();
    std::unique_ptr<ContactRelay> _relay;
    std::unique_ptr<b2World> _world;
    int _velocityIterations = DefaultVelocityIterations;
    int _positionIterations = DefaultPositionIterations;
    uint32_t _masks[LayerCount];
    bool _simulating = false;
    int _muted = 0;
    uint64_t _syncedStamp = ~uint64_t{0};  // the transforms' change stamp at the last full sync
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;  // colliders that have fixtures now
    std::vector<PendingEvent> _events;
    std::vector<PendingEvent> _delivering;
    uint64_t _shapeChanges = 0;
    uint64_t _shapeChangesAtLastStep = ~uint64_t{0};
    std::vector<b2Body*> _rested;      // put to sleep for the step under way
    std::vector<Rigidbody2D*> _apart;  // the bodies only layers without movers may meet, as of the last change
};

}  // namespace eng
