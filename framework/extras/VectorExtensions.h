#pragma once
#include "engine/core/Math.h"

namespace carrom {

// 2D vector helpers. Two angle conventions stand side by side: the direction functions (RadiansToVector2,
// DegreesToVector2, RotatedBy..., RotateByDirectionVector) measure clockwise from the positive y axis, so
// angle 0 is (0, 1) and a quarter turn is (1, 0); ToRadians and ToDegrees measure counter-clockwise from
// the positive x axis, from -pi to pi.
class VectorExtensions {
public:
    static constexpr float DegreesToRadians = 0.017453292f;
    static constexpr float RadiansToDegrees = 57.29578f;

    // A copy with each component replaced unless its argument is NaN (infinities do replace).
    static eng::Vec3 With(eng::Vec3 v, float x, float y, float z);
    static eng::Vec2 With(eng::Vec2 v, float x, float y);

    static eng::Vec2 RotateByDirectionVector(eng::Vec2 v, eng::Vec2 normalizedDirection);
    static eng::Vec2 PerpendicularVector(eng::Vec2 v) { return {v.y, -v.x}; }
    static eng::Vec2 RadiansToVector2(float radians);
    static eng::Vec2 DegreesToVector2(float degrees) { return RadiansToVector2(degrees * DegreesToRadians); }
    static eng::Vec2 RotatedByRadians(eng::Vec2 v, float radians);
    static eng::Vec2 RotatedByDegrees(eng::Vec2 v, float degrees) {
        return RotatedByRadians(v, degrees * DegreesToRadians);
    }
    static float ToRadians(eng::Vec2 v);
    static float ToDegrees(eng::Vec2 v) { return ToRadians(v) * RadiansToDegrees; }
    static eng::Vec2 AbsoluteValue(eng::Vec2 v);
    static eng::Vec2 ToVector2(eng::Vec3 v) { return {v.x, v.y}; }
};

}  // namespace carrom
