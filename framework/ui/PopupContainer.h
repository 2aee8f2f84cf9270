#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ui/IWindowView.h"
#include "framework/ui/PopupView.h"

namespace carrom {

// Lets a plain object stand as the window of the popup it contains, so that the popup's show and hide
// animations play without the popup's own bookkeeping: showing neither activates the object nor puts
// the popup on the back-button stack, and waits for no result.
class PopupContainer final : public eng::Component, public IWindowView {
public:
    PopupView<>* GetPopupView() const { return _popupView.Get(); }
    void SetPopupView(PopupView<>* popupView) { _popupView = popupView; }

    // The popup's window show: buttons off, show animation, buttons on.
    eng::Task<> ShowAsync() override;
    eng::Task<> CloseAsync() override;
    eng::Task<> WaitCloseAsync(eng::CancellationToken ct) override;
    void Close() override;

private:
    // std::logic_error when there is none.
    PopupView<>& Popup() const;

    eng::Ref<PopupView<>> _popupView;
};

}  // namespace carrom
