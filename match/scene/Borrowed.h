#pragma once
#include <memory>

namespace carrom {

// A scene component handed to a part that takes its collaborators as shared pointers: the pointer does
// not own it, and the scene keeps it as long as the part that holds it.
template <class T>
std::shared_ptr<T> Borrowed(T& component) {
    return std::shared_ptr<T>(std::shared_ptr<T>(), &component);
}

}  // namespace carrom
