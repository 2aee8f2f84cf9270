#include "foundation/game/ApplicationSettings.h"

#include "engine/input/Input.h"

namespace carrom {

void ApplicationSettings::OnCreated() {
    eng::Input::SetMultiTouchEnabled(false);
}

}  // namespace carrom
