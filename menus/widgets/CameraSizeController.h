#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "framework/ui/SafeAreaGetter.h"

namespace carrom {

// Sizes an orthographic camera so that a design width (100 design pixels a world unit) fills the safe
// area's width on any screen. Without a safe-area getter the whole screen counts.
class CameraSizeController final : public eng::Component {
public:
    void SetScreenWidthInPixels(int pixels) { _screenWidthInPixels = pixels; }
    void SetSafeAreaGetter(SafeAreaGetter* getter) { _safeAreaGetter = getter; }

    // The size for a screen `screenHeight` pixels tall whose safe area is `safeWidth` pixels wide.
    static float OrthographicSize(int screenWidthInPixels, float screenHeight, float safeWidth) {
        if (safeWidth <= 0) return 0;
        return static_cast<float>(screenWidthInPixels) / 100.0f * screenHeight / safeWidth * 0.5f;
    }

protected:
    void OnUpdate() override;

private:
    int _screenWidthInPixels = 1920;
    eng::Ref<SafeAreaGetter> _safeAreaGetter;
    eng::Ref<eng::Camera> _camera;
};

}  // namespace carrom
