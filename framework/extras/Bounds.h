#pragma once
#include "engine/core/Math.h"

namespace carrom {

// An axis-aligned box: its centre and its full size along each axis.
struct Bounds {
    eng::Vec3 center;
    eng::Vec3 size;

    eng::Vec3 Min() const { return center - size / 2; }
    eng::Vec3 Max() const { return center + size / 2; }
    static Bounds FromMinMax(eng::Vec3 min, eng::Vec3 max) { return {(min + max) / 2, max - min}; }
    bool operator==(const Bounds&) const = default;
};

}  // namespace carrom
