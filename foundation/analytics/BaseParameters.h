#pragma once
#include <string_view>

namespace carrom {

// Parameter names many events could share.
struct BaseParameters {
    static constexpr std::string_view Id = "Id";
    static constexpr std::string_view Reason = "Reason";
    static constexpr std::string_view Location = "Location";
};

}  // namespace carrom
