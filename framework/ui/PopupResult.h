#pragma once
#include <cstdint>

namespace carrom {

// How a popup was closed.
enum class PopupResult : int32_t {
    None = 0,
    Cancel = 1,
    Yes = 2,
    No = 3,
};

}  // namespace carrom
