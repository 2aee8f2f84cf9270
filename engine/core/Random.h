#pragma once
#include <cstdint>

#include "engine/core/RandomGenerator.h"

namespace eng {

class Engine;

// The engine's random source, one per engine: seeded from EngineOptions::seed when one is given
// (a run can be replayed), otherwise from the platform's entropy. Shuffles keep a generator of their own.
class Random {
public:
    explicit Random(Engine& engine);

    static Random& Current();  // the current engine's

    int Range(int min, int max) { return _generator.Range(min, max); }
    float Range(float min, float max) { return _generator.Range(min, max); }
    float Value() { return _generator.Value(); }
    void Seed(uint64_t seed) { _generator.Seed(seed); }
    RandomGenerator& Generator() { return _generator; }

private:
    RandomGenerator _generator;
};

}  // namespace eng
