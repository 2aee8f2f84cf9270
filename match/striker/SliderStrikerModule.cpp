/*
 * Holds the striker's slider value, shows it on the slider view, and leaves the conversions
 * between slider value and x to the baseline. Construct has to supply the baseline before a
 * conversion is asked for; the slider view may be null, and then the value is simply kept.
 */
#include "match/striker/SliderStrikerModule.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "framework/extras/UISetExtensions.h"
#include "match/striker/SliderView.h"
#include "match/striker/StrikerLine.h"

namespace carrom {

void SliderStrikerModule::Construct(StrikerLine& strikerLine, SliderView* sliderView) {
    _strikerLine = strikerLine;
    _sliderView = sliderView;
}

void SliderStrikerModule::SetValue(float value) {
    // Stored first, because UpdateSliderView reads the field, and stored as given, with no
    // clamping here.
    _value = value;
    UpdateSliderView();
}

eng::Vec3 SliderStrikerModule::GetPosition(float value) const {
    return RequireLine().GetPosition(value);
}

float SliderStrikerModule::GetValue(float positionX) const {
    return RequireLine().GetSliderValue(positionX);
}

bool SliderStrikerModule::IsInRange(float positionX) const {
    return RequireLine().IsInRange(positionX);
}

void SliderStrikerModule::UpdateSliderView() {
    SliderView* view = _sliderView.Get();
    if (!view) return;
    if (eng::Slider* slider = view->Slider()) UISetExtensions::Set(*slider, _value, false);
}

// A missing baseline throws with the object's name, so the conversions above need no check of
// their own.
const StrikerLine& SliderStrikerModule::RequireLine() const {
    const StrikerLine* line = _strikerLine.Get();
    if (!line) throw std::logic_error("the striker's slider module on " + GetObject().Name() + " has no baseline");
    return *line;
}

}  // namespace carrom
