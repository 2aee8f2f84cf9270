/*
 * Checks the level first and the coins second, so a player below the league's level is never
 * offered a purchase.
 */
#include "menus/road/LeagueEntry.h"

#include "engine/tasks/Task.h"
#include "menus/popups/GamePopups.h"

namespace carrom {
namespace {

const char* ModeName(GameMode mode) {
    return mode == GameMode::Classic ? "Classic" : "Freestyle";
}

}  // namespace

eng::Task<bool> CanEnterLeague(const LeagueInfo& league, GameMode mode, const UserSaveFile& userSaveFile,
                               InGamePurchaseController* purchases, PopupController* popups, bool withShop) {
    if (userSaveFile.Level() < league.MinLevel()) {
        // The popup is started but not awaited: the caller gets its refusal without waiting for
        // the player to close it.
        if (popups) eng::Forget(popups->ShowPopUpAsync<LevelLockPopup>(LevelLockPopupData(league.MinLevel()), {}));
        co_return false;
    }
    const int fee = league.CoinsEntryFee();
    // A balance equal to the fee is enough: 500 coins cover a fee of 500, while 499 go on to the
    // purchase.
    if (userSaveFile.Balance(CurrencyType::Coins) >= fee) co_return true;
    if (!purchases) co_return false;
    // The pre-match scene takes the fee: an accepted conversion only credits the coins.
    co_return co_await purchases->TryPurchase(league.Name() + "_" + ModeName(mode), CurrencyType::Coins, fee, true,
                                              withShop, PurchaseCharge::ByCaller);
}

}  // namespace carrom
