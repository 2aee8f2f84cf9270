#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// An axis-aligned box in the object's frame (it turns with the body).
class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size) : _size(size) {}

    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size);  // both sides positive and finite; otherwise the collider has no shape

protected:
    void CreateFixtures(b2Body& body, b2FixtureDef& prototype) override;

private:
    Vec2 _size{1, 1};
};

}  // namespace eng
