#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/analytics/Decimal.h"

namespace carrom {

// An analytics event being filled in. Each AddParam returns the event, so calls chain; a name that is
// already present throws std::invalid_argument and the event keeps what it had.
class IAnalyticsEvent {
public:
    virtual ~IAnalyticsEvent() = default;

    virtual IAnalyticsEvent& AddParam(std::string_view name, std::string value) = 0;
    virtual IAnalyticsEvent& AddParam(std::string_view name, int32_t value) = 0;
    virtual IAnalyticsEvent& AddParam(std::string_view name, float value) = 0;
    virtual IAnalyticsEvent& AddParam(std::string_view name, Decimal value) = 0;

    // A literal text is a string parameter.
    IAnalyticsEvent& AddParam(std::string_view name, const char* value) { return AddParam(name, std::string(value)); }
};

}  // namespace carrom
