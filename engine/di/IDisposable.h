#pragma once

namespace eng {

// Something that releases what it holds. The container disposes the objects it made when its context
// ends, newest first.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace eng
