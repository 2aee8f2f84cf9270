#pragma once
#include <string>

#include "engine/core/TimeSpan.h"

namespace carrom {

// A duration in one of the chest texts' formats ("{0:hh}h {0:mm} min"). The hours component of a
// span stops at 23, so a span of a day or more has its total hours put in place of "{0:hh}": a chest of
// 25 hours reads 25h, not 01h.
std::string FormatChestTime(const std::string& format, eng::TimeSpan span);

// The length of one video skip in hours with one decimal (60 minutes: 1, 90: 1.5, 45: 0.8).
double SkipHours(int minutesPerAd);

}  // namespace carrom
