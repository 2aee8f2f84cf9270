/*
 * Holds the logic shared by the inventory pages: it orders the catalogue, has a selector create
 * the cards, fills each card in and turns its purchase click into a gem purchase. A page needs its
 * services from Construct and a selector from SetSelector before Initialize can do anything.
 * Derived pages supply the order, the card setup and the info popup through virtual hooks. After a
 * successful purchase the same setup hooks run again on that one card, so it shows the new state
 * without rebuilding the page.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/IInjectable.h"
#include "engine/di/Resolver.h"
#include "engine/tasks/Task.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/ui/PopupController.h"
#include "menus/inventory/InventoryButton.h"
#include "menus/inventory/StrikerButton.h"
#include "menus/inventory/StrikerPropertiesView.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/items/SkinSelectors.h"
#include "menus/items/UpgradeEngine.h"
#include "menus/popups/GamePopups.h"
#include "season/events/EquipPuckEventMessage.h"
#include "season/events/EquipStrikerEventMessage.h"
#include "store/purchase/InGamePurchaseController.h"

namespace carrom {

using StrikerSelectorController = EquipSelectorController<StrikerButton, EquipStrikerEventMessage>;
using PucksSelectorController = EquipSelectorController<PuckButton, EquipPuckEventMessage>;

// Ties the selector to the striker catalogue and to the profile property that holds the equipped
// striker; the property is returned by reference, so the selector works on the profile itself.
class StrikerSelectorControllerImpl final : public StrikerSelectorController {
public:
    Models GetModels() override { return _skinInfo->Strikers(); }
    eng::ReactiveProperty<std::string>& GetSaveProperty() override { return _userSaveFile->Profile().strikerSkin; }
};
class PucksSelectorControllerImpl final : public PucksSelectorController {
public:
    Models GetModels() override { return _skinInfo->Pucks(); }
    eng::ReactiveProperty<std::string>& GetSaveProperty() override { return _userSaveFile->Profile().puckSkin; }
};
// Unlike the striker and puck selectors, this one builds directly on SkinSelectorController and
// names no equip message.
class PowerSelectorController final : public SkinSelectorController<PowerButton> {
public:
    Models GetModels() override { return _skinInfo->Powers(); }
    eng::ReactiveProperty<std::string>& GetSaveProperty() override { return _userSaveFile->Profile().powerSkin; }
};

// Buys a locked item for gems through the purchase controller, which saves the item owned with its price.
eng::Task<bool> BuyForGems(InGamePurchaseController* purchases, UserSaveFile& save, const InventoryItem& item,
                           bool isPower);

// One page of the inventory: the selector's buttons, each set up from the item's view record, in the
// page's order, locked items bought for gems.
template <class TButton, class TSelector>
class InventoryPageController : public eng::Component, public eng::IInjectable {
public:
    using Models = SkinInfo::Models;

    // The save and the upgrade engine are shared and kept alive by the page. The purchase and
    // popup controllers are optional and held as plain pointers, so something else must own them
    // while the page is in use.
    void Construct(eng::Resolver& resolver) override {
        _userSaveFile = resolver.Get<UserSaveFile>();
        _upgradeEngine = resolver.Get<UpgradeEngine>();
        _purchases = resolver.TryGet<InGamePurchaseController>().get();
        _popupController = resolver.TryGet<PopupController>().get();
    }
    // The page's info button opens its info popup, without waiting for it.
    void SetInfoButton(eng::Button* infoButton) {
        // Detaches from the earlier button first, so replacing it leaves no listener there that
        // still points at this page. Passing null only detaches.
        RemoveInfoListener();
        _infoButton = infoButton;
        if (infoButton) _infoListener = infoButton->OnClick().AddListener([this] { ShowInfo(); });
    }
    void SetSelector(TSelector* selector) { _selector = selector; }
    // Dereferences the selector without a test, so SetSelector must have been called.
    TSelector& SelectorController() { return *_selector; }
    std::vector<TButton*>& Buttons() { return _selector->Buttons(); }

    void Initialize(bool createButtons) {
        // A tab shown before the scene's services came in has nothing to show yet.
        if (!_selector || !_userSaveFile) return;
        Models models = OrderModels(_selector->GetModels());
        // Without createButtons the existing cards are refreshed where they stand, and the new
        // order is not applied to them.
        if (createButtons) _selector->Initialize(models);
        for (TButton* button : _selector->Buttons()) {
            SetupButton(*button);
            UpdateButton(*button);
            // The insert succeeds only the first time a card is seen. Without this test, a second
            // Initialize would add another handler and one click would start two purchases.
            if (_withHandler.insert(button).second)
                button->OnPurchaseClick.AddListener(
                    [this](InventoryButton& clicked) { eng::Forget(PurchaseAsync(static_cast<TButton&>(clicked))); });
        }
    }
    void Clear() {
        // Must be emptied along with the cards: a new card could be allocated at an old address
        // and would then be left without a handler.
        _withHandler.clear();
        _selector->Clear();
    }
    // The state is worked out anew from the save, so calling this after a purchase unlocks the
    // card.
    void UpdateButton(TButton& button) { button.SetState(GetState(button.Data())); }
    // Runs the purchase of that button's item.
    eng::Task<bool> PurchaseAsync(TButton& button) {
        // The card may be destroyed while the purchase is awaited, so it is held by a checked
        // reference and its item is copied beforehand.
        eng::Ref<TButton> ref(&button);
        InventoryItem item = button.Data();
        bool bought = co_await BuyForGems(_purchases, *_userSaveFile, item, IsPowerPage());
        // If the card is gone, the purchase still stands and true is returned; only the card's
        // refresh is skipped.
        if (!bought || !ref.Get()) co_return bought;
        // A bought item is selected at once, then its card is filled in from the updated save.
        _selector->SelectButton(*ref.Get());
        SetupButton(*ref.Get());
        UpdateButton(*ref.Get());
        co_return true;
    }

protected:
    // Runs on each Initialize and again after a purchase, so an implementation must tolerate
    // repeated calls on the same card.
    virtual void SetupButton(TButton& button) = 0;
    // Chooses which list of statuses a purchase updates: powers when true, other items when false.
    virtual bool IsPowerPage() const { return false; }
    virtual InventoryItemState GetState(const InventoryItem& data) {
        if (_userSaveFile->IsAvailable(data.Skin)) return InventoryItemState::Available;
        // An item that is not owned and has no gem price counts as available; with a price of 25
        // it is locked.
        return data.Gems != 0 ? InventoryItemState::Locked : InventoryItemState::Available;
    }
    // Equipped first, then by the keys of the page; a stable sort keeps the catalogue order otherwise.
    template <class Key>
    Models SortBy(Models models, const std::string& equipped, Key key) {
        std::stable_sort(models.begin(), models.end(), [&](const auto& a, const auto& b) {
            // The equipped item leads whatever its key: at level 1 it still comes before a level 5
            // item.
            bool ea = a->Name() == equipped, eb = b->Name() == equipped;
            if (ea != eb) return ea;
            // Greater-than gives descending order. The key is computed again for each comparison,
            // so it must not change during the sort.
            return key(a->Name()) > key(b->Name());
        });
        return models;
    }
    virtual Models OrderModels(Models models) = 0;
    virtual void ShowInfo() = 0;
    template <class TPopup>
    void ShowInfoPopup() {
        // Without a popup controller the info button does nothing.
        if (_popupController) eng::Forget(_popupController->ShowPopUpAsync<TPopup>({}));
    }
    // An override must call this, or the info button would keep a listener that points at a
    // destroyed page.
    void OnDestroyed() override {
        _withHandler.clear();
        RemoveInfoListener();
    }

    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<UpgradeEngine> _upgradeEngine;
    InGamePurchaseController* _purchases = nullptr;
    PopupController* _popupController = nullptr;

private:
    void RemoveInfoListener() {
        if (auto* button = _infoButton.Get()) button->OnClick().RemoveListener(_infoListener);
        // Forgetting the button makes a second call harmless.
        _infoButton = nullptr;
    }

    eng::Ref<eng::Button> _infoButton;
    // Meaningful only while _infoButton is set.
    eng::ListenerId _infoListener{};
    TSelector* _selector = nullptr;
    // Cards that already have the purchase handler. The pointers serve as keys only and are not
    // dereferenced.
    std::set<TButton*> _withHandler;
};

class StrikersViewController final : public InventoryPageController<StrikerButton, StrikerSelectorControllerImpl> {
public:
    // The inventory's collector, which the cards' upgrades pour their points into.
    void SetPowerCollector(PowerCollector* powerCollector) { _powerCollector = powerCollector; }

protected:
    void SetupButton(StrikerButton& button) override;
    Models OrderModels(Models models) override;
    void ShowInfo() override { ShowInfoPopup<StrikerInfoPopup>(); }

private:
    // Handed to each striker card during setup; null if no collector was set.
    eng::Ref<PowerCollector> _powerCollector;
};

class PucksViewController final : public InventoryPageController<PuckButton, PucksSelectorControllerImpl> {
protected:
    void SetupButton(PuckButton& button) override;
    Models OrderModels(Models models) override;
    void ShowInfo() override { ShowInfoPopup<PucksInfoPopup>(); }
};

// The head of the powers page: the equipped striker with the equipped power, the striker's name and its
// bars with the power's bonus.
class PowersPageView final : public eng::Component {
public:
    // Stores references only; the powers page tests each part before using it, so a head may lack
    // some of them.
    void SetParts(eng::Text* name, eng::Image* power, eng::Image* striker, StrikerPropertiesView* properties) {
        _name = name;
        _power = power;
        _striker = striker;
        _strikerPropertiesView = properties;
    }
    eng::Text* Name() const { return _name.Get(); }
    eng::Image* Power() const { return _power.Get(); }
    eng::Image* Striker() const { return _striker.Get(); }
    StrikerPropertiesView* StrikerProperties() const { return _strikerPropertiesView.Get(); }

private:
    eng::Ref<eng::Text> _name;
    eng::Ref<eng::Image> _power, _striker;
    eng::Ref<StrikerPropertiesView> _strikerPropertiesView;
};

// Adds to the shared page a head that follows the equipped skins and a steadily turning power
// picture. SetPageView should come before Initialize, which writes the striker's name into the
// head.
class PowersViewController final : public InventoryPageController<PowerButton, PowerSelectorController> {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetPageView(PowersPageView* pageView) { _pageView = pageView; }
    void SetRotateDuration(float seconds) { _rotateDuration = seconds; }
    // The head follows the equipped power and striker, then the cards are set up.
    void Initialize(bool createButtons);

protected:
    void OnUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void SetupButton(PowerButton& button) override;
    bool IsPowerPage() const override { return true; }
    InventoryItemState GetState(const InventoryItem& data) override {
        // The gem price plays no part here: a power that is not available stays locked even at a
        // price of 0, unlike in the base rule.
        return _userSaveFile->IsPowerAvailable(data.Skin) ? InventoryItemState::Available : InventoryItemState::Locked;
    }
    Models OrderModels(Models models) override;
    void ShowInfo() override { ShowInfoPopup<PowerInfoPopup>(); }

private:
    void SetPower(const std::string& skin);
    void SetStrikerImage(const std::string& skin);

    eng::Ref<PowersPageView> _pageView;
    // Seconds for one full turn of the power picture; zero or less keeps it still.
    float _rotateDuration = 10;
    // Degrees, counted downwards from 0 and wrapped before reaching -360.
    float _angle = 0;
    // The striker equipped at the last Initialize; the head's name and bars and the cards' bonuses
    // are based on it.
    std::string _currentStriker;
    // The subscriptions to the equipped power and striker, disposed before they are renewed and
    // when the page is destroyed.
    std::vector<eng::Subscription> _subscriptions;
    std::shared_ptr<SkinInfo> _skinInfo;
    std::shared_ptr<ItemDataProvider> _itemDataProvider;
};

}  // namespace carrom
