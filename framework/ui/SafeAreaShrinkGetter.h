#pragma once
#include "engine/core/Math.h"
#include "framework/ui/SafeAreaGetter.h"

namespace carrom {

// In portrait, on screens wider than the reference proportions (tablets), narrows the safe area to a
// centred column of the reference aspect ratio, as tall as before. Landscape and long phones keep the
// device's safe area.
class SafeAreaShrinkGetter final : public SafeAreaGetter {
public:
    void SetReferenceResolution(eng::Vec2 resolution) { _referenceResolution = resolution; }

    eng::Rect GetSafeArea() override;
    eng::Rect RecalculateArea(eng::Rect safeArea, float targetAspectRatio) const;
    // The longer side over the shorter, whichever way round the screen is held.
    static float CalculateAspectRatio(float width, float height);

private:
    eng::Vec2 _referenceResolution{1920, 1080};
};

}  // namespace carrom
