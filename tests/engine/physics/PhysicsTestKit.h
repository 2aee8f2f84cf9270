/*
 * Builds small physics scenes for the tests and records what their objects hear. A test creates an
 * engine, then makes objects with the builders, steps the world and reads the journal attached to
 * each object. The journal receives the contact callbacks and copies their data at that moment, so
 * a test can examine them after the objects have moved or gone. The builders take no engine or
 * world, so an engine has to exist before they are called.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/ICollisionListener2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

// Writes down every contact its object hears, with what the world looked like at that moment.
class Journal : public eng::Component, public eng::ICollisionListener2D {
public:
    // Names and tags are copied as strings and the body is reduced to a flag, so an entry stays
    // readable after the other object is destroyed.
    struct Entry {
        std::string kind;
        std::string other;  // the other object's name, "<gone>" when it no longer exists
        std::string otherTag;
        bool hasOtherBody = false;
        eng::Vec2 velocity;
        eng::Vec2 otherVelocity;
        eng::Vec2 normal;
        bool worldLocked = false;      // the physics engine was inside its step
        bool transformInStep = false;  // the object's transform already showed the step's result
    };

    std::vector<Entry> entries;
    std::function<void(const eng::Collision2D&)> onBegin;  // extra work done inside a collision begin

    int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& e : entries) n += e.kind == kind;
        return n;
    }
    // The pointer leads into `entries`, so the next recorded contact may invalidate it. Null means
    // that no such entry exists.
    const Entry* First(const std::string& kind) const {
        for (const auto& e : entries)
            if (e.kind == kind) return &e;
        return nullptr;
    }

    void OnCollisionBegin2D(const eng::Collision2D& c) override {
        // Recorded before the extra work runs, so the entry shows the state from before that work
        // changes or destroys anything.
        Add("begin", c);
        if (onBegin) onBegin(c);
    }
    void OnCollisionEnd2D(const eng::Collision2D& c) override { Add("end", c); }
    void OnTriggerEnter2D(const eng::Collision2D& c) override { Add("enter", c); }
    void OnTriggerExit2D(const eng::Collision2D& c) override { Add("exit", c); }

private:
    void Add(const char* kind, const eng::Collision2D& c) {
        Entry e;
        e.kind = kind;
        e.other = c.other ? c.other->Name() : "<gone>";
        e.otherTag = c.otherTag;
        e.hasOtherBody = static_cast<bool>(c.otherBody);
        e.velocity = c.velocity;
        e.otherVelocity = c.otherVelocity;
        e.normal = c.normal;
        auto& world = eng::PhysicsWorld2D::Current();
        e.worldLocked = world.Native().IsLocked();
        // The comparison is exact: the transform must hold the body's own position, not one close
        // to it. An object without a body has nothing to compare and counts as up to date.
        if (auto* body = GetObject().GetComponent<eng::Rigidbody2D>())
            e.transformInStep = GetTransform().Position().XY() == body->Position();
        else
            e.transformInStep = true;
        entries.push_back(e);
    }
};

inline eng::SceneObject& Ball(const std::string& name, eng::Vec2 at, eng::Vec2 velocity = {}, float radius = 0.3f) {
    auto& object = eng::SceneObject::Create(name);
    object.SetTag("Puck");
    // Placed before the body and the collider are added, so both join an object that already
    // stands at `at`.
    object.GetTransform().SetPosition(at);
    auto& body = object.AddComponent<eng::Rigidbody2D>();
    object.AddComponent<eng::CircleCollider2D>(radius);
    object.AddComponent<Journal>();
    body.SetVelocity(velocity);
    return object;
}

// A static two-sided segment from `a` to `b`.
inline eng::SceneObject& Wall(const std::string& name, eng::Vec2 a, eng::Vec2 b,
                              std::shared_ptr<eng::PhysicsMaterial2D> material = nullptr) {
    // The object stays at the origin, so `a` and `b` are world positions until it or a parent is
    // moved.
    auto& object = eng::SceneObject::Create(name);
    object.SetTag("Wall");
    auto& edge = object.AddComponent<eng::EdgeCollider2D>(std::vector<eng::Vec2>{a, b});
    edge.SetMaterial(std::move(material));
    object.AddComponent<Journal>();
    return object;
}

// A trigger circle without a Rigidbody2D, so BodyOf must not be used on it.
inline eng::SceneObject& Pocket(const std::string& name, eng::Vec2 at, float radius = 0.45f) {
    auto& object = eng::SceneObject::Create(name);
    object.SetTag("Pocket");
    object.GetTransform().SetPosition(at);
    auto& circle = object.AddComponent<eng::CircleCollider2D>(radius);
    circle.SetTrigger(true);
    object.AddComponent<Journal>();
    return object;
}

// The result is not checked for null, so the object must come from one of the builders above.
// BodyOf further needs one made by Ball, the only builder that adds a body.
inline Journal& JournalOf(eng::SceneObject& object) {
    return *object.GetComponent<Journal>();
}
inline eng::Rigidbody2D& BodyOf(eng::SceneObject& object) {
    return *object.GetComponent<eng::Rigidbody2D>();
}

inline void Steps(eng::PhysicsWorld2D& world, int count) {
    for (int i = 0; i < count; ++i) world.Simulate();
}

// Steps until `done` holds, at most `maxSteps`; gives the number of steps taken, or -1.
inline int StepsUntil(eng::PhysicsWorld2D& world, const std::function<bool()>& done, int maxSteps = 200) {
    // The step comes before the check, so a condition that already holds still costs one step and
    // gives 1. A result above 0 therefore always means success.
    for (int i = 1; i <= maxSteps; ++i) {
        world.Simulate();
        if (done()) return i;
    }
    return -1;
}

}  // namespace physics_test
