/*
 * Sells items for gems or coins, one request at a time. TryPurchase routes by currency; the
 * currency's method claims the controller and checks the balance, coins may first be topped up by
 * exchanging gems, and PayAsync confirms, grants and charges. Each question suspends the
 * coroutine, so balances are read again before anything is taken. True means the purchase went
 * through or, with PurchaseCharge::ByCaller, that the caller may now take the price. The save, the
 * configuration and the event bus have to be set beforehand.
 */
#include "store/purchase/InGamePurchaseController.h"

#include <algorithm>
#include <utility>

#include "engine/di/Resolver.h"
#include "foundation/game/CarromAnalytics.h"
#include "foundation/log/LogManager.h"
#include "framework/ui/PopupController.h"
#include "match/gameplay/ISkinInfo.h"
#include "menus/popups/GamePopups.h"
#include "menus/popups/RewardController.h"
#include "menus/skins/SkinInfo.h"
#include "season/events/SpendCoinsEventMessage.h"
#include "season/events/SpendGemsEvenMessage.h"
#include "store/purchase/ConversionPopup.h"

namespace carrom {

void InGamePurchaseController::Construct(eng::Resolver& resolver) {
    SetServices(resolver.TryGet<UserSaveFile>(), resolver.TryGet<RemoteGlobalConfig>(), resolver.TryGet<IEventBus>());
    // Skin info and popups that are already set are kept; injection only fills the gaps.
    if (!_skinInfo) _skinInfo = resolver.TryGet<SkinInfo>();
    if (!_popups)
        if (auto popupController = resolver.TryGet<PopupController>())
            _popups = std::make_shared<PopupControllerPurchasePopups>(std::move(popupController));
}

void InGamePurchaseController::SetServices(std::shared_ptr<UserSaveFile> userSaveFile,
                                           std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                                           std::shared_ptr<IEventBus> eventBus) {
    // A null argument leaves the earlier service in place, so a later call can replace just one of
    // them.
    if (userSaveFile) _userSaveFile = std::move(userSaveFile);
    if (remoteGlobalConfig) _remoteGlobalConfig = std::move(remoteGlobalConfig);
    if (eventBus) _eventBus = std::move(eventBus);
    if (!_logger) _logger = LogManager::Current().GetLogger(typeid(InGamePurchaseController));
}

namespace {

// The scene's reward controller; once it is gone the reward is shown at once, without its popup.
class RewardControllerShower final : public IRewardShower {
public:
    RewardControllerShower(RewardController& controller, std::shared_ptr<UserSaveFile> save)
        : _controller(&controller), _save(std::move(save)) {}
    eng::Task<> ShowHeldBackRewardAsync(CurrencyType currencyType, int amount) override {
        if (auto* controller = _controller.Get()) {
            co_await controller->ShowHeldBackRewardAsync(CurrencyData(currencyType, amount));
        } else if (_save) {
            // The amount is already in the save and only held back from view, so it is released
            // here rather than added again.
            _save->ShowPending(currencyType, amount);
        }
    }

private:
    eng::Ref<RewardController> _controller;
    std::shared_ptr<UserSaveFile> _save;
};

}  // namespace

void InGamePurchaseController::SetRewardController(RewardController& rewardController) {
    // The shower copies the save pointer now, so the services have to be set before this call for
    // its fallback to have a save.
    _rewardController = std::make_shared<RewardControllerShower>(rewardController, _userSaveFile);
}

// A second request is refused, not queued; the flag stays up through all the questions of the
// first.
bool InGamePurchaseController::Claim() {
    if (_busy) {
        _logger->Info("A purchase is already asking the player; this one is refused");
        return false;
    }
    _busy = true;
    return true;
}

namespace {

// Frees the controller for the next request however the request ends.
struct BusyRelease {
    // Points into the controller, which therefore has to outlive the request.
    bool* busy;
    ~BusyRelease() { *busy = false; }
};

}  // namespace

eng::Task<bool> InGamePurchaseController::TryPurchase(std::string modelName, CurrencyType currencyType, int price,
                                                      bool withConfirm, bool withShop, PurchaseCharge charge,
                                                      Grant grant) {
    switch (currencyType) {
        case CurrencyType::Gems:
            co_return co_await TryPurchaseWithGems(std::move(modelName), price, withConfirm, charge, std::move(grant));
        case CurrencyType::Coins:
            co_return co_await TryPurchaseWithCoins(std::move(modelName), price, withConfirm, withShop, charge,
                                                    std::move(grant));
    }
    // A currency other than the two above buys nothing.
    co_return false;
}

eng::Task<bool> InGamePurchaseController::TryPurchaseWithGems(std::string modelName, int price, bool withConfirm,
                                                              PurchaseCharge charge, Grant grant) {
    if (!Claim()) co_return false;
    // Made only after a successful claim: a refused request must not lower the flag that the
    // running one holds.
    BusyRelease release{&_busy};
    // Gems have no exchange to fall back on: with 40 gems and a price of 50 the player is only
    // pointed to the shop.
    if (_userSaveFile->Balance(CurrencyType::Gems) < price) {
        co_await ShowNotEnough(CurrencyType::Gems, true);
        co_return false;
    }
    co_return co_await PayAsync(std::move(modelName), CurrencyType::Gems, price, withConfirm, charge, std::move(grant));
}

eng::Task<bool> InGamePurchaseController::TryPurchaseWithCoins(std::string modelName, int price, bool withConfirm,
                                                               bool withShop, PurchaseCharge charge, Grant grant) {
    if (!Claim()) co_return false;
    BusyRelease release{&_busy};
    co_return co_await CoinsPurchase(std::move(modelName), price, withConfirm, withShop, charge, std::move(grant));
}

eng::Task<bool> InGamePurchaseController::CoinsPurchase(std::string modelName, int price, bool withConfirm,
                                                        bool withShop, PurchaseCharge charge, Grant grant) {
    if (_userSaveFile->Balance(CurrencyType::Coins) < price) {
        // The whole price is looked up, not the shortfall, so the coins of the pack cover the
        // price by themselves.
        std::optional<Conversion> conversion = TryGetConversionData(price);
        if (!conversion) {
            co_await ShowNotEnough(CurrencyType::Coins, withShop);
            co_return false;
        }
        const bool converted = co_await ShowCoinConversionOffer(*conversion);
        if (!converted) co_return false;
        // The converted coins are the player's now; whoever takes the price, it is still taken.
        if (charge == PurchaseCharge::ByCaller) co_return _userSaveFile->Balance(CurrencyType::Coins) >= price;
    }
    // Reached with enough coins at the start or after an exchange; in the second case withConfirm
    // asks the player once more, now about the item itself.
    co_return co_await PayAsync(std::move(modelName), CurrencyType::Coins, price, withConfirm, charge,
                                std::move(grant));
}

eng::Task<bool> InGamePurchaseController::PayAsync(std::string modelName, CurrencyType currencyType, int price,
                                                   bool withConfirm, PurchaseCharge charge, Grant grant) {
    if (withConfirm) {
        const bool confirmed = co_await ShowConfirm(modelName, currencyType, price);
        if (!confirmed) co_return false;
    }
    // The balance may have moved while the player was asked.
    if (_userSaveFile->Balance(currencyType) < price) {
        _logger->Info("The balance no longer covers " + modelName);
        co_return false;
    }
    // Here the player has agreed and the balance suffices, but nothing is granted, charged or
    // reported; all that is left to the caller.
    if (charge == PurchaseCharge::ByCaller) co_return true;
    {
        // The goods and the price: one write.
        UserSaveFile::SaveBatch batch(*_userSaveFile);
        // The grant runs before the charge so that a failed one leaves the balance untouched. An
        // empty grant counts as nothing to give, and the price is still taken.
        if (grant && !grant()) {
            _logger->Error("Nothing could be given for " + modelName + "; its price is not taken");
            co_return false;
        }
        _userSaveFile->ChangeBalance(currencyType, -price, false);
    }
    const UserStats& stats = _userSaveFile->Data().Stats;
    CarromAnalytics::ReportInGamePurchase(modelName, currencyType, price, stats);
    CarromAnalytics::ReportSpendVirtualCurrency(modelName, currencyType, price, stats);
    // Posted after the charge, so a listener that reads the balance finds it already reduced: 500
    // coins less a price of 200 reads 300.
    if (currencyType == CurrencyType::Gems)
        _eventBus->Post(SpendGemsEvenMessage(price));
    else
        _eventBus->Post(SpendCoinsEventMessage(price));
    co_return true;
}

eng::Task<bool> InGamePurchaseController::ShowCoinConversionOffer(Conversion conversion) {
    if (!_popups) co_return false;
    PopupResult result =
        co_await _popups->OfferConversionAsync(ConversionPopupData(conversion), _cancellationSource.Token());
    // Any answer but Yes, a dismissed popup included, leaves gems and coins as they were.
    if (result != PopupResult::Yes) co_return false;
    // Checked again: the gems may have gone while the offer was open.
    if (_userSaveFile->Balance(CurrencyType::Gems) < conversion.Gems) co_return false;
    const std::string name = "Conversion_" + std::to_string(conversion.Coins) + "_Coins";
    const UserStats& stats = _userSaveFile->Data().Stats;
    CarromAnalytics::ReportInGamePurchase(name, CurrencyType::Gems, conversion.Gems, stats);
    CarromAnalytics::ReportSpendVirtualCurrency(name, CurrencyType::Gems, conversion.Gems, stats);
    {
        // The gems and the coins they buy: one write; the coins are held back for the reward popup.
        UserSaveFile::SaveBatch batch(*_userSaveFile);
        // With 60 gems and 300 coins, a pack of 1000 coins for 50 gems leaves 10 gems and 1300
        // coins; a price of 1200 can then be paid from them.
        _userSaveFile->ChangeBalance(CurrencyType::Gems, -conversion.Gems, false);
        _userSaveFile->ChangeBalance(CurrencyType::Coins, conversion.Coins, _rewardController != nullptr);
    }
    // Waited for, so that the confirmation of the purchase does not come up over the reward.
    // Without a reward controller the coins were not held back and there is nothing to show.
    if (_rewardController) co_await _rewardController->ShowHeldBackRewardAsync(CurrencyType::Coins, conversion.Coins);
    co_return true;
}

eng::Task<bool> InGamePurchaseController::ShowConfirm(const std::string& modelName, CurrencyType currencyType,
                                                      int price) {
    // With no way to ask, the answer is no: a purchase that needs confirming is never made
    // unasked.
    if (!_popups) co_return false;
    PopupResult result =
        co_await _popups->ConfirmAsync(ConfirmData(modelName, currencyType, price), _cancellationSource.Token());
    co_return result == PopupResult::Yes;
}

PurchaseConfirmPopupData InGamePurchaseController::ConfirmData(const std::string& modelName, CurrencyType currencyType,
                                                               int price) const {
    // The price is filled in from the start; an item that is not in the inventory keeps an empty
    // title and no picture, and can still be confirmed.
    PurchaseConfirmPopupData data{"", nullptr, CurrencyData(currencyType, price)};
    if (!_remoteGlobalConfig) return data;
    const Inventory& inventory = _remoteGlobalConfig->Inventory();
    // The sprite argument is a pointer to a member function, which lets one search serve lists
    // that get their pictures from different getters.
    auto find = [&](const auto& items, auto sprite) {
        for (const auto& item : items)
            if (item.Skin == modelName) {
                data.title = item.Title;
                if (_skinInfo) data.picture = ((*_skinInfo).*sprite)(modelName);
                return true;
            }
        return false;
    };
    // The || chain stops at the first list that has the item, so a name found among the pucks is
    // not looked for further; the final result is not needed.
    find(inventory.Pucks, &ISkinInfo::GetPuckSprite) || find(inventory.Strikers, &ISkinInfo::GetStrikerSprite) ||
        find(inventory.Powers, &ISkinInfo::GetPowerSprite);
    return data;
}

eng::Task<> InGamePurchaseController::ShowNotEnough(CurrencyType currencyType, bool withShop) {
    if (!_popups) co_return;
    // Gems have a single popup whatever withShop says; coins have one with a way to the shop and
    // one without.
    const char* popup = currencyType == CurrencyType::Gems ? NotEnoughGemsPopup
                        : withShop                         ? NotEnoughCoinsPopup
                                                           : NotEnoughCoinsNoShopPopup;
    PopupResult result = co_await _popups->AskAsync(popup, _cancellationSource.Token());
    // Yes leads to the shop only where the shop was allowed; otherwise the answer just closes the
    // question.
    if (result == PopupResult::Yes && withShop) ToShop(currencyType);
}

std::optional<Conversion> InGamePurchaseController::TryGetConversionData(int coinsAmount) const {
    // The packs come in ascending order of coins. With packs of 100, 500 and 1000 and a price of
    // 300, the first is passed over and the second decides: if the gems don't cover it, no offer
    // is made, and the third is not tried.
    for (const Conversion& conversion : Conversions()) {
        if (conversion.Coins < coinsAmount) continue;
        // Only the smallest pack that is large enough is offered.
        if (_userSaveFile->Balance(CurrencyType::Gems) >= conversion.Gems) return conversion;
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<Conversion> InGamePurchaseController::Conversions() const {
    // A copy is sorted, so the configuration keeps its order. The stable sort leaves packs of
    // equal coins in configuration order, and the first of them is the one considered.
    std::vector<Conversion> conversions = _remoteGlobalConfig->Data().Conversion;
    std::stable_sort(conversions.begin(), conversions.end(),
                     [](const Conversion& a, const Conversion& b) { return a.Coins < b.Coins; });
    return conversions;
}

void InGamePurchaseController::ToShop(CurrencyType currencyType) {
    // The transition starts before the menu moves to the shop; either step is left out when it has
    // not been set.
    if (_transitionScreenController) _transitionScreenController();
    if (_mainMenuController) _mainMenuController->ToShop(currencyType);
}

// Opens a popup by its class name alone, for questions that carry no data.
eng::Task<PopupResult> PopupControllerPurchasePopups::AskAsync(std::string popupClassName,
                                                               eng::CancellationToken token) {
    co_return co_await _popupController->ShowPopUpWithResultAsync(std::move(popupClassName), std::move(token));
}

eng::Task<PopupResult> PopupControllerPurchasePopups::ConfirmAsync(PurchaseConfirmPopupData data,
                                                                   eng::CancellationToken token) {
    co_return co_await _popupController->ShowPopUpWithResultAsync<PurchaseConfirmPopup, PurchaseConfirmPopupData>(
        std::move(data), std::move(token));
}

// The popup class is given as a type here, and the pack is moved along to fill its labels.
eng::Task<PopupResult> PopupControllerPurchasePopups::OfferConversionAsync(ConversionPopupData data,
                                                                           eng::CancellationToken token) {
    co_return co_await _popupController->ShowPopUpWithResultAsync<ConversionPopup, ConversionPopupData>(
        std::move(data), std::move(token));
}

}  // namespace carrom
