/*
 * Carries either a result or a failure, chosen by the factory that makes it. The flag alone
 * decides whether Result hands out the value or throws, so callers ask IsSuccess first.
 */
#pragma once
#include <stdexcept>
#include <utility>

#include "framework/extras/IOperation.h"

namespace carrom {

template <class T>
class Operation final : public IOperation<T> {
public:
    static Operation Success(T result) { return Operation(std::move(result)); }
    static Operation Failed() { return Operation(); }

    bool IsSuccess() const override { return _isSuccess; }
    const T& Result() const override {
        if (!_isSuccess) throw std::logic_error("Trying to get result from invalid operation has been detected!");
        return _result;
    }

private:
    Operation() = default;
    explicit Operation(T result) : _result(std::move(result)), _isSuccess(true) {}

    // Failed() leaves this default-made, so T needs a default constructor there.
    T _result{};
    bool _isSuccess = false;
};

}  // namespace carrom
