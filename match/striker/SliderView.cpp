/*
 * Passes the value, the pictures and the on/off state through to the four parts that Setup wires:
 * slider, handle, power emblem and interactive object. Calls look a part up at the moment of use
 * and skip it when it is missing, so before Setup they do nothing and Value reads 0.
 */
#include "match/striker/SliderView.h"

#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/core/InteractiveObject.h"
#include "match/striker/PowerView.h"

namespace carrom {

void SliderView::Setup(eng::Slider& slider, eng::Image& handle, carrom::PowerView& powerView,
                       InteractiveObject& interactiveObject) {
    _slider = slider;
    _handle = handle;
    _powerView = powerView;
    _interactiveObject = interactiveObject;
}

float SliderView::Value() const {
    eng::Slider* slider = _slider.Get();
    return slider ? slider->Value() : 0.0f;
}

void SliderView::SetValue(float value) {
    if (eng::Slider* slider = _slider.Get()) slider->SetValue(value);
}

void SliderView::Initialize() {
    if (carrom::PowerView* power = _powerView.Get()) power->Initialize();
}

void SliderView::SetSprite(std::shared_ptr<eng::Sprite> strikerSprite, std::shared_ptr<eng::Sprite> powerSprite) {
    // A skin without a picture keeps what the handle shows.
    if (eng::Image* handle = _handle.Get(); handle && strikerSprite) handle->SetSprite(std::move(strikerSprite));
    if (carrom::PowerView* power = _powerView.Get(); power && powerSprite) power->SetSprite(std::move(powerSprite));
}

// Slider, finger reports and emblem are switched together, so the emblem on the handle goes along
// with whether the player can drag it.
void SliderView::SetInteractable(bool value) {
    if (eng::Slider* slider = _slider.Get()) {
        slider->SetEnabled(value);
        slider->SetInteractable(value);
    }
    if (InteractiveObject* interactive = _interactiveObject.Get()) interactive->interactable = value;
    if (carrom::PowerView* power = _powerView.Get()) power->SetActive(value);
}

}  // namespace carrom
