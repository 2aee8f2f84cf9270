#pragma once
#include <deque>
#include <vector>

#include "framework/extras/ListExtension.h"

namespace carrom {

// Hands out its elements in passes: each element once per pass, each pass a new shuffle that starts
// from the order of the one before, so the last of one pass may come first in the next.
template <class T>
class RandomQueue {
public:
    explicit RandomQueue(std::vector<T> items) : _originList(std::move(items)) { Shuffle(); }

    // The next element of the current pass; the empty value when there are no elements at all.
    T Dequeue() {
        if (_originList.empty()) return T{};
        if (_queue.empty()) Shuffle();
        T element = std::move(_queue.front());
        _queue.pop_front();
        return element;
    }

private:
    void Shuffle() {
        ListExtension::Shuffle(_originList);
        _queue.assign(_originList.begin(), _originList.end());
    }

    std::vector<T> _originList;
    std::deque<T> _queue;
};

}  // namespace carrom
