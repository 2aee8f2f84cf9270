/*
 * Keeps the value, the picture and the subscribers in step. Clicks and outside callers both go
 * through SetValue, which stores and redraws before it raises the event, so a listener that reads
 * Value already gets the new one.
 */
#include "menus/widgets/ToggleButton.h"

#include "engine/core/SceneObject.h"

namespace carrom {

void ToggleButton::OnCreated() {
    // SetInitialValue stores without drawing, so the first picture is set here.
    ShowState();
    _button = GetObject().GetComponent<eng::Button>();
    if (auto* button = _button.Get()) {
        eng::Ref<ToggleButton> self(this);
        _clickListener = button->OnClick().AddListener([self] {
            if (auto* toggle = self.Get()) toggle->SetValue(!toggle->Value());
        });
    }
}

void ToggleButton::OnDestroyed() {
    if (auto* button = _button.Get()) button->OnClick().RemoveListener(_clickListener);
    onValueChanged.Clear();
}

void ToggleButton::SetValue(bool value) {
    if (value == _value) return;
    _value = value;
    ShowState();
    onValueChanged.Raise(value);
}

void ToggleButton::ShowState() {
    if (auto* image = _image.Get()) image->SetSprite(_value ? _trueState : _falseState);
}

}  // namespace carrom
