#pragma once

namespace carrom {

// A rewarded video was watched to take one skip off the slot's running timer.
struct SkipHoursMessage {
    explicit SkipHoursMessage(int index) : Index(index) {}
    int Index;
};

}  // namespace carrom
