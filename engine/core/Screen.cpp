#include "engine/core/Screen.h"

#include <SDL.h>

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

namespace {
int sleepTimeout = Screen::SystemSetting;
}

void Screen::SetSleepTimeout(int timeout) {
    sleepTimeout = timeout;
    // Without a video subsystem (a headless run) there is no screen saver to hold off.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (timeout == NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

int Screen::SleepTimeout() {
    return sleepTimeout;
}

}  // namespace eng
