/*
 * Compares the device's safe area, screen size and orientation with the last values seen, each
 * frame, and refits the panel when one differs. The comparison uses the device's area even when a
 * getter supplies the rectangle that is fitted. That rectangle is in pixels and becomes anchors as
 * fractions of the screen.
 */
#include "framework/ui/SafeArea.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/DeviceSafeArea.h"

namespace carrom {

void SafeArea::OnCreated() {
    _panel = GetObject().GetComponent<eng::RectTransform>();
    if (!_panel) {
        eng::EngineLog::Error("SafeArea: the safe area cannot be applied: the object has no UI rectangle: " +
                              GetObject().Name());
        GetObject().Destroy();
        return;
    }
    Refresh();
}

void SafeArea::OnUpdate() {
    if (_panel) Refresh();
}

void SafeArea::Refresh() {
    const DeviceSafeArea::Reading device = DeviceSafeArea::Current().Read();
    if (!NeedUpdate(device.safeArea)) return;
    // Remembered before the area is applied, so an area that is turned down below is not tried
    // again each frame.
    _lastSafeArea = device.safeArea;
    _lastScreenWidth = device.width;
    _lastScreenHeight = device.height;
    _lastOrientation = device.orientation;
    ApplySafeArea(GetSafeArea());
}

bool SafeArea::NeedUpdate(eng::Rect safeArea) const {
    const DeviceSafeArea::Reading device = DeviceSafeArea::Current().Read();
    return safeArea != _lastSafeArea || device.width != _lastScreenWidth || device.height != _lastScreenHeight ||
           device.orientation != _lastOrientation;
}

eng::Rect SafeArea::GetSafeArea() {
    if (SafeAreaGetter* getter = _safeAreaGetter.Get()) return getter->GetSafeArea();
    return DeviceSafeArea::Current().Read().safeArea;
}

void SafeArea::ApplySafeArea(eng::Rect r) {
    if (!_panel) return;
    const DeviceSafeArea::Reading device = DeviceSafeArea::Current().Read();
    const float width = float(device.width);
    const float height = float(device.height);
    // An axis that does not conform spans the whole screen, which makes its anchors 0 and 1.
    if (!_conformX) {
        r.x = 0;
        r.width = width;
    }
    if (!_conformY) {
        r.y = 0;
        r.height = height;
    }
    // Keeps a screen size of zero out of the divisions. On a 1000 by 2000 screen, an area at y 100
    // with height 1800 and full width gives anchors (0, 0.05) and (1, 0.95).
    if (device.width >= 1 && device.height >= 1) {
        const eng::Vec2 anchorMin{r.x / width, r.y / height};
        const eng::Vec2 anchorMax{(r.x + r.width) / width, (r.y + r.height) / height};
        // Some devices report a broken area while they start; the next change fits the panel.
        if (anchorMin.x >= 0 && anchorMin.y >= 0 && anchorMax.x >= 0 && anchorMax.y >= 0)
            _panel->SetAnchors(anchorMin, anchorMax);
    }
    if (_logging)
        eng::EngineLog::Message(
            eng::text::Format(eng::text::Culture::Invariant(),
                              "New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
                              GetObject().Name(), r.x, r.y, r.width, r.height, device.width, device.height));
}

}  // namespace carrom
