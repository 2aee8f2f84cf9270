#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : _radius(radius) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius);  // a positive finite radius; otherwise the collider has no shape

protected:
    void CreateFixtures(b2Body& body, b2FixtureDef& prototype) override;

private:
    float _radius = 0.5f;
};

}  // namespace eng
