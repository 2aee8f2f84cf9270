/*
 * Forwards the window calls to the contained popup, fetching it through its handle each time, so
 * an unset or destroyed popup throws instead of being dereferenced.
 */
#include "framework/ui/PopupContainer.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"

namespace carrom {

PopupView<>& PopupContainer::Popup() const {
    PopupView<>* popup = _popupView.Get();
    if (!popup) throw std::logic_error("The popup container '" + GetObject().Name() + "' has no popup.");
    return *popup;
}

eng::Task<> PopupContainer::ShowAsync() {
    // The overload without a token skips activation and the back-button stack.
    co_await Popup().ShowAsync();
}

eng::Task<> PopupContainer::CloseAsync() {
    co_await Popup().CloseAsync();
}

eng::Task<> PopupContainer::WaitCloseAsync(eng::CancellationToken ct) {
    co_await Popup().WaitCloseAsync(std::move(ct));
}

void PopupContainer::Close() {
    Popup().Close();
}

}  // namespace carrom
