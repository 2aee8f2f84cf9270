#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/RaycastResult.h"

namespace eng {

class SceneObject;

// The state of the one pointer the router follows, handed to every handler it calls.
struct PointerEventData {
    int64_t pointerId = 0;  // the finger's id, or -1 for the mouse
    Vec2 position;          // screen pixels, top-left origin
    Vec2 delta;             // since the previous event
    Vec2 pressPosition;
    Vec2 scrollDelta;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<SceneObject> pointerPress;     // the object that took the press (cleared when a drag starts elsewhere)
    Ref<SceneObject> rawPointerPress;  // the object under the pointer at the press
    Ref<SceneObject> pointerClick;
    Ref<SceneObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a potential-drag handler may switch it off for an instant drag
    bool used = false;

    void Use() { used = true; }
};

}  // namespace eng
