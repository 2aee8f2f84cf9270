#include "framework/extras/ListExtension.h"

namespace carrom {
namespace {

// Per engine, so that every run starts its shuffles afresh.
struct ShuffleRandom {
    explicit ShuffleRandom(eng::Engine& engine)
        : generator(engine.Options().hasSeed ? eng::RandomGenerator(engine.Options().seed ^ 0x9E3779B97F4A7C15ull)
                                             : eng::RandomGenerator::FromEntropy()) {}
    eng::RandomGenerator generator;
};

}  // namespace

eng::RandomGenerator& ListExtension::Random() {
    return eng::Engine::Current().Service<ShuffleRandom>().generator;
}

}  // namespace carrom
