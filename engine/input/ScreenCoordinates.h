#pragma once
#include "engine/core/Math.h"

namespace eng {

class Engine;

// SDL reports the mouse in window points and touches as fractions of the window; the game works in
// pixels of the drawn area (they differ on high-density displays).
class ScreenCoordinates {
public:
    static Vec2 FromWindow(Engine& engine, float x, float y);
    static Vec2 FromTouch(Engine& engine, float x, float y);
};

}  // namespace eng
