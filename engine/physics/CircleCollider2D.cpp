/*
 * Puts one circle fixture, centred at the collider's offset, on the body the base class hands
 * over, and has it rebuilt when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/physics/Box2DConvert.h"

namespace eng {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == _radius) return;
    _radius = radius;
    Rebuild();
}

void CircleCollider2D::CreateFixtures(b2Body& body, b2FixtureDef& prototype) {
    // Written as a negation so that NaN, which fails the comparison, is refused too.
    if (!(_radius > 0) || !std::isfinite(_radius)) {
        EngineLog::Warning("CircleCollider2D radius must be positive, got " + std::to_string(_radius));
        return;
    }
    b2CircleShape circle;
    circle.m_radius = _radius;
    circle.m_p = physics_detail::ToB2(Offset());
    prototype.shape = &circle;
    AddFixture(body, prototype);
}

}  // namespace eng
