/*
 * Checks the bounds, evenness and repeatability of random draws. RandomGenerator is tested
 * directly with fixed seeds, so its results are the same on each run, while Random is reached
 * through a living engine whose options decide the seed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"

namespace {

TEST(RandomGenerator, IntegerRangeExcludesTheMaximum) {
    eng::RandomGenerator random(7);
    struct Case {
        int min, max;
        std::set<int> expected;
    } cases[] = {
        {1, 3, {1, 2}},       {0, 1, {0}},       {5, 5, {5}},  // equal bounds give the bound
        {-2, 1, {-2, -1, 0}}, {3, 0, {3, 2, 1}},               // mirrored: min included, max excluded
    };
    for (const auto& c : cases) {
        std::set<int> seen;
        // With at most three possible values, 400 draws make a missed one practically impossible,
        // so the sets can be compared exactly.
        for (int i = 0; i < 400; ++i) seen.insert(random.Range(c.min, c.max));
        EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
    }
    // The width of this range, 2^32 - 1, does not fit an int, so a plain subtraction would
    // overflow.
    int extreme = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(extreme, INT_MAX);
}

TEST(RandomGenerator, FloatRangeIncludesBothBounds) {
    eng::RandomGenerator random(11);
    for (int i = 0; i < 2000; ++i) {
        float v = random.Range(0.25f, 0.75f);
        ASSERT_GE(v, 0.25f);
        ASSERT_LE(v, 0.75f);
        float reversed = random.Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);

    EXPECT_EQ(eng::RandomGenerator::UnitFromBits(0), 0.0f);
    EXPECT_EQ(eng::RandomGenerator::UnitFromBits(0xFFFFFFFFu), 1.0f);
    // The low eight bits make no difference here: 0xFFFFFF00 already gives 1, while one less,
    // 0xFFFFFEFF, falls short of it.
    EXPECT_EQ(eng::RandomGenerator::UnitFromBits(0xFFFFFF00u), 1.0f);
    EXPECT_LT(eng::RandomGenerator::UnitFromBits(0xFFFFFEFFu), 1.0f);
}

TEST(RandomGenerator, DrawsAreEvenAcrossTheRange) {
    eng::RandomGenerator random(3);
    std::map<int, int> counts;
    for (int i = 0; i < 60'000; ++i) ++counts[random.Range(0, 6)];
    // 60,000 / 6 = 10,000 per face with a standard deviation near 91, so 500 leaves more than five
    // deviations.
    for (auto [face, count] : counts) EXPECT_NEAR(count, 10'000, 500) << face;
}

TEST(Random, SeededEnginesRepeatTheirDraws) {
    auto draws = [](bool hasSeed, uint64_t seed = 0) {
        eng::EngineOptions options;
        options.hasSeed = hasSeed;
        options.seed = seed;
        // Each call builds and destroys its own engine, so no generator state carries over between
        // runs.
        eng::Engine engine(options);
        std::vector<int> values;
        for (int i = 0; i < 20; ++i) values.push_back(eng::Random::Current().Range(0, 1000));
        // Scaled up so that the fraction survives the cast and the float draw is compared too.
        values.push_back(static_cast<int>(eng::Random::Current().Value() * 1e6f));
        return values;
    };
    auto a = draws(true, 42);
    EXPECT_EQ(a, draws(true, 42));
    EXPECT_NE(a, draws(true, 43));
    EXPECT_NE(draws(false), draws(false)) << "unseeded engines draw from entropy";
}

}  // namespace
