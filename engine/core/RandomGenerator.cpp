/*
 * Expands a 64-bit seed into 128 bits of state and draws repeatable numbers from it. NextUInt32
 * advances the state; Below, both Range overloads and Value build on it, so they share one
 * sequence and the order of calls matters.
 */
#include "engine/core/RandomGenerator.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace eng {
namespace {

// Advances x in place, so repeated calls yield successive values.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// k must stay within 1 to 31, since a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

RandomGenerator::RandomGenerator(uint64_t seed) {
    Seed(seed);
}

RandomGenerator RandomGenerator::FromEntropy() {
    std::random_device device;
    uint64_t seed = (uint64_t{device()} << 32) ^ device();
    return RandomGenerator(seed);
}

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix64(x);
    // Two successive outputs differ, so the state is never all zero, which would make the
    // generator return zeros forever.
    uint64_t b = SplitMix64(x);
    _state[0] = static_cast<uint32_t>(a);
    _state[1] = static_cast<uint32_t>(a >> 32);
    _state[2] = static_cast<uint32_t>(b);
    _state[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t RandomGenerator::NextUInt32() {
    uint32_t result = Rotl(_state[1] * 5, 7) * 9;
    uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 11);
    return result;
}

uint32_t RandomGenerator::Below(uint32_t bound) {
    if (bound == 0) return 0;
    // Lemire's multiply-and-reject: no modulo bias.
    uint64_t m = uint64_t{NextUInt32()} * bound;
    auto low = static_cast<uint32_t>(m);
    if (low < bound) {
        // This is 2^32 mod bound: for bound 6 it is 4, so low values 0 to 3 are redrawn.
        uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
        while (low < threshold) {
            m = uint64_t{NextUInt32()} * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int RandomGenerator::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) {
        // Subtracting in 64 bits keeps INT_MIN to INT_MAX from overflowing; that span, 4294967295,
        // still fits.
        auto span = static_cast<uint32_t>(int64_t{max} - min);
        return static_cast<int>(int64_t{min} + Below(span));
    }
    // Range(5, 2) has span 3 and gives 5, 4 or 3.
    auto span = static_cast<uint32_t>(int64_t{min} - max);
    return static_cast<int>(int64_t{min} - Below(span));
}

float RandomGenerator::Value() {
    return UnitFromBits(NextUInt32());
}

float RandomGenerator::Range(float min, float max) {
    float value = std::lerp(min, max, Value());  // exact at both ends
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

}  // namespace eng
