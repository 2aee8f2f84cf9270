#pragma once
#include <string_view>

namespace carrom {

class GameConstants {
public:
    // The id of the shooting side's striker in a recording; both sides' strikers bear it.
    static constexpr std::string_view StrikerId = "StrikerView";
    // At or below this squared speed a body counts as at rest.
    static constexpr float MinSqrVelocity = 0.0001f;
};

}  // namespace carrom
