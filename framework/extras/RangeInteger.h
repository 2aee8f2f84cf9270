#pragma once

namespace carrom {

// An int range set in the editor; nothing keeps `min` at or below `max`.
struct RangeInteger {
    int min = 0;
    int max = 0;

    RangeInteger() = default;
    RangeInteger(int min_, int max_) : min(min_), max(max_) {}

    int Length() const;
    // From the engine's random source: `min` included, `max` excluded.
    int Random() const;
    // Both bounds included.
    int RandomInclusive() const;
    int Clamp(int value) const;
    bool IsInRange(int value) const { return min <= value && value <= max; }

    template <class V>
    void Fields(V& v) {
        v("min", min);
        v("max", max);
    }
};

}  // namespace carrom
