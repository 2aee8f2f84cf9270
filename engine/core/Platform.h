#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace eng {

struct EngineOptions;
class Engine;

// The SDL side of the engine: a resizable window with a (GPU where possible) renderer, or, headless,
// SDL's offscreen video driver and a software renderer drawing into a surface. No audio device headless.
class Platform {
public:
    explicit Platform(const EngineOptions& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    bool IsHeadless() const { return _headless; }
    SDL_Window* Window() const { return _window; }
    SDL_Renderer* Renderer() const { return _renderer; }
    // Size of what is drawn, in pixels.
    int Width() const;
    int Height() const;
    // The SDL pixel format of what is drawn into: the headless surface or the window's; 0 when unknown.
    uint32_t PixelFormat() const;

    // Polls SDL events, turning quit and lifecycle events into engine calls and handing each to `listener`.
    void PollEvents(Engine& engine, const std::function<void(const SDL_Event&)>& listener);
    // Clears the frame black, unless the renderer said it clears every frame itself.
    void BeginFrame();
    void SetFrameClearedByRenderer(bool cleared) { _frameClearedByRenderer = cleared; }
    // A frame whose picture is the last one's is not presented again.
    void SetFrameUnchanged(bool unchanged) { _frameUnchanged = unchanged; }
    void Present();
    // How many frames a second the real-time loop aims at (at least 1); headless runs keep their virtual
    // sixtieth of a second a frame.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond < 1 ? 1 : framesPerSecond; }
    // Whether presenting waits for the display's refresh; a headless run only keeps the setting.
    bool VSync() const { return _vsync; }
    void SetVSync(bool on);
    // Whether the target still shows the last picture drawn, and so can stand for a frame that would draw
    // the same; false once after the window was uncovered, resized or shown again.
    bool TakePictureKept() {
        bool kept = !_pictureLost;
        _pictureLost = false;
        return kept;
    }
    // Writes what has been drawn so far this frame as PNG.
    // "" when the PNG was written, else why not.
    std::string SaveScreenshot(const std::filesystem::path& file) const;

private:
    bool _headless;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _target = nullptr;  // headless render target
    bool _minimized = false;
    bool _frameClearedByRenderer = false;  // one full clear of the frame is enough
    bool _frameUnchanged = false;
    bool _pictureLost = true;
    bool _vsync = false;
    int _targetFrameRate = 60;
};

}  // namespace eng
