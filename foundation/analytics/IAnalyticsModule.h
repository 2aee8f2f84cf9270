#pragma once
#include <string>

#include "foundation/analytics/AnalyticsValue.h"

namespace carrom {

// Forwards events to one analytics service.
class IAnalyticsModule {
public:
    virtual ~IAnalyticsModule() = default;

    virtual void Initialize() = 0;
    // The parameters are the event's own: a module that keeps them past the call copies them.
    virtual void ReportEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
};

}  // namespace carrom
