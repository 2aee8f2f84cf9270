#pragma once

namespace carrom {

// The "no value" value of generic code that needs a type where there is nothing to carry.
class None final {
public:
    static const None Value;

private:
    None() = default;
};

inline const None None::Value{};

}  // namespace carrom
