#pragma once
#include <charconv>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "foundation/analytics/IAnalyticsModule.h"
#include "foundation/analytics/TarnwickAnalytics.h"

namespace carrom::testing {

// An analytics module that keeps every event it gets, with its parameters written as
// `name=value` (texts quoted, floats with an f), in order.
class AnalyticsRecorder final : public IAnalyticsModule {
public:
    struct Entry {
        std::string name;
        std::string parameters;
        AnalyticsParameters values;
    };

    // Added to the running engine's facade.
    static std::shared_ptr<AnalyticsRecorder> Attach() {
        auto recorder = std::make_shared<AnalyticsRecorder>();
        TarnwickAnalytics::Current().AddModule(recorder);
        return recorder;
    }

    void Initialize() override {}
    void ReportEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {
        events.push_back({eventName, Write(parameters), parameters});
    }

    static std::string Write(const AnalyticsParameters& parameters) {
        std::string text;
        for (const auto& [name, value] : parameters) {
            if (!text.empty()) text += ' ';
            text += name + "=" + std::visit([](const auto& v) { return WriteValue(v); }, value);
        }
        return text;
    }

    // The whole-number values of one parameter over the events of one name, in order.
    std::vector<int> IntValues(const std::string& eventName, const std::string& parameter) const {
        std::vector<int> values;
        for (const auto& event : events)
            if (event.name == eventName)
                for (const auto& [name, value] : event.values)
                    if (name == parameter && std::holds_alternative<int>(value)) values.push_back(std::get<int>(value));
        return values;
    }

    std::vector<Entry> events;

private:
    template <class T>
    static std::string WriteValue(const T& v) {
        if constexpr (std::is_same_v<T, std::string>) {
            return "\"" + v + "\"";
        } else if constexpr (std::is_same_v<T, float>) {
            char buffer[32];
            auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
            return std::string(buffer, end) + "f";
        } else if constexpr (std::is_integral_v<T> || std::is_same_v<T, double>) {
            return std::to_string(v);
        } else {
            return "?";
        }
    }
};

}  // namespace carrom::testing
