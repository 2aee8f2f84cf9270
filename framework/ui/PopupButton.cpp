/*
 * Relays clicks from the button on its own object, reading the result at click time, so a later
 * SetResult needs no new listener.
 */
#include "framework/ui/PopupButton.h"

#include "engine/core/SceneObject.h"

namespace carrom {

eng::Button* PopupButton::Button() {
    if (!_button) _button = GetObject().GetComponent<eng::Button>();
    return _button.Get();
}

void PopupButton::OnCreated() {
    if (eng::Button* button = Button()) _listener = button->OnClick().AddListener([this] { _onClick.Raise(_result); });
}

void PopupButton::OnDestroyed() {
    // OnCreated filled this handle.
    if (eng::Button* button = _button.Get()) button->OnClick().RemoveListener(_listener);
    _listener = 0;
}

}  // namespace carrom
