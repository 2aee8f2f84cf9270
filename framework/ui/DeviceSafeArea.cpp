/*
 * Answers from the override while one is set and otherwise measures the window anew on each call.
 */
#include "framework/ui/DeviceSafeArea.h"

#include "engine/core/Screen.h"

namespace carrom {

DeviceSafeArea::Reading DeviceSafeArea::Read() const {
    if (_override) return *_override;
    Reading reading;
    reading.width = eng::Screen::Width();
    reading.height = eng::Screen::Height();
    // A square window, 800 by 800, counts as portrait.
    reading.orientation =
        reading.height >= reading.width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    reading.safeArea = eng::Screen::SafeArea();
    return reading;
}

}  // namespace carrom
