/*
 * Pure vector arithmetic on copies. The rotations turn clockwise for positive angles, with y
 * pointing up.
 */
#include "framework/extras/VectorExtensions.h"

#include <cmath>

namespace carrom {

eng::Vec3 VectorExtensions::With(eng::Vec3 v, float x, float y, float z) {
    return {std::isnan(x) ? v.x : x, std::isnan(y) ? v.y : y, std::isnan(z) ? v.z : z};
}

eng::Vec2 VectorExtensions::With(eng::Vec2 v, float x, float y) {
    return {std::isnan(x) ? v.x : x, std::isnan(y) ? v.y : y};
}

// The direction (0, 1) leaves v as it is, and (1, 0) turns (0, 1) into (1, 0). A direction that is
// not of unit length also scales the result by its length.
eng::Vec2 VectorExtensions::RotateByDirectionVector(eng::Vec2 v, eng::Vec2 d) {
    return {v.x * d.y + v.y * d.x, v.y * d.y - v.x * d.x};
}

eng::Vec2 VectorExtensions::RadiansToVector2(float radians) {
    return {std::sin(radians), std::cos(radians)};
}

eng::Vec2 VectorExtensions::RotatedByRadians(eng::Vec2 v, float radians) {
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {v.x * c + v.y * s, v.y * c - v.x * s};
}

// Measured counterclockwise from the x axis, whereas RadiansToVector2 measures clockwise from the
// y axis: (0, 1) gives about 1.57 here.
float VectorExtensions::ToRadians(eng::Vec2 v) {
    return std::atan2(v.y, v.x);
}

eng::Vec2 VectorExtensions::AbsoluteValue(eng::Vec2 v) {
    return {std::fabs(v.x), std::fabs(v.y)};
}

}  // namespace carrom
