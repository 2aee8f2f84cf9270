#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class IRaycaster;
class SceneObject;

// One object under a screen point. Hits sort topmost first by: overlay before world, sorting layer,
// order in the layer, the raycaster's priority (canvases above world hit areas) and draw depth.
struct RaycastResult {
    Ref<SceneObject> object;
    IRaycaster* module = nullptr;
    Vec3 worldPosition;
    Vec2 screenPosition;
    int sortGroup = 0;  // 1 for screen-overlay canvases
    int sortingLayer = 0;
    int sortingOrder = 0;
    int priority = 0;
    int depth = 0;  // later drawn is higher

    bool IsValid() const { return object.IsAlive(); }
    // True when this hit lies above `other`.
    bool IsAbove(const RaycastResult& other) const {
        if (sortGroup != other.sortGroup) return sortGroup > other.sortGroup;
        if (sortingLayer != other.sortingLayer) return sortingLayer > other.sortingLayer;
        if (sortingOrder != other.sortingOrder) return sortingOrder > other.sortingOrder;
        if (priority != other.priority) return priority > other.priority;
        return depth > other.depth;
    }
};

}  // namespace eng
