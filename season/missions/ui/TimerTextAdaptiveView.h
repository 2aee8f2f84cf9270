#pragma once
#include <string>

#include "menus/timers/TimerListeners.h"

namespace carrom {

// A countdown text whose format follows the time left: days, hours and minutes for a day or more,
// down to seconds alone for the last minute; `Description` goes before it. Once finished it is empty,
// unless a subclass says otherwise.
class TimerTextAdaptiveView : public TimerTextView {
public:
    void SetDescription(std::string description) { _description = std::move(description); }
    void UpdateText(eng::TimeSpan ts) override;
    static std::string Format(const std::string& description, eng::TimeSpan ts);

private:
    std::string _description;
};

}  // namespace carrom
