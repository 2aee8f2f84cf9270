#pragma once
#include <cstdint>

namespace eng {

// Which colliders a world query reports: those on a layer in `layerMask`, and triggers only when asked.
struct QueryFilter2D {
    uint32_t layerMask = ~0u;
    bool includeTriggers = false;
};

}  // namespace eng
