/*
 * Exercises the collection, range and dictionary helpers: what they return for ordinary input, for
 * empty input and at their limits. Tests of random helpers run under an engine with a fixed seed,
 * so their statistical checks give the same result on each run. Empty collections mostly yield a
 * default value, while bad indexes, missing keys and duplicate keys throw. The dictionary tests
 * also follow the saved key and value lists, which are separate from the live entries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/json/PlainJson.h"
#include "framework/extras/DictionaryExtension.h"
#include "framework/extras/EnumerableExtensions.h"
#include "framework/extras/ListExtension.h"
#include "framework/extras/ObjectExtensions.h"
#include "framework/extras/RandomQueue.h"
#include "framework/extras/RangeFloat.h"
#include "framework/extras/RangeInteger.h"
#include "framework/extras/RingQueue.h"
#include "framework/extras/SerializableDictionary.h"

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// Options that pin the random sequence: two engines made with the same seed draw the same numbers,
// which the replay checks rely on.
eng::EngineOptions Seeded(uint64_t seed) {
    eng::EngineOptions options;
    options.seed = seed;
    options.hasSeed = true;
    return options;
}

class CollectionsTest : public ::testing::Test {
protected:
    eng::Engine engine{Seeded(1234)};
};

TEST_F(CollectionsTest, ShuffleKeepsSmallListsAndSwapsTwoHalfTheTime) {
    std::vector<int> one{42};
    carrom::ListExtension::Shuffle(one);
    EXPECT_THAT(one, ElementsAre(42));
    std::vector<int> none;
    carrom::ListExtension::Shuffle(none);
    EXPECT_TRUE(none.empty());

    int swapped = 0;
    constexpr int Runs = 4000;
    for (int i = 0; i < Runs; ++i) {
        std::vector<int> two{1, 2};
        carrom::ListExtension::Shuffle(two);
        if (two[0] == 2) ++swapped;
    }
    // For a fair swap over 4000 runs the share has a standard deviation of about 0.008, so 0.04
    // allows five of them.
    EXPECT_NEAR(swapped / double(Runs), 0.5, 0.04);
}

TEST(ListExtensionRandom, ShufflesNeverMoveTheEngineSequence) {
    auto draws = [](bool shuffleBetween) {
        // Each call makes its own engine from the same seed. The two results could differ only if
        // a shuffle took numbers from the sequence that Random::Current() draws from.
        eng::Engine engine(Seeded(99));
        std::vector<int> result;
        for (int i = 0; i < 20; ++i) {
            result.push_back(eng::Random::Current().Range(0, 1000));
            if (shuffleBetween) {
                std::vector<int> list{1, 2, 3, 4, 5};
                carrom::ListExtension::Shuffle(list);
            }
        }
        return result;
    };
    EXPECT_EQ(draws(false), draws(true));

    // A seeded run replays its shuffles too.
    auto shuffled = [] {
        eng::Engine engine(Seeded(5));
        std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
        carrom::ListExtension::Shuffle(list);
        return list;
    };
    EXPECT_EQ(shuffled(), shuffled());
}

TEST_F(CollectionsTest, RandomQueueGivesEachElementOncePerPass) {
    carrom::RandomQueue<std::string> queue({"P", "Q", "R"});
    for (int pass = 0; pass < 3; ++pass) {
        // Three draws are one full pass. The order within a pass is random, so only the contents
        // are compared.
        std::vector<std::string> got{queue.Dequeue(), queue.Dequeue(), queue.Dequeue()};
        EXPECT_THAT(got, UnorderedElementsAre("P", "Q", "R")) << "pass " << pass;
    }
    carrom::RandomQueue<std::string> empty({});
    // An empty queue gives a default-constructed element, here an empty string, and does so
    // repeatedly.
    EXPECT_EQ(empty.Dequeue(), "");
    EXPECT_EQ(empty.Dequeue(), "");
}

TEST_F(CollectionsTest, RingQueueGoesRoundAndFollowsItsIndex) {
    carrom::RingQueue<char> ring({'P', 'Q'});
    std::string got;
    // Five draws from two elements go round two and a half times. Drawing removes nothing, so the
    // count stays 2.
    for (int i = 0; i < 5; ++i) got += ring.Dequeue();
    EXPECT_EQ(got, "PQPQP");
    EXPECT_EQ(ring.Count(), 2);

    ring.SetIndex(1);
    EXPECT_EQ(ring.Dequeue(), 'Q');
    // Drawing at the last position, 1, wraps the index back to 0.
    EXPECT_EQ(ring.Index(), 0);
    // An index past the end is accepted here; the failure comes only with the next draw.
    ring.SetIndex(2);
    EXPECT_THROW(ring.Dequeue(), std::out_of_range);
    EXPECT_EQ(carrom::RingQueue<int>({}).Dequeue(), 0);
}

TEST_F(CollectionsTest, PicksAndRemovals) {
    std::vector<std::string> empty;
    EXPECT_EQ(carrom::ListExtension::GetRandom(empty), "");
    EXPECT_EQ(carrom::ListExtension::RemoveRandom(empty), "");

    std::vector<int> list{1, 2, 3};
    std::set<int> picked;
    for (int i = 0; i < 100; ++i) picked.insert(carrom::ListExtension::GetRandom(list));
    // The chance that 100 even draws miss a given one of three values is (2/3)^100, practically
    // nil.
    EXPECT_EQ(picked, (std::set<int>{1, 2, 3}));
    int array[] = {7, 8};
    int fromArray = carrom::ListExtension::GetRandom(std::span<const int>(array));
    EXPECT_TRUE(fromArray == 7 || fromArray == 8);

    int removed = carrom::ListExtension::RemoveRandom(list);
    EXPECT_EQ(list.size(), 2u);
    // Works as a check because the values are distinct: once removed, the value cannot occur
    // again.
    EXPECT_EQ(std::count(list.begin(), list.end(), removed), 0);

    std::vector<std::string> pieces{"P", "Q", "P", "R"};
    carrom::ListExtension::RemoveList(pieces, std::vector<std::string>{"P", "P", "S"});
    // The two "P" entries take out both pieces, "S" matches nothing and is passed over, and the
    // rest keep their order.
    EXPECT_THAT(pieces, ElementsAre("Q", "R"));
}

// Of equal distances the first wins, as with b and c at 2. NaN, infinity and even the largest
// float never win, so a list with nothing else gives a default element, just as an empty one does.
// A NaN in front does not keep a later finite distance from being chosen.
TEST_F(CollectionsTest, NearestTakesTheFirstOfTheClosestFiniteDistances) {
    using Spot = std::pair<std::string, float>;
    auto distance = [](const Spot& s) { return s.second; };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float largest = std::numeric_limits<float>::max();
    struct Case {
        std::vector<Spot> spots;
        std::string nearest;
    } cases[] = {
        {{{"a", 5}, {"b", 2}, {"c", 2}}, "b"},
        {{}, ""},
        {{{"a", nan}, {"b", inf}, {"c", largest}}, ""},
        {{{"a", nan}, {"b", 9}}, "b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(carrom::ListExtension::Nearest(c.spots, distance).first, c.nearest) << c.spots.size();
}

TEST_F(CollectionsTest, IntegerRangeExcludesItsTopUnlessInclusive) {
    carrom::RangeInteger range(1, 3);
    std::set<int> random;
    std::set<int> inclusive;
    for (int i = 0; i < 300; ++i) {
        random.insert(range.Random());
        inclusive.insert(range.RandomInclusive());
    }
    // 300 draws make a missing value practically impossible, so the sets show both ends: 3 comes
    // up only in the inclusive draw.
    EXPECT_EQ(random, (std::set<int>{1, 2}));
    EXPECT_EQ(inclusive, (std::set<int>{1, 2, 3}));

    EXPECT_EQ(range.Length(), 2);
    // Reversed bounds still give a positive length, 4 for 5 and 1.
    EXPECT_EQ(carrom::RangeInteger(5, 1).Length(), 4);
    EXPECT_EQ(range.Clamp(0), 1);
    EXPECT_EQ(range.Clamp(9), 3);
    EXPECT_EQ(range.Clamp(2), 2);
    // The top counts as inside here, although Random() leaves it out.
    EXPECT_TRUE(range.IsInRange(3));
    EXPECT_FALSE(range.IsInRange(4));
}

TEST_F(CollectionsTest, FloatRangeArithmetic) {
    carrom::RangeFloat range(2, 4);
    // The factor is held to 0..1, so 1.5 gives the top and -1 the bottom; 0.5 gives 2 + 0.5 * 2 =
    // 3.
    EXPECT_FLOAT_EQ(range.Lerp(1.5f), 4);
    EXPECT_FLOAT_EQ(range.Lerp(-1), 2);
    EXPECT_FLOAT_EQ(range.Lerp(0.5f), 3);
    // 3 lies halfway between 2 and 4, so it maps to the middle of 0..10, which is 5. RemapOne does
    // the same onto 0..1.
    EXPECT_FLOAT_EQ(range.Remap(0, 10, 3), 5);
    EXPECT_FLOAT_EQ(range.RemapOne(3), 0.5f);
    EXPECT_FLOAT_EQ(range.Clamp(5), 4);
    EXPECT_FLOAT_EQ(range.Clamp(1), 2);
    EXPECT_TRUE(range.IsInRange(4));
    EXPECT_FLOAT_EQ(range.Length(), 2);
    EXPECT_FLOAT_EQ(carrom::RangeFloat(3, 3).Lerp(0.7f), 3);
    // A range without width has no position to compute; the result is 0 and not a division by
    // zero.
    EXPECT_FLOAT_EQ(carrom::RangeFloat(3, 3).RemapOne(4), 0);

    bool sawLow = false;
    for (int i = 0; i < 500; ++i) {
        float v = carrom::RangeFloat(0, 1).Random();
        ASSERT_TRUE(v >= 0 && v <= 1) << v;
        sawLow |= v < 0.1f;
    }
    // Shows that the draws reach the low end: 500 even draws all at 0.1 or above would have a
    // chance of 0.9^500.
    EXPECT_TRUE(sawLow);
}

TEST(SerializableDictionary, AddRemoveAndTheSavedLists) {
    carrom::SerializableDictionary<std::string, int> prizes;
    prizes.Add("bronze", 100);
    prizes.Add("silver", 200);
    EXPECT_THROW(prizes.Add("bronze", 1), std::invalid_argument);
    EXPECT_EQ(prizes.At("bronze"), 100);
    EXPECT_THROW(prizes.At("gold"), std::out_of_range);
    prizes.Set("gold", 300);
    EXPECT_EQ(prizes.Count(), 3u);
    // Add also wrote to the key list, but Set did not, so "gold" is in the dictionary and not yet
    // here.
    EXPECT_THAT(prizes.keys, ElementsAre("bronze", "silver"));  // a side copy until the next save

    EXPECT_TRUE(prizes.Remove("bronze"));
    EXPECT_FALSE(prizes.Remove("bronze"));
    // Removing a pair needs the value to match as well; "silver" holds 200, so 1 removes nothing.
    EXPECT_FALSE(prizes.Remove(std::pair<std::string, int>("silver", 1)));
    EXPECT_TRUE(prizes.Contains(std::pair<std::string, int>("silver", 200)));
    int value = 0;
    EXPECT_TRUE(prizes.TryGetValue("gold", value));
    EXPECT_EQ(value, 300);

    // Saving rebuilds the lists from the live entries: "bronze" is gone and "gold" is in, which
    // makes the two entries loaded below.
    auto text = eng::PlainJson::ToJson(prizes);
    carrom::SerializableDictionary<std::string, int> loaded;
    eng::PlainJson::FromJsonOverwrite(loaded, text);
    EXPECT_EQ(loaded.Count(), 2u);
    EXPECT_EQ(loaded.At("silver"), 200);
    EXPECT_EQ(loaded.At("gold"), 300);
}

TEST(SerializableDictionary, SavedListsWithADuplicateKeepTheFirstPairAndFail) {
    carrom::SerializableDictionary<std::string, int> dictionary;
    dictionary.keys = {"a", "b", "a"};
    dictionary.values = {1, 2, 3};
    // Pairs are added in list order: a = 1 and b = 2 go in, then the second "a" throws. What was
    // added before the failure stays.
    EXPECT_THROW(dictionary.OnAfterDeserialize(), std::invalid_argument);
    EXPECT_EQ(dictionary.Count(), 2u);
    EXPECT_EQ(dictionary.At("a"), 1);

    dictionary.keys = {"x", "y"};
    dictionary.values = {1};
    // "y" has no value at index 1, so loading stops there with "x" already in place.
    EXPECT_THROW(dictionary.OnAfterDeserialize(), std::out_of_range);
    EXPECT_EQ(dictionary.At("x"), 1);
}

TEST(DictionaryExtension, AddAndLookUp) {
    std::unordered_map<std::string, int> counts;
    carrom::DictionaryExtension::AddIfNot(counts, "pots", 1);
    carrom::DictionaryExtension::AddIfNot(counts, "pots", 5);
    EXPECT_EQ(counts.at("pots"), 1);

    EXPECT_EQ(carrom::DictionaryExtension::GetOrDefault(counts, "fouls"), 0);
    EXPECT_EQ(carrom::DictionaryExtension::GetOrDefault(counts, "fouls", -1), -1);
    // The lookups with a default left the map unchanged, unlike GetOrAdd below.
    EXPECT_FALSE(counts.contains("fouls"));

    // Returns a reference to the stored value: "wins" is inserted as 0 and then raised to 2 in
    // place.
    carrom::DictionaryExtension::GetOrAdd(counts, "wins") += 2;
    EXPECT_EQ(counts.at("wins"), 2);
    EXPECT_EQ(carrom::DictionaryExtension::GetOrAdd(counts, "streak", [] { return 7; }), 7);
    // The key exists by now, so the stored 7 is returned and the factory's 9 is not used.
    EXPECT_EQ(carrom::DictionaryExtension::GetOrAdd(counts, "streak", [] { return 9; }), 7);
    // The last argument is handed to the factory, which makes 2 * 21 = 42.
    EXPECT_EQ(carrom::DictionaryExtension::GetOrAdd(
                  counts, "double", [](int x) { return 2 * x; }, 21),
              42);
}

TEST(ObjectAndEnumerableExtensions, SetsAndPositions) {
    EXPECT_TRUE(carrom::ObjectExtensions::IsInSet(2, {1, 2, 3}));
    EXPECT_FALSE(carrom::ObjectExtensions::IsInSet(std::string("Queen"), std::vector<std::string>{"White", "Black"}));

    std::vector<std::string> seen;
    // A callback with two parameters also gets the zero-based position; the one-parameter form
    // below gets the element alone.
    carrom::EnumerableExtensions::ForEach(std::vector<std::string>{"a", "b"}, [&](const std::string& s, size_t i) {
        seen.push_back(s + std::to_string(i));
    });
    carrom::EnumerableExtensions::ForEach(std::vector<std::string>{"c"},
                                          [&](const std::string& s) { seen.push_back(s); });
    EXPECT_THAT(seen, ElementsAre("a0", "b1", "c"));
}

}  // namespace
