/*
 * Chooses a format by the largest unit left, then writes the description and time into the label.
 */
#include "season/missions/ui/TimerTextAdaptiveView.h"

#include "engine/text/Format.h"

namespace carrom {

std::string TimerTextAdaptiveView::Format(const std::string& description, eng::TimeSpan ts) {
    const char* format = "{0} {1:ss}s";
    const int64_t hours = (ts.Ticks() / eng::TimeSpan::TicksPerHour) % 24;
    const int64_t minutes = (ts.Ticks() / eng::TimeSpan::TicksPerMinute) % 60;
    // Days are tested first because `hours` wraps at 24: exactly one day has zero hours and
    // minutes, and would otherwise fall through to the seconds format.
    if (ts.TotalDays() >= 1)
        format = "{0} {1:dd}d {1:hh}h {1:mm}m";
    else if (hours != 0)
        format = "{0} {1:hh}h {1:mm}m {1:ss}s";
    else if (minutes != 0)
        format = "{0} {1:mm}m {1:ss}s";
    return eng::text::Format(eng::text::Culture::Invariant(), format, description, ts);
}

void TimerTextAdaptiveView::UpdateText(eng::TimeSpan ts) {
    if (auto* text = _labelText.Get()) text->SetText(Format(_description, ts));
}

}  // namespace carrom
