#pragma once
#include <string>
#include <utility>

#include "engine/core/Math.h"

namespace carrom {

// One body in one recorded frame.
struct PuckPhysicsData {
    std::string id;  // the body's object name: the piece's name in its arrangement, or "StrikerView"
    float x = 0;
    float y = 0;
    float sqrVelocity = 0;  // squared world units per second

    PuckPhysicsData() = default;
    PuckPhysicsData(std::string id_, float x_, float y_, float sqrVelocity_)
        : id(std::move(id_)), x(x_), y(y_), sqrVelocity(sqrVelocity_) {}
    PuckPhysicsData(std::string id_, eng::Vec2 position, float sqrVelocity_)
        : PuckPhysicsData(std::move(id_), position.x, position.y, sqrVelocity_) {}

    eng::Vec2 Position() const { return {x, y}; }

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("x", x);
        v("y", y);
        v("sqrVelocity", sqrVelocity);
    }
};

}  // namespace carrom
