#pragma once
#include <string>
#include <string_view>
#include <variant>

#include "foundation/analytics/AnalyticsValue.h"
#include "foundation/analytics/IAnalyticsEvent.h"

namespace carrom {

// An event: its name and its parameters in the order added.
class AnalyticsEvent final : public IAnalyticsEvent {
public:
    explicit AnalyticsEvent(std::string eventName) : _eventName(std::move(eventName)) {}

    using IAnalyticsEvent::AddParam;
    IAnalyticsEvent& AddParam(std::string_view name, std::string value) override;
    IAnalyticsEvent& AddParam(std::string_view name, int32_t value) override;
    IAnalyticsEvent& AddParam(std::string_view name, float value) override;
    IAnalyticsEvent& AddParam(std::string_view name, Decimal value) override;

    const std::string& EventName() const { return _eventName; }
    const AnalyticsParameters& Parameters() const { return _parameters; }

    // Present under that name and of type T.
    template <class T>
    bool HasParam(std::string_view name) const {
        auto it = Find(name);
        return it != _parameters.end() && std::holds_alternative<T>(it->second);
    }
    // The value if present and of type T, else T's default.
    template <class T>
    T GetParam(std::string_view name) const {
        auto it = Find(name);
        if (it == _parameters.end() || !std::holds_alternative<T>(it->second)) return T{};
        return std::get<T>(it->second);
    }
    // Takes the value out if present and of type T; otherwise removes nothing and gives T's default.
    template <class T>
    T RemoveParam(std::string_view name) {
        auto it = Find(name);
        if (it == _parameters.end() || !std::holds_alternative<T>(it->second)) return T{};
        T value = std::move(std::get<T>(it->second));
        _parameters.erase(it);
        return value;
    }

private:
    AnalyticsParameters::const_iterator Find(std::string_view name) const;
    AnalyticsParameters::iterator Find(std::string_view name);
    IAnalyticsEvent& Add(std::string_view name, AnalyticsValue value);

    std::string _eventName;
    AnalyticsParameters _parameters;
};

}  // namespace carrom
