/*
 * Creation resolves the popup and subscribes its Close to the click's event; destruction disposes
 * the subscription, and without a click source nothing is subscribed.
 */
#include "framework/ui/ReactCloseWindowHandler.h"

#include "engine/core/SceneObject.h"

namespace carrom {

void ReactCloseWindowHandler::OnCreated() {
    if (!_popupView) _popupView = GetObject().GetComponent<PopupView<>>();
    ReactUIClick* click = _reactUIClick.Get();
    if (!click) return;
    _subscription = click->OnReact().Subscribe([popup = _popupView] {
        if (popup) popup->Close();
    });
}

void ReactCloseWindowHandler::OnDestroyed() {
    _subscription.Dispose();
}

}  // namespace carrom
