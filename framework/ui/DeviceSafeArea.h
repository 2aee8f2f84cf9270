#pragma once
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "framework/ui/ScreenOrientation.h"

namespace carrom {

// What the device says about its screen: the size in pixels, the orientation and the safe area, the
// part that notches and rounded corners leave free (pixels, origin at the bottom-left, as UI anchors
// count). On a desktop the safe area is the whole window, and the orientation follows its shape. A phone
// bridge, or a test, tells it otherwise. One per engine: `DeviceSafeArea::Current()`.
class DeviceSafeArea {
public:
    struct Reading {
        int width = 0;
        int height = 0;
        ScreenOrientation orientation = ScreenOrientation::Portrait;
        eng::Rect safeArea;
    };

    explicit DeviceSafeArea(eng::Engine&) {}
    static DeviceSafeArea& Current() { return eng::Engine::Current().Service<DeviceSafeArea>(); }

    Reading Read() const;
    // Replaces what the window says until Reset.
    void Set(Reading reading) { _override = reading; }
    void Reset() { _override.reset(); }

private:
    std::optional<Reading> _override;
};

}  // namespace carrom
