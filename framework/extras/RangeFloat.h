#pragma once

namespace carrom {

// A float range set in the editor; nothing keeps `min` at or below `max`.
struct RangeFloat {
    float min = 0;
    float max = 0;

    RangeFloat() = default;
    RangeFloat(float min_, float max_) : min(min_), max(max_) {}

    float Length() const;
    // From the engine's random source, both bounds included.
    float Random() const;
    float Clamp(float value) const;
    bool IsInRange(float value) const { return min <= value && value <= max; }
    // min + clamp(t, 0, 1) * (max - min).
    float Lerp(float t) const;
    // `value` placed in this range, mapped onto a..b. An empty range (min == max) places every value at
    // its start, so a span of zero gives a and 0 rather than NaN.
    float Remap(float a, float b, float value) const { return (b - a) * RemapOne(value) + a; }
    float RemapOne(float value) const { return max == min ? 0.0f : (value - min) / (max - min); }

    template <class V>
    void Fields(V& v) {
        v("min", min);
        v("max", max);
    }
};

}  // namespace carrom
