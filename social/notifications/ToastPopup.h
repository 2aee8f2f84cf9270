#pragma once
#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Frames.h"
#include "framework/extras/TaskExtensions.h"
#include "framework/ui/PopupView.h"

namespace carrom {

// A friend toast: shown, kept for its time on the game clock, closed. Closing it earlier (the back key)
// also stops its own timer, so that timer never closes a later toast shown in the same popup.
template <class TPopupData>
class ToastPopup : public PopupView<TPopupData> {
public:
    eng::Task<> ShowAsync(eng::CancellationToken ct) override {
        eng::Ref<ToastPopup> self(this);
        _timer.Cancel();
        _timer = eng::CancellationTokenSource::CreateLinkedTokenSource(ct, eng::CancellationToken::None());
        eng::CancellationToken timer = _timer.Token();
        co_await PopupView<TPopupData>::ShowAsync(ct);
        if (!self || timer.IsCancellationRequested()) co_return;
        co_await TaskExtensions::SafeAsync(eng::DelayAsync(eng::LifetimeOwner(self), ShowMilliseconds(), timer));
        if (!self || timer.IsCancellationRequested()) co_return;
        co_await this->CloseAsync();
    }
    eng::Task<> CloseAsync() override {
        _timer.Cancel();
        co_await PopupView<TPopupData>::CloseAsync();
    }

protected:
    virtual double ShowMilliseconds() const = 0;
    void OnDestroyed() override {
        _timer.Cancel();
        PopupView<TPopupData>::OnDestroyed();
    }

private:
    eng::CancellationTokenSource _timer;
};

}  // namespace carrom
