#include "foundation/game/ApplicationSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Platform.h"
#include "engine/input/Input.h"

namespace carrom {

void ApplicationSettings::OnCreated() {
    // The loop paces the frames itself; waiting for the display as well would halve the rate on a
    // display slower than the target.
    if (auto* platform = eng::Engine::Current().GetPlatform()) {
        platform->SetVSync(false);
        platform->SetTargetFrameRate(_targetFrameRate);
    }
    eng::Input::SetMultiTouchEnabled(false);
}

}  // namespace carrom
