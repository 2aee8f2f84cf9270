#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int64_t fingerId = 0;
    Vec2 position;  // screen pixels, top-left origin
    TouchPhase phase = TouchPhase::Began;
};

// What the keys, touches and the mouse did, polled once per frame: events that arrive between two
// frames (from SDL or injected by tests) show in the next frame, from its Events phase to its end.
class InputState {
public:
    explicit InputState(Engine& engine);
    ~InputState();
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    bool GetKeyDown(Key key) const { return _down[Index(key)]; }
    bool GetKey(Key key) const { return _held[Index(key)]; }
    bool GetKeyUp(Key key) const { return _up[Index(key)]; }
    // Text typed this frame (UTF-8).
    const std::string& InputString() const { return _text; }

    int TouchCount() const { return int(_touches.size()); }
    const Touch& GetTouch(int index) const { return _touches.at(size_t(index)); }
    // Only the first finger is reported while multi-touch is off.
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }
    bool MultiTouchEnabled() const { return _multiTouch; }

    bool GetMouseButtonDown(int button) const { return button == 0 && _mouseDown; }
    bool GetMouseButton(int button) const { return button == 0 && _mouseHeld; }
    bool GetMouseButtonUp(int button) const { return button == 0 && _mouseUp; }
    Vec2 MousePosition() const { return _mousePosition; }

    // Tests: these arrive as if from the platform, visible from the next frame.
    void InjectKeyDown(Key key);
    void InjectKeyUp(Key key);
    void InjectText(const std::string& text) { _pendingText += text; }
    void InjectTouch(int64_t fingerId, Vec2 position, TouchPhase phase);
    void InjectMouseButton(bool down, Vec2 position);
    void InjectMouseMove(Vec2 position) { _pendingMouse = position; }

    static Key KeyFromSdl(int32_t keycode);

private:
    static size_t Index(Key key) { return size_t(key); }
    void OnEvent(const SDL_Event& event);
    void BeginFrame();

    struct PendingTouch {
        int64_t fingerId;
        Vec2 position;
        TouchPhase phase;
    };

    Engine& _engine;
    HookId _listener = 0;
    HookId _hook = 0;
    static constexpr size_t KeyCount = size_t(Key::Count);
    std::array<bool, KeyCount> _down{}, _held{}, _up{};
    std::vector<std::pair<Key, bool>> _pendingKeys;
    std::string _text, _pendingText;
    std::vector<Touch> _touches;
    std::vector<PendingTouch> _pendingTouches;
    std::vector<int64_t> _endNextFrame;
    bool _multiTouch = true;
    bool _mouseDown = false, _mouseHeld = false, _mouseUp = false;
    std::vector<bool> _pendingMouseButtons;
    Vec2 _mousePosition, _pendingMouse;
};

}  // namespace eng
