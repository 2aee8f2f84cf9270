#pragma once
#include "engine/core/Math.h"
#include "match/communicator/StrikerMoveType.h"

namespace carrom {

// One animated move of the opponent's striker, shown on screen before its shot. Only the value that
// belongs to `type` is set; the other stays zero.
class StrikerMoveData {
public:
    StrikerMoveType type = StrikerMoveType::Slider;
    float sliderValue = 0;  // Slider: the target place along the baseline, as a slider value
    eng::Vec2 direction;    // Direction: the target aim direction
    float duration = 0;     // seconds the move takes on screen
    bool mirrored = false;

    StrikerMoveData() = default;
    StrikerMoveData(StrikerMoveType type_, float duration_) : type(type_), duration(duration_) {}

    static StrikerMoveData CreateSlider(float sliderValue, float duration) {
        StrikerMoveData data(StrikerMoveType::Slider, duration);
        data.sliderValue = sliderValue;
        return data;
    }
    static StrikerMoveData CreateDirection(eng::Vec2 direction, float duration) {
        StrikerMoveData data(StrikerMoveType::Direction, duration);
        data.direction = direction;
        return data;
    }
};

}  // namespace carrom
