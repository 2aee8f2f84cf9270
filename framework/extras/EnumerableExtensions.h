#pragma once
#include <cstddef>
#include <type_traits>

namespace carrom {

class EnumerableExtensions {
public:
    // Calls `action` for each element in order; with a two-argument action also with its position from 0.
    template <class Range, class Action>
    static void ForEach(Range&& items, Action action) {
        size_t index = 0;
        for (auto&& item : items) {
            if constexpr (std::is_invocable_v<Action&, decltype(item), size_t>)
                action(item, index++);
            else
                action(item);
        }
    }
};

}  // namespace carrom
