#pragma once
#include <string>

#include "foundation/analytics/AnalyticsValue.h"

namespace carrom {

// An outlet for events that is not a module.
class IAnalyticsAdapter {
public:
    virtual ~IAnalyticsAdapter() = default;

    virtual void ReportEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
};

}  // namespace carrom
