#pragma once

namespace eng {

// Four floats: shader-style vector properties and sprite edges (x left, y bottom, z right, w top).
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vec4&) const = default;
};

}  // namespace eng
