#pragma once
#include <cstring>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestOutput.h"

namespace carrom::testing {

// Plays a screen as a person would: finds what to touch by name, then taps, drags and presses the back
// key by pushing SDL events, which the engine polls at the start of its next frame, so the platform's
// event handling, the input state and the pointer router all run as they do for a real finger or mouse.
// It needs an engine with SDL (headless or in a window); a logic-only engine polls no events.
//
// Names: "Yes" is searched depth first through the loaded scenes (the persistent one last), an active
// object winning over an inactive one of the same name; "QuitPopup/Panel/Yes" finds "QuitPopup" that way
// and each further part among the descendants of the one before.
class UiDriver {
public:
    enum class Pointer { Mouse, Finger };

    explicit UiDriver(eng::Engine& engine, double frameSeconds = 1.0 / 60.0)
        : _engine(engine), _frameSeconds(frameSeconds) {
        if (!engine.GetPlatform())
            throw std::logic_error("the UI driver needs an engine with SDL: headless or in a window");
    }

    void SetPointer(Pointer pointer) { _pointer = pointer; }
    Pointer GetPointer() const { return _pointer; }

    // --- frames
    void Frame() { _engine.RunFrame(_frameSeconds); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Seconds(double seconds) {
        for (double t = 0; t + 1e-9 < seconds; t += _frameSeconds) Frame();
    }
    bool Until(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // --- finding
    eng::SceneObject* Find(std::string_view path) const {
        std::vector<std::string> parts = Split(path);
        if (parts.empty()) return nullptr;
        std::vector<eng::SceneObject*> roots;
        for (const auto& scene : _engine.Scenes().LoadedScenes())
            for (const auto& object : scene->RootObjects()) roots.push_back(object.get());
        for (const auto& object : _engine.Scenes().PersistentScene().RootObjects()) roots.push_back(object.get());
        eng::SceneObject* found = Search(roots, parts[0]);
        for (size_t i = 1; found && i < parts.size(); ++i) {
            std::vector<eng::SceneObject*> children;
            for (const auto& child : found->Children()) children.push_back(child.get());
            found = Search(children, parts[i]);
        }
        return found;
    }
    eng::SceneObject& Get(std::string_view path) const {
        eng::SceneObject* object = Find(path);
        if (!object) throw std::runtime_error("nothing on the screen is called \"" + std::string(path) + "\"");
        return *object;
    }
    template <class T>
    T& Get(std::string_view path) const {
        auto* component = Get(path).GetComponent<T>();
        if (!component) throw std::runtime_error("\"" + std::string(path) + "\" has no such component");
        return *component;
    }

    // Where an object stands on the screen, in pixels from the top left: the centre of a UI element's
    // rectangle, or the main camera's view of a world object.
    eng::Vec2 ScreenPointOf(eng::SceneObject& object) const {
        if (auto* rect = object.GetComponent<eng::RectTransform>()) {
            if (auto* canvas = eng::Canvas::Of(object)) {
                eng::Rect r = rect->GetRect();
                eng::Vec3 world = rect->GetTransform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
                return canvas->View().WorldToScreen(world);
            }
        }
        eng::Camera* camera = eng::Camera::Main();
        if (!camera) throw std::runtime_error("no main camera to see \"" + object.Name() + "\" with");
        eng::Vec3 screen = camera->WorldToScreenPoint(object.GetTransform().Position());
        return {screen.x, screen.y};
    }
    eng::Vec2 ScreenPointOf(std::string_view path) const { return ScreenPointOf(Get(path)); }

    // The screen rectangle a UI element covers, in pixels from the top left.
    struct ScreenRect {
        float x = 0, y = 0, width = 0, height = 0;
        bool Contains(eng::Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
        bool Overlaps(const ScreenRect& o) const {
            return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
        }
    };
    ScreenRect ScreenRectOf(eng::SceneObject& object) const {
        auto* rect = object.GetComponent<eng::RectTransform>();
        auto* canvas = rect ? eng::Canvas::Of(object) : nullptr;
        if (!canvas) throw std::runtime_error("\"" + object.Name() + "\" is not on a canvas");
        eng::Rect r = rect->GetRect();
        eng::Vec2 a = canvas->View().WorldToScreen(rect->GetTransform().TransformPoint({r.x, r.y, 0}));
        eng::Vec2 b = canvas->View().WorldToScreen(rect->GetTransform().TransformPoint({r.XMax(), r.YMax(), 0}));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    ScreenRect ScreenRectOf(std::string_view path) const { return ScreenRectOf(Get(path)); }

    // --- touching
    // Down, a frame, up: a tap; then a few frames for what it started.
    void Tap(eng::Vec2 screen, int framesAfter = 2) {
        Press(screen);
        Release(screen);
        Frames(framesAfter);
    }
    void Tap(std::string_view path, int framesAfter = 2) { Tap(ScreenPointOf(path), framesAfter); }

    // Press, moves spread over `moves` frames, release.
    void Drag(eng::Vec2 from, eng::Vec2 to, int moves = 8, int framesAfter = 2) {
        Press(from);
        for (int i = 1; i <= moves; ++i) {
            float t = float(i) / float(moves);
            MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        Release(to);
        Frames(framesAfter);
    }
    void Drag(std::string_view path, eng::Vec2 by, int moves = 8, int framesAfter = 2) {
        eng::Vec2 from = ScreenPointOf(path);
        Drag(from, {from.x + by.x, from.y + by.y}, moves, framesAfter);
    }

    // Each pushes its event and runs the frame that handles it.
    void Press(eng::Vec2 screen) {
        _last = screen;
        _down = true;
        Push(_pointer == Pointer::Mouse ? MouseButton(SDL_MOUSEBUTTONDOWN, screen) : Finger(SDL_FINGERDOWN, screen));
        Frame();
    }
    void MoveTo(eng::Vec2 screen) {
        Push(_pointer == Pointer::Mouse ? MouseMotion(screen) : Finger(SDL_FINGERMOTION, screen));
        _last = screen;
        Frame();
    }
    void Release(eng::Vec2 screen) {
        _last = screen;
        _down = false;
        Push(_pointer == Pointer::Mouse ? MouseButton(SDL_MOUSEBUTTONUP, screen) : Finger(SDL_FINGERUP, screen));
        Frame();
    }

    // The phone's back key (the keyboard's Escape on a desktop), down for one frame.
    void PressBack(int framesAfter = 2) {
        Push(Key(SDL_KEYDOWN, SDLK_AC_BACK));
        Frame();
        Push(Key(SDL_KEYUP, SDLK_AC_BACK));
        Frame();
        Frames(framesAfter);
    }

    // Keyboard text into the field being edited, as typing it does.
    void Type(const std::string& text, int framesAfter = 2) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = WindowId();
        std::strncpy(event.text.text, text.c_str(), sizeof(event.text.text) - 1);
        Push(event);
        Frame();
        Frames(framesAfter);
    }

    // --- pictures
    // The next frame as PNG in the test's output folder; gives the file.
    std::filesystem::path Screenshot(const std::string& name) {
        auto file = TestOutputFolder() / (name + ".png");
        std::filesystem::remove(file);
        _engine.RequestScreenshot(file);
        Frame();
        if (!std::filesystem::exists(file)) throw std::runtime_error("no screenshot was written to " + file.string());
        return file;
    }

private:
    static std::vector<std::string> Split(std::string_view path) {
        std::vector<std::string> parts;
        size_t start = 0;
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            if (slash == std::string_view::npos) slash = path.size();
            if (slash > start) parts.emplace_back(path.substr(start, slash - start));
            start = slash + 1;
        }
        return parts;
    }
    static void Collect(eng::SceneObject& object, const std::string& name, std::vector<eng::SceneObject*>& out) {
        if (object.IsDestroyPending()) return;
        if (object.Name() == name) out.push_back(&object);
        for (const auto& child : object.Children()) Collect(*child, name, out);
    }
    static eng::SceneObject* Search(const std::vector<eng::SceneObject*>& roots, const std::string& name) {
        std::vector<eng::SceneObject*> matches;
        for (auto* root : roots) Collect(*root, name, matches);
        for (auto* match : matches)
            if (match->ActiveInHierarchy()) return match;
        return matches.empty() ? nullptr : matches.front();
    }

    void Push(SDL_Event event) {
        if (SDL_PushEvent(&event) < 0) throw std::runtime_error(std::string("SDL_PushEvent: ") + SDL_GetError());
    }
    // Screen pixels to the window's own coordinates (they differ on a high-density display).
    eng::Vec2 ToWindow(eng::Vec2 screen) const {
        eng::Platform* platform = _engine.GetPlatform();
        if (!platform->Window()) return screen;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(platform->Window(), &ww, &wh);
        if (ww <= 0 || wh <= 0 || platform->Width() <= 0 || platform->Height() <= 0) return screen;
        return {screen.x * float(ww) / float(platform->Width()), screen.y * float(wh) / float(platform->Height())};
    }
    Uint32 WindowId() const {
        eng::Platform* platform = _engine.GetPlatform();
        return platform->Window() ? SDL_GetWindowID(platform->Window()) : 0;
    }
    SDL_Event MouseButton(Uint32 type, eng::Vec2 screen) const {
        eng::Vec2 at = ToWindow(screen);
        SDL_Event e{};
        e.type = type;
        e.button.windowID = WindowId();
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = int(at.x + 0.5f);
        e.button.y = int(at.y + 0.5f);
        return e;
    }
    SDL_Event MouseMotion(eng::Vec2 screen) const {
        eng::Vec2 at = ToWindow(screen), from = ToWindow(_last);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = WindowId();
        e.motion.which = 0;
        e.motion.state = _down ? SDL_BUTTON_LMASK : 0;
        e.motion.x = int(at.x + 0.5f);
        e.motion.y = int(at.y + 0.5f);
        e.motion.xrel = e.motion.x - int(from.x + 0.5f);
        e.motion.yrel = e.motion.y - int(from.y + 0.5f);
        return e;
    }
    SDL_Event Finger(Uint32 type, eng::Vec2 screen) const {
        eng::Platform* platform = _engine.GetPlatform();
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 1;
        e.tfinger.x = screen.x / float(platform->Width());
        e.tfinger.y = screen.y / float(platform->Height());
        e.tfinger.dx = (screen.x - _last.x) / float(platform->Width());
        e.tfinger.dy = (screen.y - _last.y) / float(platform->Height());
        e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
        e.tfinger.windowID = WindowId();
        return e;
    }
    SDL_Event Key(Uint32 type, SDL_Keycode key) const {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = WindowId();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = 0;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        return e;
    }

    eng::Engine& _engine;
    double _frameSeconds;
    Pointer _pointer = Pointer::Mouse;
    eng::Vec2 _last{};
    bool _down = false;
};

}  // namespace carrom::testing
