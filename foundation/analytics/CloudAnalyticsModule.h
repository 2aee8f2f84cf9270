#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "engine/tasks/Task.h"
#include "foundation/analytics/AnalyticsService.h"
#include "foundation/analytics/IAnalyticsModule.h"

namespace carrom {

// Sends events to the hosted analytics service once the hosted services are available; before that,
// each event waits in its own task for the check, and is dropped if they stay unavailable.
class CloudAnalyticsModule final : public IAnalyticsModule {
public:
    static constexpr std::string_view UnknownValueParam = "CloudAnalyticsModule - Unknown value param";

    void Initialize() override;
    void ReportEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;

    // Strings stay strings, integers become 64-bit integers, floats 64-bit floats; anything else (a
    // decimal, no value) becomes the text UnknownValueParam.
    static std::pair<std::string, AnalyticsService::Value> ConvertPair(
        const std::pair<std::string, AnalyticsValue>& parameter);

private:
    static eng::Task<> InitializeAsync();
    static eng::Task<> ReportEventAsync(std::string eventName, AnalyticsParameters parameters);
    static void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters);
};

}  // namespace carrom
