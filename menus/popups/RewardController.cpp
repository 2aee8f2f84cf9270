/*
 * Pays out a reward and then shows it. Both ways of paying settle the save before the first
 * suspension, so the payment stands even if the popup never appears. They differ in that one adds
 * to the balance, while the other releases an amount that was held back.
 */
#include "menus/popups/RewardController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/di/Resolver.h"
#include "menus/popups/GamePopups.h"

namespace carrom {

void RewardController::Construct(eng::Resolver& resolver) {
    Construct(resolver.Get<UserSaveFile>(), resolver.Get<PopupController>().get());
}

void RewardController::Construct(std::shared_ptr<UserSaveFile> userSaveFile, PopupController* popupController) {
    _userSaveFile = std::move(userSaveFile);
    _popupController = popupController;
}

eng::Task<> RewardController::ShowRewardAsync(CurrencyData currencyData) {
    if (!_userSaveFile) throw std::logic_error("the reward controller has no player save");
    _userSaveFile->ChangeBalance(currencyData, false);
    // Checked only now, after the credit: a missing popup controller is reported, but the player
    // keeps the reward.
    eng::Ref<PopupController> popups = _popupController;
    if (!popups) throw std::logic_error("the reward controller has no popup controller");
    // With no cancellation passed in, the wait goes on until the popup itself ends.
    co_await popups->ShowPopUpWithResultAsync<TakeYourRewardPopup>(TakeYourRewardPopupData(currencyData),
                                                                   eng::CancellationToken::None());
}

eng::Task<> RewardController::ShowHeldBackRewardAsync(CurrencyData currencyData) {
    if (!_userSaveFile) throw std::logic_error("the reward controller has no player save");
    _userSaveFile->ShowPending(currencyData.type, currencyData.value);
    eng::Ref<PopupController> popups = _popupController;
    if (!popups) throw std::logic_error("the reward controller has no popup controller");
    co_await popups->ShowPopUpWithResultAsync<TakeYourRewardPopup>(TakeYourRewardPopupData(currencyData),
                                                                   eng::CancellationToken::None());
}

}  // namespace carrom
