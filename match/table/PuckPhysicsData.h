#pragma once
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "match/table/PuckId.h"

namespace carrom {

// One body in one recorded frame.
struct PuckPhysicsData {
    PuckId id;  // the body's object name: the piece's name in its arrangement, or "StrikerView"
    float x = 0;
    float y = 0;
    float sqrVelocity = 0;  // squared world units per second

    PuckPhysicsData() = default;
    PuckPhysicsData(PuckId id_, float x_, float y_, float sqrVelocity_)
        : id(id_), x(x_), y(y_), sqrVelocity(sqrVelocity_) {}
    PuckPhysicsData(PuckId id_, eng::Vec2 position, float sqrVelocity_)
        : PuckPhysicsData(id_, position.x, position.y, sqrVelocity_) {}

    eng::Vec2 Position() const { return {x, y}; }

    template <class V>
    void Fields(V& v) {
        // Written and read as the plain name.
        std::string name = id.str();
        v("id", name);
        id = PuckId(name);
        v("x", x);
        v("y", y);
        v("sqrVelocity", sqrVelocity);
    }
};

}  // namespace carrom
