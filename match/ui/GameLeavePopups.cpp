#include "match/ui/GameLeavePopups.h"

namespace carrom {

eng::Task<> GameLeavePopups::ShowGameLeaveOpponentPopupAsync(eng::CancellationToken ct) {
    eng::Ref<PopupController> popups = _popupController;
    if (!popups || ct.IsCancellationRequested()) co_return;
    // Nobody waits for its answer: the notice only has to be on its way.
    eng::Forget(popups->ShowPopUpWithResultAsync(GameLeaveOpponentPopupClassName, std::move(ct)));
    co_return;
}

eng::Task<> GameLeavePopups::ShowGameLeavePopupWithResultAsync() {
    eng::Ref<PopupController> popups = _popupController;
    if (!popups) co_return;
    co_await popups->ShowPopUpWithResultAsync(GameLeavePopupClassName, eng::CancellationToken::None());
}

}  // namespace carrom
