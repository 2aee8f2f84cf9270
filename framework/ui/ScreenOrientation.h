#pragma once

namespace carrom {

// How the device is held. AutoRotation is what nothing has been seen as yet.
enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

}  // namespace carrom
