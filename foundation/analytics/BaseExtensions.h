/*
 * Adds string parameters under fixed names and returns the result of AddParam, so further
 * parameters can be chained onto it.
 */
#pragma once
#include <string>

#include "foundation/analytics/BaseParameters.h"
#include "foundation/analytics/IAnalyticsEvent.h"

namespace carrom {

// The shared parameters, added under their BaseParameters names.
class BaseExtensions {
public:
    // AnalyticsEvent throws on a repeated name, so each of these helpers can be used once per
    // event.
    static IAnalyticsEvent& AddId(IAnalyticsEvent& event, std::string value) {
        return event.AddParam(BaseParameters::Id, std::move(value));
    }
    static IAnalyticsEvent& AddReason(IAnalyticsEvent& event, std::string value) {
        return event.AddParam(BaseParameters::Reason, std::move(value));
    }
    static IAnalyticsEvent& AddLocation(IAnalyticsEvent& event, std::string value) {
        return event.AddParam(BaseParameters::Location, std::move(value));
    }
};

}  // namespace carrom
