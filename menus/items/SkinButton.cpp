/*
 * Ties a button, an image and a selection marker to one skin model and passes clicks on through
 * OnClick with itself as the argument. SetParts may be called again, and parts that are null or
 * already destroyed are skipped.
 */
#include "menus/items/SkinButton.h"

#include <utility>

namespace carrom {

void SkinButton::SetParts(eng::Button* button, eng::Image* image, eng::SceneObject* selectedState) {
    // The listener captures this object, so it is removed from the old button before the new one
    // is stored.
    if (_listening && _button.Get()) _button.Get()->OnClick().RemoveListener(_clickListener);
    _listening = false;
    _button = eng::Ref<eng::Button>(button);
    _image = eng::Ref<eng::Image>(image);
    _selectedState = eng::Ref<eng::SceneObject>(selectedState);
    Listen();
}

void SkinButton::Listen() {
    if (auto* button = _button.Get()) {
        _clickListener = button->OnClick().AddListener([this] { OnClick.Invoke(*this); });
        _listening = true;
    }
}

void SkinButton::Setup(std::shared_ptr<SkinModel> model) {
    _model = std::move(model);
    // The scene tree names each button after its skin.
    if (_model) GetObject().SetName(_model->Name());
    // Without a model the image is cleared rather than left with the previous skin.
    if (auto* image = _image.Get()) image->SetSprite(_model ? _model->Sprite() : nullptr);
}

void SkinButton::SetAvailable(bool value) {
    if (auto* button = _button.Get()) button->SetInteractable(value);
}

void SkinButton::SetSelected(bool value) {
    if (auto* state = _selectedState.Get()) state->SetActive(value);
}

bool SkinButton::IsSelected() const {
    // The marker's own active flag is the only record of the selection, so without a marker the
    // answer is false.
    auto* state = _selectedState.Get();
    return state && state->ActiveSelf();
}

void SkinButton::OnDestroyed() {
    if (_listening && _button.Get()) _button.Get()->OnClick().RemoveListener(_clickListener);
    _listening = false;
    OnClick.RemoveAllListeners();
}

}  // namespace carrom
