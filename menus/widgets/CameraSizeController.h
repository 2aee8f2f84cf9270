#pragma once
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "framework/ui/SafeAreaGetter.h"

namespace carrom {

// Sizes an orthographic camera so that a design width (100 design pixels a world unit) fills the safe
// area's width on any screen. Without a safe-area getter the whole screen counts. A design height, when
// given, is kept in view as well: on a screen wider than the design the width alone would cut its top
// and bottom off.
class CameraSizeController final : public eng::Component {
public:
    void SetScreenWidthInPixels(int pixels) { _screenWidthInPixels = pixels; }
    void SetScreenHeightInPixels(int pixels) { _screenHeightInPixels = pixels; }
    void SetSafeAreaGetter(SafeAreaGetter* getter) { _safeAreaGetter = getter; }

    // The size for a screen `screenHeight` pixels tall whose safe area is `safeWidth` pixels wide.
    static float OrthographicSize(int screenWidthInPixels, float screenHeight, float safeWidth) {
        if (safeWidth <= 0) return 0;
        return static_cast<float>(screenWidthInPixels) / 100.0f * screenHeight / safeWidth * 0.5f;
    }
    // The same, but never smaller than half the design height (`screenHeightInPixels`, 0: none) in
    // world units, measured over the safe area's height.
    static float OrthographicSize(int screenWidthInPixels, int screenHeightInPixels, float screenHeight,
                                  eng::Rect safe) {
        const float byWidth = OrthographicSize(screenWidthInPixels, screenHeight, safe.width);
        if (screenHeightInPixels <= 0 || safe.height <= 0 || byWidth <= 0) return byWidth;
        const float byHeight = static_cast<float>(screenHeightInPixels) / 100.0f * screenHeight / safe.height * 0.5f;
        return std::max(byWidth, byHeight);
    }

protected:
    void OnUpdate() override;

private:
    int _screenWidthInPixels = 1920;
    int _screenHeightInPixels = 0;
    eng::Ref<SafeAreaGetter> _safeAreaGetter;
    eng::Ref<eng::Camera> _camera;
};

}  // namespace carrom
