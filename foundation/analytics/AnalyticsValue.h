#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/analytics/Decimal.h"

namespace carrom {

// One parameter value of an analytics event. Events carry strings, 32-bit integers, floats and
// decimals; the wider forms and "no value" exist for modules that pass values on.
using AnalyticsValue = std::variant<std::monostate, std::string, int32_t, int64_t, float, double, Decimal>;

// An event's parameters in the order they were added.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

}  // namespace carrom
