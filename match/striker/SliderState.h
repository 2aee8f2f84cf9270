#pragma once

namespace carrom {

// Where the finger is in one use of the striker slider.
enum class SliderState {
    None = 0,
    Begin = 1,   // finger down on the slider
    Move = 2,    // the value changed
    Finish = 3,  // finger lifted
};

}  // namespace carrom
