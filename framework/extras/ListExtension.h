#pragma once
#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"

namespace carrom {

// Random picks, shuffles and a few list helpers. Picks draw from the engine's random source; shuffles
// draw from a generator of their own, so that shuffling never changes the engine's sequence of picks
// and ranges (a seeded run replays both).
class ListExtension {
public:
    // The shuffles' generator, one per engine: seeded from the engine's seed when the run has one (a
    // different stream from the engine's own), else from the platform's entropy.
    static eng::RandomGenerator& Random();

    // An element at an engine-random index; the empty value for an empty list.
    template <class T>
    static T GetRandom(const std::vector<T>& list) {
        return GetRandom(std::span<const T>(list));
    }
    template <class T>
    static T GetRandom(std::span<const T> array) {
        if (array.empty()) return T{};
        return array[Index(array.size())];
    }

    // Removes the element at an engine-random index and returns it; the empty value, and nothing
    // removed, for an empty list.
    template <class T>
    static T RemoveRandom(std::vector<T>& list) {
        if (list.empty()) return T{};
        size_t index = Index(list.size());
        T element = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return element;
    }

    // The element with the smallest distance; the first of equally near ones. An element whose distance
    // is not a number, infinite or the largest float is never chosen; no elements give the empty value.
    template <class Range, class DistanceGetter>
    static auto Nearest(const Range& list, DistanceGetter distanceGetter) {
        using T = std::decay_t<decltype(*std::begin(list))>;
        T best{};
        float bestDistance = std::numeric_limits<float>::max();
        for (const auto& element : list) {
            float distance = static_cast<float>(distanceGetter(element));
            if (distance < bestDistance) {
                best = element;
                bestDistance = distance;
            }
        }
        return best;
    }

    // For each of `elements` in order, removes the first equal element of `list`, if any.
    template <class T, class Elements>
    static void RemoveList(std::vector<T>& list, const Elements& elements) {
        for (const auto& element : elements) {
            auto it = std::find(list.begin(), list.end(), element);
            if (it != list.end()) list.erase(it);
        }
    }

    // Fisher-Yates from the back with the shuffles' generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        auto& generator = Random();
        for (size_t i = list.size(); i-- > 1;) {
            size_t j = generator.Below(static_cast<uint32_t>(i + 1));
            std::swap(list[i], list[j]);
        }
    }

private:
    static size_t Index(size_t count) {
        return static_cast<size_t>(eng::Random::Current().Range(0, static_cast<int>(count)));
    }
};

}  // namespace carrom
