#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace carrom {

// Dates and durations as the wire writes them.
//   Dates: ISO 8601, "2024-03-01T12:30:05.25Z": the fraction has up to seven digits (none when it is
//   zero); a UTC time ends in "Z", a local one in its offset ("+02:00"), an unspecified one in nothing.
//   Durations: "[-][d.]hh:mm:ss[.fffffff]", the days only when there are any, seven fraction digits
//   only when there is a fraction.
class JsonTimeText {
public:
    static std::string WriteDateTime(eng::DateTime value);
    // Also takes a date alone, a space for the "T", minutes without seconds and offsets without a colon.
    // A time with an offset reads as the same instant in local time; with "Z" as UTC; else unspecified.
    static std::optional<eng::DateTime> ParseDateTime(std::string_view text);

    static std::string WriteTimeSpan(eng::TimeSpan value);
    // "[-]d", or "[-][d.]hh:mm[:ss[.f...]]" with hours below 24, minutes and seconds below 60.
    static std::optional<eng::TimeSpan> ParseTimeSpan(std::string_view text);
};

}  // namespace carrom
