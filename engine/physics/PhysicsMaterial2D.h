#pragma once
#include <vector>

namespace eng {

class Collider2D;

// Surface properties shared by colliders (hold it in a shared_ptr). Changing a value updates every
// collider that uses the material at once, including contacts that already exist.
//
// Restitution only acts on approach speeds above the restitution threshold: slower impacts do not
// bounce at all, whatever the bounciness. In the packaged physics engine this is a per-surface value
// (the old global velocity threshold), 1 world unit per second by default, and two surfaces in contact
// use the smaller threshold and the larger bounciness. Slow pieces often come in below 1 unit/s, so
// tune wall bounciness with that in mind.
class PhysicsMaterial2D {
public:
    static constexpr float DefaultFriction = 0.4f;
    static constexpr float DefaultBounciness = 0.0f;
    static constexpr float DefaultRestitutionThreshold = 1.0f;

    explicit PhysicsMaterial2D(float friction = DefaultFriction, float bounciness = DefaultBounciness);
    ~PhysicsMaterial2D();
    PhysicsMaterial2D(const PhysicsMaterial2D&) = delete;
    PhysicsMaterial2D& operator=(const PhysicsMaterial2D&) = delete;

    float Friction() const { return _friction; }
    void SetFriction(float friction);  // clamped to 0 or more
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);  // clamped to 0..1
    float RestitutionThreshold() const { return _restitutionThreshold; }
    void SetRestitutionThreshold(float speed);  // clamped to 0 or more

private:
    friend class Collider2D;

    void Changed();

    float _friction;
    float _bounciness;
    float _restitutionThreshold = DefaultRestitutionThreshold;
    std::vector<Collider2D*> _users;  // colliders whose fixtures carry these values now
};

}  // namespace eng
