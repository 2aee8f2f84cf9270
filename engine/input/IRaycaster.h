#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/RaycastResult.h"

namespace eng {

// A source of pointer targets: the UI canvases, the world hit areas, later physics colliders.
class IRaycaster {
public:
    virtual ~IRaycaster() = default;
    // Appends every target under `screenPosition` (pixels, top-left origin).
    virtual void Raycast(Vec2 screenPosition, std::vector<RaycastResult>& hits) = 0;
};

}  // namespace eng
