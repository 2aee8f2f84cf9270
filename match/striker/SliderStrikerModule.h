#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace carrom {

class SliderView;
class StrikerLine;

// The striker's place on its baseline as a fraction from 0 (left end) to 1 (right end), mirrored on
// the side's slider. The value itself is not clamped; every conversion to a world position is.
class SliderStrikerModule final : public eng::Component {
public:
    // The baseline, and the slider (none for the opponent).
    void Construct(StrikerLine& strikerLine, SliderView* sliderView);
    StrikerLine* Line() const { return _strikerLine.Get(); }
    SliderView* GetSliderView() const { return _sliderView.Get(); }

    float Value() const { return _value; }
    // Also moves the slider, without waking its listeners: code moving the striker never feeds back
    // into the player's slider input.
    void SetValue(float value);

    eng::Vec3 GetPosition(float value) const;
    float GetValue(float positionX) const;
    float GetValue(eng::Vec2 position) const { return GetValue(position.x); }
    bool IsInRange(float positionX) const;

private:
    void UpdateSliderView();
    const StrikerLine& RequireLine() const;

    eng::Ref<StrikerLine> _strikerLine;
    eng::Ref<SliderView> _sliderView;
    float _value = 0.5f;
};

}  // namespace carrom
