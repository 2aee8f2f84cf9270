#pragma once
#include <cstdint>

namespace eng {

// A small seedable generator (xoshiro128**) with the engine's two range rules. Its own algorithm and its
// own mapping to ranges, so one seed gives the same draws on every platform and standard library.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed);
    // Seeded from the platform's entropy source.
    static RandomGenerator FromEntropy();

    void Seed(uint64_t seed);
    uint32_t NextUInt32();
    // Uniform over 0 .. bound-1; 0 when bound is 0.
    uint32_t Below(uint32_t bound);

    // From min included to max excluded; equal bounds give the bound itself. With max below min the range
    // is mirrored: min included down to max excluded.
    int Range(int min, int max);
    // From min to max, both included.
    float Range(float min, float max);
    // From 0 to 1, both included.
    float Value();
    // How Value() maps a raw draw: its top 24 bits over 2^24 - 1 steps, so 0 and 1 both come out.
    static float UnitFromBits(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }

private:
    uint32_t _state[4];
};

}  // namespace eng
