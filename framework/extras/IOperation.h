#pragma once

namespace carrom {

// The outcome of an attempt that may have no result.
template <class T>
class IOperation {
public:
    virtual ~IOperation() = default;
    virtual bool IsSuccess() const = 0;
    // Raises std::logic_error on a failed operation.
    virtual const T& Result() const = 0;
};

}  // namespace carrom
