/*
 * Turns durations into chest texts; a format error gives back the text with its placeholders
 * instead of an exception.
 */
#include "chests/ChestTimeFormat.h"

#include <cmath>

#include "engine/text/Format.h"

namespace carrom {

std::string FormatChestTime(const std::string& format, eng::TimeSpan span) {
    std::string text = format;
    if (span >= eng::TimeSpan::FromDays(1)) {
        auto hours = static_cast<long long>(span.TotalHours());
        for (auto at = text.find("{0:hh}"); at != std::string::npos; at = text.find("{0:hh}"))
            text.replace(at, 6, std::to_string(hours));
    }
    try {
        return eng::text::Format(eng::text::Culture::Current(), text, span);
    } catch (const eng::text::FormatError&) {
        return text;
    }
}

double SkipHours(int minutesPerAd) {
    // Rounds to tenths of an hour, ties going to the even one in the default rounding mode: 15
    // minutes make 2.5, hence 0.2.
    return std::nearbyint(static_cast<float>(minutesPerAd) / 6.0f) * 0.1;
}

}  // namespace carrom
