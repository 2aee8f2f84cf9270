#pragma once
#include "engine/core/Math.h"

namespace eng {

// The drawable area in pixels. On a desktop the safe area is the whole window.
class Screen {
public:
    static int Width();
    static int Height();
    static Rect SafeArea() { return {0, 0, float(Width()), float(Height())}; }

    // How long the display may sit idle before it dims; NeverSleep keeps it on (on a desktop: no
    // screen saver while the game runs). The setting lasts for the whole run.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static void SetSleepTimeout(int timeout);
    static int SleepTimeout();
};

}  // namespace eng
