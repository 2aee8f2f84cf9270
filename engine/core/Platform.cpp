#include "engine/core/Platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace eng {

namespace {

// Without a GPU device every accelerated renderer is GL drawn in software: slower than SDL's own
// software renderer, and tens of megabytes bigger for the rasterizer it loads.
bool HasNoGpuDevice() {
#if defined(__linux__)
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error)) return false;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return false;
    }
    return true;
#else
    return false;
#endif
}

}  // namespace

Platform::Platform(const EngineOptions& options) : _headless(options.backend == Backend::Headless) {
    if (_headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    // Touches arrive as touches; the mouse stays the mouse. Synthesised duplicates are filtered by input.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        if (!_headless) throw std::runtime_error(std::string("SDL video could not start: ") + SDL_GetError());
        // Some SDL builds lack the offscreen driver; the dummy one serves as well without a window.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
            throw std::runtime_error(std::string("SDL could not start headless: ") + SDL_GetError());
    }
    if (_headless) {
        _target = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!_target) throw std::runtime_error(std::string("SDL surface: ") + SDL_GetError());
        _renderer = SDL_CreateSoftwareRenderer(_target);
    } else {
        _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
        // A software renderer draws into the window's own surface; left to itself SDL backs that surface
        // with a GL texture, which on a machine without a GPU loads a whole GL rasterizer (tens of
        // megabytes) to copy one picture a frame. The native surface does it without. An accelerated
        // renderer has no window surface, so this changes nothing for it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // A renderer named by the player (SDL_RENDER_DRIVER) or by the caller is left to SDL.
        if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && HasNoGpuDevice())
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer) throw std::runtime_error(std::string("SDL renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

Platform::~Platform() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_target) SDL_FreeSurface(_target);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

int Platform::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int Platform::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

uint32_t Platform::PixelFormat() const {
    if (_target) return _target->format->format;
    return _window ? SDL_GetWindowPixelFormat(_window) : 0;
}

void Platform::PollEvents(Engine& engine, const std::function<void(const SDL_Event&)>& listener) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                engine.ApplicationFocus(false);
                engine.ApplicationPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                _pictureLost = true;  // the phone may have dropped what the app drew
                engine.ApplicationPause(false);
                engine.ApplicationFocus(true);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                    _pictureLost = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.ApplicationFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.ApplicationFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !_minimized) {
                    _minimized = true;
                    engine.ApplicationPause(true);
                }
                if (e.window.event == SDL_WINDOWEVENT_RESTORED && _minimized) {
                    _minimized = false;
                    engine.ApplicationPause(false);
                }
                break;
            default:
                break;
        }
        listener(e);
    }
}

void Platform::SetVSync(bool on) {
    _vsync = on;
    if (!_headless && _renderer) SDL_RenderSetVSync(_renderer, on ? 1 : 0);
}

void Platform::BeginFrame() {
    if (_frameClearedByRenderer) return;
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
}

void Platform::Present() {
    if (_frameUnchanged) return;
    SDL_RenderPresent(_renderer);
}

std::string Platform::SaveScreenshot(const std::filesystem::path& file) const {
    int w = Width(), h = Height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = shot && SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (ok) {
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        ok = IMG_SavePNG(shot, file.string().c_str()) == 0;
    }
    std::string error = ok ? std::string() : std::string(SDL_GetError());
    if (!ok && error.empty()) error = "unknown error";
    if (!ok) EngineLog::Error("Screenshot failed: " + error);
    if (shot) SDL_FreeSurface(shot);
    return error;
}

}  // namespace eng
