#pragma once
#include <cstdint>

namespace carrom {

// Which asset system the keyed loader talks to.
enum class RemoteAssetsSystem : int32_t {
    Keyed = 0,
};

}  // namespace carrom
