/*
 * Scales SDL positions to drawn pixels, falling back to the input itself or the engine's
 * configured size when there is no platform to ask.
 */
#include "engine/input/ScreenCoordinates.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Platform.h"

namespace eng {

Vec2 ScreenCoordinates::FromWindow(Engine& engine, float x, float y) {
    Platform* p = engine.GetPlatform();
    if (!p || !p->Window()) return {x, y};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(p->Window(), &ww, &wh);
    if (ww <= 0 || wh <= 0) return {x, y};
    // In a window 400 points wide drawn 800 pixels wide, x = 100 becomes 200.
    return {x * float(p->Width()) / float(ww), y * float(p->Height()) / float(wh)};
}

Vec2 ScreenCoordinates::FromTouch(Engine& engine, float x, float y) {
    Platform* p = engine.GetPlatform();
    float w = p ? float(p->Width()) : float(engine.Options().width);
    float h = p ? float(p->Height()) : float(engine.Options().height);
    return {x * w, y * h};
}

}  // namespace eng
