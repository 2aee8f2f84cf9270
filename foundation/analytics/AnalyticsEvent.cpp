/*
 * Stores an event's parameters in a vector, which keeps the order they were added, and finds them
 * by a linear search on the name. The typed AddParam overloads all end in Add, which keeps names
 * unique.
 */
#include "foundation/analytics/AnalyticsEvent.h"

#include <algorithm>
#include <stdexcept>

namespace carrom {

IAnalyticsEvent& AnalyticsEvent::AddParam(std::string_view name, std::string value) {
    return Add(name, std::move(value));
}

IAnalyticsEvent& AnalyticsEvent::AddParam(std::string_view name, int32_t value) {
    return Add(name, value);
}

IAnalyticsEvent& AnalyticsEvent::AddParam(std::string_view name, float value) {
    return Add(name, value);
}

IAnalyticsEvent& AnalyticsEvent::AddParam(std::string_view name, Decimal value) {
    return Add(name, value);
}

IAnalyticsEvent& AnalyticsEvent::Add(std::string_view name, AnalyticsValue value) {
    // Checked before anything is stored, so a second "Id" throws and leaves the first value as it
    // was. The comparison is exact: "id" and "Id" are two parameters.
    if (Find(name) != _parameters.end())
        throw std::invalid_argument("The event \"" + _eventName + "\" already has the parameter \"" +
                                    std::string(name) + "\"");
    _parameters.emplace_back(std::string(name), std::move(value));
    return *this;
}

AnalyticsParameters::const_iterator AnalyticsEvent::Find(std::string_view name) const {
    return std::find_if(_parameters.begin(), _parameters.end(), [&](const auto& p) { return p.first == name; });
}

// The mutable form lets RemoveParam move the value out and erase the entry.
AnalyticsParameters::iterator AnalyticsEvent::Find(std::string_view name) {
    return std::find_if(_parameters.begin(), _parameters.end(), [&](const auto& p) { return p.first == name; });
}

}  // namespace carrom
