#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/ui/SafeAreaGetter.h"
#include "framework/ui/ScreenOrientation.h"

namespace eng {
class RectTransform;
}

namespace carrom {

// Fits the UI panel on its object to the safe area of the screen, through the panel's anchors (its
// offsets are left alone, so a panel with zero offsets fills the area exactly). It fits again whenever
// the device's safe area, the screen size or the orientation changes; a getter, when set, gives the
// rectangle fitted instead of the device's safe area.
class SafeArea final : public eng::Component {
public:
    void SetConform(bool conformX, bool conformY) {
        _conformX = conformX;
        _conformY = conformY;
    }
    void SetLogging(bool logging) { _logging = logging; }
    void SetSafeAreaGetter(SafeAreaGetter* getter) { _safeAreaGetter = getter; }

    void Refresh();
    bool NeedUpdate(eng::Rect safeArea) const;
    eng::Rect GetSafeArea();
    void ApplySafeArea(eng::Rect safeArea);

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    bool _conformX = true;
    bool _conformY = true;
    bool _logging = false;
    eng::Ref<SafeAreaGetter> _safeAreaGetter;
    eng::RectTransform* _panel = nullptr;
    eng::Rect _lastSafeArea{0, 0, 0, 0};
    int _lastScreenWidth = 0;
    int _lastScreenHeight = 0;
    ScreenOrientation _lastOrientation = ScreenOrientation::AutoRotation;
};

}  // namespace carrom
