#include "engine/core/Screen.h"

#include "engine/core/Engine.h"
#include "engine/core/Platform.h"

namespace eng {

int Screen::Width() {
    Engine& e = Engine::Current();
    return e.GetPlatform() ? e.GetPlatform()->Width() : e.Options().width;
}

int Screen::Height() {
    Engine& e = Engine::Current();
    return e.GetPlatform() ? e.GetPlatform()->Height() : e.Options().height;
}

}  // namespace eng
