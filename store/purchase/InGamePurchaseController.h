#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/IInjectable.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "foundation/game/Conversion.h"
#include "foundation/game/CurrencyType.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/log/ILogger.h"
#include "framework/core/IEventBus.h"
#include "store/purchase/IPurchasePopups.h"
#include "store/purchase/IShopOpener.h"

namespace carrom {

class ISkinInfo;
class PopupController;
class RewardController;

// Who takes the price once a purchase counts as made.
enum class PurchaseCharge {
    Now,       // the controller
    ByCaller,  // the caller, later (a league's fee is taken by the pre-match scene)
};

// Every purchase paid in coins or gems: checks the balance, asks for confirmation, offers the shop or a
// gems-to-coins pack when the player is short, reports the spending and takes the price. Answers true
// when the purchase counts as made. What is bought is granted by the `grant` the caller hands in, in the
// same write of the player's file that takes the price, so a game killed at any moment has either both
// or neither; a grant that answers false (having changed nothing) leaves the price untaken and the
// purchase not made.
//
// One request at a time: a request made while another is still asking the player answers false at once,
// so two taps can never both pass the balance check. The balance is checked again when the price is
// taken, after every question.
class InGamePurchaseController final : public eng::Component, public eng::IInjectable {
public:
    static constexpr const char* PurchaseConfirmPopup = "PurchaseConfirmPopup";
    static constexpr const char* NotEnoughGemsPopup = "NotEnoughGemsPopup";
    static constexpr const char* NotEnoughCoinsPopup = "NotEnoughCoinsPopup";
    static constexpr const char* NotEnoughCoinsNoShopPopup = "NotEnoughCoinsNoShopPopup";

    void Construct(eng::Resolver& resolver) override;
    // Set by the scene's builder: the main menu (the way to the shop) and the reward controller.
    void SetMainMenuController(std::shared_ptr<IShopOpener> mainMenuController) {
        _mainMenuController = std::move(mainMenuController);
    }
    void SetRewardController(std::shared_ptr<IRewardShower> rewardController) {
        _rewardController = std::move(rewardController);
    }
    // The scene's reward controller (borrowed: it lives as long as the scene); after SetServices.
    void SetRewardController(RewardController& rewardController);
    // The popups; by default the scene's popup controller.
    void SetPopups(std::shared_ptr<IPurchasePopups> popups) { _popups = std::move(popups); }
    void SetServices(std::shared_ptr<UserSaveFile> userSaveFile, std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                     std::shared_ptr<IEventBus> eventBus);
    void SetSkinInfo(std::shared_ptr<const ISkinInfo> skinInfo) { _skinInfo = std::move(skinInfo); }

    // Changes the player's file for what was bought (its saves are held back for the charge's write);
    // answers whether it granted.
    using Grant = std::function<bool()>;

    eng::Task<bool> TryPurchase(std::string modelName, CurrencyType currencyType, int price, bool withConfirm,
                                bool withShop, PurchaseCharge charge = PurchaseCharge::Now, Grant grant = {});
    eng::Task<bool> TryPurchaseWithCoins(std::string modelName, int price, bool withConfirm, bool withShop,
                                         PurchaseCharge charge = PurchaseCharge::Now, Grant grant = {});
    // The screen to leave (for the main menu) before the shop opens; stays for the life of the scene.
    void Setup(std::function<void()> transitionToMainMenu) {
        _transitionScreenController = std::move(transitionToMainMenu);
    }

    bool IsBusy() const { return _busy; }

protected:
    void OnDestroyed() override { _cancellationSource.Cancel(); }

private:
    eng::Task<bool> TryPurchaseWithGems(std::string modelName, int price, bool withConfirm, PurchaseCharge charge,
                                        Grant grant);
    eng::Task<bool> CoinsPurchase(std::string modelName, int price, bool withConfirm, bool withShop,
                                  PurchaseCharge charge, Grant grant);
    // Confirmation, the re-check, the grant, the reports and the charge, once the balance covered the price.
    eng::Task<bool> PayAsync(std::string modelName, CurrencyType currencyType, int price, bool withConfirm,
                             PurchaseCharge charge, Grant grant);
    eng::Task<bool> ShowCoinConversionOffer(Conversion conversion);
    eng::Task<bool> ShowConfirm(const std::string& modelName, CurrencyType currencyType, int price);
    // The confirmation's item: the title and picture of the inventory's item named `modelName`, if any.
    PurchaseConfirmPopupData ConfirmData(const std::string& modelName, CurrencyType currencyType, int price) const;
    eng::Task<> ShowNotEnough(CurrencyType currencyType, bool withShop);
    std::optional<Conversion> TryGetConversionData(int coinsAmount) const;
    void ToShop(CurrencyType currencyType);
    // The configured packs from the smallest, equal ones in their configured order; the configuration's
    // own list is left as it is.
    std::vector<Conversion> Conversions() const;
    bool Claim();

    std::shared_ptr<IShopOpener> _mainMenuController;
    std::shared_ptr<IRewardShower> _rewardController;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<IPurchasePopups> _popups;
    std::shared_ptr<IEventBus> _eventBus;
    // The items' pictures for the confirmation; none leaves it without a picture.
    std::shared_ptr<const ISkinInfo> _skinInfo;
    std::function<void()> _transitionScreenController;
    eng::CancellationTokenSource _cancellationSource;
    std::shared_ptr<ILogger> _logger;
    bool _busy = false;
};

// The purchase questions through the scene's popup controller.
class PopupControllerPurchasePopups final : public IPurchasePopups {
public:
    explicit PopupControllerPurchasePopups(std::shared_ptr<PopupController> popupController)
        : _popupController(std::move(popupController)) {}
    eng::Task<PopupResult> AskAsync(std::string popupClassName, eng::CancellationToken token) override;
    eng::Task<PopupResult> OfferConversionAsync(ConversionPopupData data, eng::CancellationToken token) override;
    eng::Task<PopupResult> ConfirmAsync(PurchaseConfirmPopupData data, eng::CancellationToken token) override;

private:
    std::shared_ptr<PopupController> _popupController;
};

}  // namespace carrom
