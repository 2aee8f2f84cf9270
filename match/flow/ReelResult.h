#pragma once
#include <string>

namespace carrom {

// Where the pre-match reel landed: the opponent's avatar and frame.
struct ReelResult {
    std::string AvatarName;
    std::string FrameName;
};

}  // namespace carrom
