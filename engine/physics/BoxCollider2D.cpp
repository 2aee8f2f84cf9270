#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/Box2DConvert.h"

namespace eng {

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == _size) return;
    _size = size;
    Rebuild();
}

void BoxCollider2D::CreateFixtures(b2Body& body, b2FixtureDef& prototype) {
    // The physics engine cannot make a box thinner than its contact tolerance.
    if (!physics_detail::IsFinite(_size) || _size.x <= b2_linearSlop || _size.y <= b2_linearSlop) {
        EngineLog::Warning("BoxCollider2D size must be positive");
        return;
    }
    b2PolygonShape box;
    box.SetAsBox(_size.x / 2, _size.y / 2, physics_detail::ToB2(Offset()), 0);
    prototype.shape = &box;
    AddFixture(body, prototype);
}

}  // namespace eng
