#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace carrom {

// An on/off switch drawn with one of two pictures; a click flips it. Only a real change is reported,
// so an owner that sets the first value and then subscribes hears only the player's changes.
class ToggleButton final : public eng::Component {
public:
    eng::Event<bool> onValueChanged;

    void SetImage(eng::Image* image) { _image = image; }
    void SetStates(std::shared_ptr<eng::Sprite> trueState, std::shared_ptr<eng::Sprite> falseState) {
        _trueState = std::move(trueState);
        _falseState = std::move(falseState);
    }
    // The value before the component is created, as an editor sets it.
    void SetInitialValue(bool value) { _value = value; }

    bool Value() const { return _value; }
    void SetValue(bool value);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ShowState();

    bool _value = false;
    eng::Ref<eng::Image> _image;
    std::shared_ptr<eng::Sprite> _trueState, _falseState;
    eng::Ref<eng::Button> _button;
    eng::ListenerId _clickListener = 0;
};

}  // namespace carrom
