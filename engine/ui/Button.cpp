/*
 * Passes a click on to the listeners, and drops it while the button is not interactable.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    _onClick.Invoke();
}

}  // namespace eng
