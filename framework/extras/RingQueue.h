#pragma once
#include <stdexcept>
#include <vector>

namespace carrom {

// A fixed list read from start to end again and again.
template <class T>
class RingQueue {
public:
    explicit RingQueue(std::vector<T> items) : _originList(std::move(items)) {}

    // The element at Index, then Index moves on (back to 0 after the last); the empty value when there
    // are no elements. An Index set outside the list raises std::out_of_range.
    T Dequeue() {
        if (_originList.empty()) return T{};
        if (_index < 0 || _index >= Count()) throw std::out_of_range("the ring queue's index is outside its elements");
        T element = _originList[static_cast<size_t>(_index)];
        if (++_index == Count()) _index = 0;
        return element;
    }

    int Count() const { return static_cast<int>(_originList.size()); }
    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }

private:
    std::vector<T> _originList;
    int _index = 0;
};

}  // namespace carrom
