#include "menus/inventory/InventoryPages.h"

#include <tuple>

#include "store/purchase/InGamePurchaseController.h"

namespace carrom {

eng::Task<bool> BuyForGems(InGamePurchaseController* purchases, UserSaveFile& save, const InventoryItem& item,
                           bool isPower) {
    if (!purchases) co_return false;
    if (!co_await purchases->TryPurchase(item.Skin, CurrencyType::Gems, item.Gems, true, true)) co_return false;
    save.Data().inventoryPurchases.push_back(item.Skin);
    // Pieces collected while it was locked stay with it.
    auto& statuses = isPower ? save.Data().powerStatuses : save.Data().itemStatuses;
    for (auto& status : statuses)
        if (status.Name == item.Skin) {
            if (status.Level < 1) status.Level = 1;
            break;
        }
    save.Save();
    co_return true;
}

void StrikersViewController::SetupButton(StrikerButton& button) {
    StrikerViewInfo data = _upgradeEngine->GetStrikerData(button.Model()->Name());
    button.SetOnPowerPoints(_onPowerPoints);
    button.SetupData(data);
}

SkinInfo::Models StrikersViewController::OrderModels(Models models) {
    // Level, then below the top before at the top, then pieces.
    auto key = [this](const std::string& skin) {
        StrikerViewInfo info = _upgradeEngine->GetStrikerData(skin);
        return std::make_tuple(info.Level, !info.IsTopLevel, info.OldPieces);
    };
    return SortBy(std::move(models), _userSaveFile->Profile().strikerSkin.Value(), key);
}

void PucksViewController::SetupButton(PuckButton& button) {
    PucksViewInfo data = _upgradeEngine->GetPuckData(button.Model()->Name());
    button.SetupData(data);
    button.SetupPuck(data.Level, data.OldPieces, data.UnlockPieces, data.Rarity);
}

SkinInfo::Models PucksViewController::OrderModels(Models models) {
    auto key = [this](const std::string& skin) {
        ItemStatus status = _userSaveFile->GetItemStatus(skin);
        return std::make_tuple(status.Level, status.Pieces);
    };
    return SortBy(std::move(models), _userSaveFile->Profile().puckSkin.Value(), key);
}

void PowersViewController::SetupButton(PowerButton& button) {
    StrikerViewInfo data = _upgradeEngine->GetPowerData(button.Model()->Name());
    button.SetupData(data);
    button.SetupPower(data.IsTopLevel, data.Level, data.OldPieces, data.UnlockPieces);
}

SkinInfo::Models PowersViewController::OrderModels(Models models) {
    auto key = [this](const std::string& skin) {
        ItemStatus status = _userSaveFile->GetPowerStatus(skin);
        return std::make_tuple(status.Level, status.Pieces);
    };
    return SortBy(std::move(models), _userSaveFile->Profile().powerSkin.Value(), key);
}

}  // namespace carrom
