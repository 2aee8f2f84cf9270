#pragma once
#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Math.h"

// Conversions between the engine's vectors and the physics engine's, for the physics sources only.
namespace eng::physics_detail {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace eng::physics_detail
