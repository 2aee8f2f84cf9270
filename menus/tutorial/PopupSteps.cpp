/*
 * Holds the waiting behind the popup steps: a popup is shown, then awaited until closed, and the
 * welcome step first prepares the turn and switches the match input off.
 */
#include "menus/tutorial/PopupSteps.h"

namespace carrom {

eng::Task<> ShowAndWaitCloseAsync(PopupView<>* popup, eng::CancellationToken ct) {
    eng::Ref<PopupView<>> ref(popup);
    if (!ref) co_return;
    co_await ref->ShowAsync(ct);
    // The popup can vanish while it is being shown, hence the second check.
    if (ct.IsCancellationRequested() || !ref) co_return;
    co_await ref->WaitCloseAsync(ct);
}

eng::Task<> WelcomeStep::StartAsync(eng::CancellationToken ct) {
    eng::Ref<WelcomeStep> self(this);
    if (auto* player = _playerController.Get()) co_await player->PrepareTurnAsync(ct);
    if (ct.IsCancellationRequested() || !self) co_return;
    if (auto* input = _inputModule.Get()) input->SetActive(false);
    if (auto* input = _strikerInput.Get()) input->SetEnabled(false);
    co_await ShowAndWaitCloseAsync(_welcomePopup.Get(), ct);
}

}  // namespace carrom
