#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Slider;
class Sprite;
}  // namespace eng

namespace carrom {

class InteractiveObject;
class PowerView;

// The human side's slider under the board: its value is the striker's place on the baseline, its
// handle shows the striker and the power emblem, and an interactive object beside it reports the
// finger going down and up.
class SliderView final : public eng::Component {
public:
    void Setup(eng::Slider& slider, eng::Image& handle, PowerView& powerView, InteractiveObject& interactiveObject);

    eng::Slider* Slider() const { return _slider.Get(); }
    eng::Image* Handle() const { return _handle.Get(); }
    InteractiveObject* Interactive() const { return _interactiveObject.Get(); }
    carrom::PowerView* GetPowerView() const { return _powerView.Get(); }
    float Value() const;
    // As the player would: the slider's listeners hear it.
    void SetValue(float value);

    void Initialize();
    void SetSprite(std::shared_ptr<eng::Sprite> strikerSprite, std::shared_ptr<eng::Sprite> powerSprite);
    void SetInteractable(bool value);

private:
    eng::Ref<eng::Slider> _slider;
    eng::Ref<eng::Image> _handle;
    eng::Ref<carrom::PowerView> _powerView;
    eng::Ref<InteractiveObject> _interactiveObject;
};

}  // namespace carrom
