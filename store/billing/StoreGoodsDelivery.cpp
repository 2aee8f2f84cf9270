/*
 * Looks the product id up in the remote config, among gem packs first, then coin packs, then
 * golden shots, and credits the first match only. A false result means nothing was credited here,
 * so the caller must not take the purchase as granted.
 */
#include "store/billing/StoreGoodsDelivery.h"

#include "engine/log/Log.h"

namespace carrom {

bool StoreGoodsDelivery::Deliver(const BillingProduct& product) {
    const std::string& id = product.Definition().Id();
    const GlobalConfig& config = _config->Data();
    for (const auto& item : config.Shop.Gems)
        if (item.productid == id) {
            _userSaveFile->ChangeBalance(CurrencyType::Gems, item.Amount, false);
            return true;
        }
    for (const auto& item : config.Shop.Coins)
        if (item.productid == id) {
            _userSaveFile->ChangeBalance(CurrencyType::Coins, item.Amount, false);
            return true;
        }
    if (id == config.LuckyShot.GoldenShotsProductId) {
        _userSaveFile->AddGoldenShots(config.LuckyShot.GoldenShotsCount);
        return true;
    }
    eng::EngineLog::Warning("No goods to grant here for " + id + "; it waits for its own screen");
    return false;
}

}  // namespace carrom
