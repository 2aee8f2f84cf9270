#pragma once
#include <cstdint>
#include <string>

namespace carrom {

// An exact decimal number: `units` times ten to the power of minus `scale` (units 1999, scale 2 is
// 19.99). Prices are decimals where a float would round them.
struct Decimal {
    int64_t units = 0;
    int scale = 0;

    std::string ToString() const;
    bool operator==(const Decimal&) const = default;
};

}  // namespace carrom
