/*
 * Abstract source of striker input. A derived module raises three events through the protected
 * Invoke methods and implements the two enable switches, which SetEnabled sets together. Slider
 * begin, move and finish share one event and are told apart by the SliderState sent along with the
 * value. A release carries no data, so a listener that needs the direction at that moment has to
 * keep it from the last direction event.
 */
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reactive/Event.h"
#include "match/striker/SliderState.h"

namespace carrom {

// Where a striker's aim, release and slider moves come from.
class StrikerInputModule : public eng::Component {
public:
    using DirectionDelegate = std::function<void(eng::Vec3 direction, bool interpolate)>;
    using SliderDelegate = std::function<void(float sliderValue, SliderState sliderState)>;

    eng::Event<eng::Vec3, bool> OnDirectionChanged;
    eng::Event<> OnRelease;
    eng::Event<float, SliderState> OnSliderChanged;

    // The drag on the striker.
    virtual void SetStrikerEnabled(bool value) = 0;
    virtual void SetSliderEnabled(bool value) = 0;
    void SetEnabled(bool value) {
        SetStrikerEnabled(value);
        SetSliderEnabled(value);
    }

protected:
    StrikerInputModule() = default;

    void InvokeDirectionChanged(eng::Vec3 direction, bool interpolate) {
        OnDirectionChanged.Raise(direction, interpolate);
    }
    void InvokeRelease() { OnRelease.Raise(); }
    void InvokeSliderBegin(float t) { OnSliderChanged.Raise(t, SliderState::Begin); }
    void InvokeSliderMove(float t) { OnSliderChanged.Raise(t, SliderState::Move); }
    void InvokeSliderFinish(float t) { OnSliderChanged.Raise(t, SliderState::Finish); }
};

}  // namespace carrom
