#pragma once
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace carrom {

// Setting a control from code without waking its listeners, so that a value the game moves itself (the
// striker slider following the striker) never feeds back into the handlers of the player's input.
class UISetExtensions {
public:
    static void Set(eng::Toggle& toggle, bool value, bool sendCallback) {
        (toggle.*toggleSetMethod)(value, sendCallback);
    }
    static void Set(eng::Slider& slider, float value, bool sendCallback) {
        (slider.*sliderSetMethod)(value, sendCallback);
    }

private:
    static constexpr void (eng::Toggle::*toggleSetMethod)(bool, bool) = &eng::Toggle::Set;
    static constexpr void (eng::Slider::*sliderSetMethod)(float, bool) = &eng::Slider::Set;
};

}  // namespace carrom
