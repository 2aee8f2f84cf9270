#include "foundation/analytics/Decimal.h"

namespace carrom {

std::string Decimal::ToString() const {
    if (scale <= 0) return std::to_string(units) + std::string(static_cast<size_t>(-scale), '0');
    bool negative = units < 0;
    // The magnitude as unsigned, so the most negative value has one too.
    uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    std::string digits = std::to_string(magnitude);
    if (digits.size() <= static_cast<size_t>(scale))
        digits.insert(0, static_cast<size_t>(scale) - digits.size() + 1, '0');
    digits.insert(digits.size() - static_cast<size_t>(scale), ".");
    return negative ? "-" + digits : digits;
}

}  // namespace carrom
