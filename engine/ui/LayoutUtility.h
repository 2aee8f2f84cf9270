#pragma once

namespace eng {

class RectTransform;
class SceneObject;

// What an element asks of a layout container, read from its layout elements (axis 0 x, 1 y).
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // At least the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const SceneObject& object);
};

}  // namespace eng
