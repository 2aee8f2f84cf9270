#pragma once
#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace carrom {

class ObjectExtensions {
public:
    // Whether `set` holds an element equal to `obj`.
    template <class T, class Set>
    static bool IsInSet(const T& obj, const Set& set) {
        return std::find(std::begin(set), std::end(set), obj) != std::end(set);
    }
    template <class T>
    static bool IsInSet(const T& obj, std::initializer_list<T> set) {
        return std::find(set.begin(), set.end(), obj) != set.end();
    }
};

}  // namespace carrom
