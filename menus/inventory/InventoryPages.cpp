/*
 * Carries out a gem purchase and gives the striker, puck and power pages their own card order and
 * card setup. The shared page template first asks OrderModels for the order, then runs SetupButton
 * on each card, so both work from what the save and the upgrade engine hold at that moment. The
 * powers page also subscribes to the equipped skins in the profile, which keeps the pictures in
 * its head current between setups.
 */
#include "menus/inventory/InventoryPages.h"

#include <cmath>
#include <tuple>

#include "engine/core/Engine.h"
#include "framework/extras/ReactiveExtension.h"

#include "store/purchase/InGamePurchaseController.h"

namespace carrom {

eng::Task<bool> BuyForGems(InGamePurchaseController* purchases, UserSaveFile& save, const InventoryItem& item,
                           bool isPower) {
    // A page may have no purchase controller; the purchase then counts as not made and the save is
    // untouched.
    if (!purchases) co_return false;
    // The item is saved with its price. Borrowed: the player's file outlives every screen.
    auto grant = [&save, skin = item.Skin, isPower] {
        // The skin is copied into the callback, so the grant does not depend on the caller's item.
        save.Data().inventoryPurchases.push_back(skin);
        // Pieces collected while it was locked stay with it.
        auto& statuses = isPower ? save.Data().powerStatuses : save.Data().itemStatuses;
        // If no record has this name, none is added and the purchase list alone marks the item as
        // owned.
        for (auto& status : statuses)
            if (status.Name == skin) {
                // Only a level below 1 is raised: level 0 with 12 pieces becomes level 1 with 12
                // pieces, while level 3 stays 3.
                if (status.Level < 1) status.Level = 1;
                break;
            }
        // Comes after both changes so that one save covers the purchase and the level.
        save.Save();
        return true;
    };
    co_return co_await purchases->TryPurchase(item.Skin, CurrencyType::Gems, item.Gems, true, true,
                                              PurchaseCharge::Now, std::move(grant));
}

void StrikersViewController::SetupButton(StrikerButton& button) {
    StrikerViewInfo data = _upgradeEngine->GetStrikerData(button.Model()->Name());
    button.SetupData(data, _powerCollector.Get());
}

SkinInfo::Models StrikersViewController::OrderModels(Models models) {
    // Level, then below the top before at the top, then pieces.
    auto key = [this](const std::string& skin) {
        StrikerViewInfo info = _upgradeEngine->GetStrikerData(skin);
        // SortBy puts larger keys first, so level 3 below the top with 5 pieces precedes level 3
        // at the top with 40, and both precede level 2 with 90.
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
        // Level outweighs pieces: level 2 with 3 pieces comes before level 1 with 50.
        return std::make_tuple(status.Level, status.Pieces);
    };
    return SortBy(std::move(models), _userSaveFile->Profile().puckSkin.Value(), key);
}

void PowersViewController::Construct(eng::Resolver& resolver) {
    InventoryPageController::Construct(resolver);
    // These two are optional and may stay null, so they are tested before use.
    _skinInfo = resolver.TryGet<SkinInfo>();
    _itemDataProvider = resolver.TryGet<ItemDataProvider>();
}

// Hides the base method rather than overriding it, so it must be called on this type; a call
// through the base would set up the cards without the head.
void PowersViewController::Initialize(bool createButtons) {
    if (!_userSaveFile) return;
    // Set before the cards are built, because SetupButton shows each power's bonus for this
    // striker.
    _currentStriker = _userSaveFile->Profile().strikerSkin.Value();
    // One pair of subscriptions however often the page is shown.
    for (auto& subscription : _subscriptions) subscription.Dispose();
    _subscriptions.clear();
    // The handlers test this reference before each use, so a change that arrives after the page is
    // gone does nothing.
    eng::Ref<PowersViewController> self(this);
    ProfileData& profile = _userSaveFile->Profile();
    _subscriptions.push_back(ReactiveExtension::SubscribeOnValueChanged<std::string>(
        profile.powerSkin,
        [self](const std::string& skin) {
            if (auto* page = self.Get()) page->SetPower(skin);
        },
        this));
    _subscriptions.push_back(ReactiveExtension::SubscribeOnValueChanged<std::string>(
        profile.strikerSkin,
        [self](const std::string& skin) {
            if (auto* page = self.Get()) page->SetStrikerImage(skin);
        },
        this));
    const StrikerInventoryItem* striker = _itemDataProvider ? _itemDataProvider->GetStriker(_currentStriker) : nullptr;
    // An unknown striker clears the text instead of leaving the previous name.
    if (auto* name = _pageView ? _pageView->Name() : nullptr) name->SetPlainText(striker ? striker->Title : "");
    InventoryPageController::Initialize(createButtons);
}

void PowersViewController::SetPower(const std::string& skin) {
    if (!_pageView) return;
    if (auto* power = _pageView->Power(); power && _skinInfo) power->SetSprite(_skinInfo->GetPowerSprite(skin));
    if (auto* properties = _pageView->StrikerProperties()) properties->SetupData(_currentStriker);
}

void PowersViewController::SetStrikerImage(const std::string& skin) {
    if (auto* striker = _pageView ? _pageView->Striker() : nullptr; striker && _skinInfo)
        striker->SetSprite(_skinInfo->GetStrikerSprite(skin));
}

void PowersViewController::OnUpdate() {
    auto* power = _pageView ? _pageView->Power() : nullptr;
    // A duration of zero or less stops the turning and keeps the division below valid.
    if (!power || _rotateDuration <= 0) return;
    // With a duration of 10, a 0.5 second frame turns the picture by 18 degrees. The remainder
    // keeps the angle small: from -350 it goes to -368 and wraps to -8.
    _angle = std::fmod(_angle - 360.0f * eng::Engine::Current().Time().deltaTime / _rotateDuration, 360.0f);
    power->GetObject().GetTransform().SetLocalEulerAngles({0, 0, _angle});
}

void PowersViewController::OnDisabled() {
    // The picture starts upright when the page is next enabled.
    _angle = 0;
    if (auto* power = _pageView ? _pageView->Power() : nullptr)
        power->GetObject().GetTransform().SetLocalEulerAngles({0, 0, 0});
}

void PowersViewController::OnDestroyed() {
    for (auto& subscription : _subscriptions) subscription.Dispose();
    _subscriptions.clear();
    // The base still has to detach the info button's listener.
    InventoryPageController::OnDestroyed();
}

void PowersViewController::SetupButton(PowerButton& button) {
    StrikerViewInfo data = _upgradeEngine->GetPowerData(button.Model()->Name());
    button.SetupData(data);
    button.SetupPower(data.IsTopLevel, data.Level, data.OldPieces, data.UnlockPieces);
    // The bonus is drawn only when the record carries parameters.
    if (data.OldParams) button.ShowBonus(_currentStriker, *data.OldParams);
}

SkinInfo::Models PowersViewController::OrderModels(Models models) {
    auto key = [this](const std::string& skin) {
        ItemStatus status = _userSaveFile->GetPowerStatus(skin);
        return std::make_tuple(status.Level, status.Pieces);
    };
    return SortBy(std::move(models), _userSaveFile->Profile().powerSkin.Value(), key);
}

}  // namespace carrom
