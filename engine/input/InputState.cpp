/*
 * Turns SDL events and injected input into state that holds still for a whole frame. OnEvent and
 * the Inject methods only fill the pending members; BeginFrame, hooked to the Events phase, drains
 * them in arrival order and rewrites what the getters return. A press and release that fall
 * between two frames therefore both show. Mouse and touch are kept apart, and SDL's copies of one
 * as the other are dropped.
 */
#include "engine/input/InputState.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/ScreenCoordinates.h"

namespace eng {

InputState::InputState(Engine& engine) : _engine(engine) {
    _listener = engine.AddEventListener([this](const SDL_Event& e) { OnEvent(e); });
    _hook = engine.AddHook(FramePhase::Events, [this] { BeginFrame(); });
}

// Both callbacks capture this, so they must be taken off the engine before the object goes.
InputState::~InputState() {
    _engine.RemoveEventListener(_listener);
    _engine.RemoveHook(_hook);
}

Key InputState::KeyFromSdl(int32_t keycode) {
    switch (keycode) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        // Unmapped keys are still queued, as Unknown; BeginFrame skips them.
        default:
            return Key::Unknown;
    }
}

void InputState::InjectKeyDown(Key key) {
    _pendingKeys.emplace_back(key, true);
}
void InputState::InjectKeyUp(Key key) {
    _pendingKeys.emplace_back(key, false);
}

void InputState::InjectTouch(int64_t fingerId, Vec2 position, TouchPhase phase) {
    _pendingTouches.push_back({fingerId, position, phase});
}

// Button changes queue up, but only the last position is kept: a press at (10, 10) and a move to
// (50, 50) before the next frame report the press at (50, 50).
void InputState::InjectMouseButton(bool down, Vec2 position) {
    _pendingMouseButtons.push_back(down);
    _pendingMouse = position;
}

void InputState::OnEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // SDL repeats key-down while a key is held; passing those on would make GetKeyDown
            // true again without a new press.
            if (!e.key.repeat) _pendingKeys.emplace_back(KeyFromSdl(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP:
            _pendingKeys.emplace_back(KeyFromSdl(e.key.keysym.sym), false);
            break;
        case SDL_TEXTINPUT:
            _pendingText += e.text.text;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches reach us as touches; the mouse copies SDL makes of them would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            InjectMouseButton(e.type == SDL_MOUSEBUTTONDOWN,
                              ScreenCoordinates::FromWindow(_engine, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            _pendingMouse = ScreenCoordinates::FromWindow(_engine, e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL made this touch from the mouse, which is already counted as mouse input.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            InjectTouch(e.tfinger.fingerId, ScreenCoordinates::FromTouch(_engine, e.tfinger.x, e.tfinger.y), phase);
            break;
        }
        default:
            break;
    }
}

void InputState::BeginFrame() {
    _down.fill(false);
    _up.fill(false);
    // A key pressed and released in one batch ends with _down and _up true and _held false.
    for (auto [key, down] : _pendingKeys) {
        if (key == Key::Unknown) continue;
        if (down) {
            _down[Index(key)] = true;
            _held[Index(key)] = true;
        } else {
            _up[Index(key)] = true;
            _held[Index(key)] = false;
        }
    }
    _pendingKeys.clear();
    _text = std::move(_pendingText);
    // A moved-from string has unspecified contents, so it is emptied before new text is appended.
    _pendingText.clear();

    // The order matters: drop the endings already shown, reset the rest to Stationary, then mark
    // the postponed endings. Marked any earlier, they would be erased or reset before a reader saw
    // them.
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : _touches) t.phase = TouchPhase::Stationary;
    for (int64_t id : _endNextFrame)
        for (auto& t : _touches)
            if (t.fingerId == id) t.phase = TouchPhase::Ended;
    _endNextFrame.clear();
    std::vector<int64_t> begunNow;
    for (auto& p : _pendingTouches) {
        auto it =
            std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == p.fingerId; });
        if (p.phase == TouchPhase::Began) {
            // A second finger refused here gets no entry, so its later moves and its end are
            // skipped below, even once the first finger has lifted.
            if (it != _touches.end() || (!_multiTouch && !_touches.empty())) continue;
            _touches.push_back({p.fingerId, p.position, TouchPhase::Began});
            begunNow.push_back(p.fingerId);
            continue;
        }
        if (it == _touches.end()) continue;
        it->position = p.position;
        bool fresh = std::find(begunNow.begin(), begunNow.end(), p.fingerId) != begunNow.end();
        // A touch that began and ended between two frames still shows its beginning first.
        if (p.phase == TouchPhase::Ended && !fresh) it->phase = TouchPhase::Ended;
        if (p.phase == TouchPhase::Moved && !fresh) it->phase = TouchPhase::Moved;
        // A quick tap is spread over frames: Began now with its last position, Ended in the next
        // frame, gone in the one after.
        if (p.phase == TouchPhase::Ended && fresh) _endNextFrame.push_back(p.fingerId);
    }
    _pendingTouches.clear();

    _mouseDown = _mouseUp = false;
    for (bool down : _pendingMouseButtons) {
        if (down) {
            _mouseDown = true;
            _mouseHeld = true;
        } else {
            _mouseUp = true;
            _mouseHeld = false;
        }
    }
    _pendingMouseButtons.clear();
    // _pendingMouse is not cleared, so a frame without mouse events keeps the last position.
    _mousePosition = _pendingMouse;
}

}  // namespace eng
