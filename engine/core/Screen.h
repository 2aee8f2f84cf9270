#pragma once
#include "engine/core/Math.h"

namespace eng {

// The drawable area in pixels. On a desktop the safe area is the whole window.
class Screen {
public:
    static int Width();
    static int Height();
    static Rect SafeArea() { return {0, 0, float(Width()), float(Height())}; }
};

}  // namespace eng
