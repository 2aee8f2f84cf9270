/*
 * Compares the aspect ratio of the device's safe area with that of the reference resolution and
 * narrows the area only when it is the squatter of the two.
 */
#include "framework/ui/SafeAreaShrinkGetter.h"

#include <algorithm>
#include <cmath>

#include "framework/ui/DeviceSafeArea.h"

namespace carrom {

eng::Rect SafeAreaShrinkGetter::GetSafeArea() {
    const eng::Rect safeArea = DeviceSafeArea::Current().Read().safeArea;
    const float screenAspect = CalculateAspectRatio(safeArea.width, safeArea.height);
    const float targetAspect = CalculateAspectRatio(_referenceResolution.x, _referenceResolution.y);
    if (screenAspect >= targetAspect) return safeArea;
    return RecalculateArea(safeArea, targetAspect);
}

eng::Rect SafeAreaShrinkGetter::RecalculateArea(eng::Rect safeArea, float targetAspectRatio) const {
    const DeviceSafeArea::Reading screen = DeviceSafeArea::Current().Read();
    if (screen.orientation != ScreenOrientation::Portrait &&
        screen.orientation != ScreenOrientation::PortraitUpsideDown)
        return safeArea;
    // On a 2048 by 2732 portrait screen with the default reference, 2732 / 1.778 is cut to 1536
    // whole pixels, and x becomes (2048 - 1536) / 2 = 256.
    const float width = std::trunc(float(screen.height) / targetAspectRatio);
    safeArea.x = (safeArea.width - width) * 0.5f;
    safeArea.width = width;
    return safeArea;
}

float SafeAreaShrinkGetter::CalculateAspectRatio(float width, float height) {
    return std::max(width, height) / std::min(width, height);
}

}  // namespace carrom
