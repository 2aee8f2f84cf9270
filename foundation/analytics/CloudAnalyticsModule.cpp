/*
 * Passes events on to AnalyticsService once CloudConnection reports the services as available.
 * Until then each event waits in its own coroutine for the check and is dropped if the answer is
 * no. Both paths end in LogEvent, which converts the values.
 */
#include "foundation/analytics/CloudAnalyticsModule.h"

#include <type_traits>

#include "engine/log/Log.h"
#include "foundation/remote_config/CloudConnection.h"

namespace carrom {

void CloudAnalyticsModule::Initialize() {
    eng::Forget(InitializeAsync());
}

eng::Task<> CloudAnalyticsModule::InitializeAsync() {
    bool available = co_await CloudConnection::CheckAsync();
    // The result is only logged; ReportEvent asks CloudConnection again for every event.
    if (available) eng::EngineLog::Message("CloudAnalyticsModule is successfully initialized.");
}

void CloudAnalyticsModule::ReportEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    // Written at once once the services are known to be there: an event of the quit has no later frame.
    if (CloudConnection::Available())
        LogEvent(eventName, parameters);
    else
        eng::Forget(ReportEventAsync(eventName, parameters));
}

// Takes copies, because the caller's event may be gone by the time the check answers.
eng::Task<> CloudAnalyticsModule::ReportEventAsync(std::string eventName, AnalyticsParameters parameters) {
    bool available = co_await CloudConnection::CheckAsync();
    if (!available) co_return;
    LogEvent(eventName, parameters);
}

void CloudAnalyticsModule::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    AnalyticsService::Parameters converted;
    converted.reserve(parameters.size());
    for (const auto& parameter : parameters) converted.push_back(ConvertPair(parameter));
    AnalyticsService::Current().LogEvent(eventName, converted);
}

std::pair<std::string, AnalyticsService::Value> CloudAnalyticsModule::ConvertPair(
    const std::pair<std::string, AnalyticsValue>& parameter) {
    AnalyticsService::Value value = std::visit(
        [](const auto& v) -> AnalyticsService::Value {
            using T = std::decay_t<decltype(v)>;
            // Integers widen to int64_t and floats to double, so an int32_t 7 goes out as the
            // number 7. The last branch takes the remaining types, no value and Decimal, and sends
            // the UnknownValueParam text for them.
            if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>)
                return static_cast<int64_t>(v);
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                return static_cast<double>(v);
            else
                return std::string(UnknownValueParam);
        },
        parameter.second);
    return {parameter.first, std::move(value)};
}

}  // namespace carrom
