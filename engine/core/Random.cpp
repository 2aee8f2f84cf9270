/*
 * Seeds the engine's shared generator from its options; hasSeed decides, so a seed of 0 still
 * replays.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace eng {

Random::Random(Engine& engine)
    : _generator(engine.Options().hasSeed ? RandomGenerator(engine.Options().seed) : RandomGenerator::FromEntropy()) {}

Random& Random::Current() {
    return Engine::Current().Service<Random>();
}

}  // namespace eng
