/*
 * Forwards each static call to the InputState service of whichever engine is current, so game code
 * needs no engine reference and no input state lives here. What the polling calls return changes
 * when that service begins a new frame.
 */
#pragma once
#include <string>

#include "engine/input/InputState.h"

namespace eng {

// The current engine's polled input, as the game reads it once per frame.
class Input {
public:
    static bool GetKeyDown(Key key) { return State().GetKeyDown(key); }
    static bool GetKey(Key key) { return State().GetKey(key); }
    static bool GetKeyUp(Key key) { return State().GetKeyUp(key); }
    static const std::string& InputString() { return State().InputString(); }
    static int TouchCount() { return State().TouchCount(); }
    static const Touch& GetTouch(int index) { return State().GetTouch(index); }
    static bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
    static bool GetMouseButton(int button) { return State().GetMouseButton(button); }
    static bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
    static Vec2 MousePosition() { return State().MousePosition(); }
    static void SetMultiTouchEnabled(bool enabled) { State().SetMultiTouchEnabled(enabled); }

    // Looked up on every call rather than kept, so a change of the current engine takes effect at
    // once.
    static InputState& State() { return Engine::Current().Service<InputState>(); }
};

}  // namespace eng
