#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "framework/ui/PopupView.h"
#include "framework/ui/ReactUIClick.h"

namespace carrom {

// Closes a popup when its ReactUIClick reacts: a tap outside the panel closes the popup. The popup is
// the one on the same object unless another is given; both are taken when the component is created.
class ReactCloseWindowHandler final : public eng::Component {
public:
    ReactCloseWindowHandler() = default;
    ReactCloseWindowHandler(PopupView<>* popupView, ReactUIClick* reactUIClick)
        : _popupView(popupView), _reactUIClick(reactUIClick) {}

    void SetPopupView(PopupView<>* popupView) { _popupView = popupView; }
    void SetReactUIClick(ReactUIClick* reactUIClick) { _reactUIClick = reactUIClick; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    eng::Ref<PopupView<>> _popupView;
    eng::Ref<ReactUIClick> _reactUIClick;
    eng::Subscription _subscription;
};

}  // namespace carrom
