#pragma once
#include <string>

namespace carrom {

// A mission advanced: its category, its formatted title and its progress before and after, out of its
// target. Posted on the bus for the notifications and shown by the mission toast.
struct MissionNotificationPopupData {
    std::string Icon;
    std::string Aim;
    int PreviousCount = 0;
    int CurrentCount = 0;
    int TotalCount = 0;
};

}  // namespace carrom
