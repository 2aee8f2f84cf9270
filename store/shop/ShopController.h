#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/tasks/CancellationToken.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/core/IEventBus.h"
#include "menus/popups/RewardController.h"
#include "menus/screens/ScreenViewController.h"
#include "store/billing/BillingFacade.h"
#include "store/offers/OfferContainer.h"
#include "store/offers/OffersController.h"
#include "store/shop/ChestProductController.h"
#include "store/shop/ProductInfo.h"
#include "store/shop/ProductView.h"
#include "store/shop/ShopView.h"

namespace carrom {

// The shop tab: gem and coin packs sold through the store, their prices once the store has started, and
// the way to a section from other screens.
class ShopController final : public ScreenViewController<ShopView>, public eng::IInjectable {
public:
    // Makes one pack tile under the parent.
    using ProductViewTemplate = std::function<ProductView&(eng::SceneObject& parent)>;
    // Makes one chest tile under the parent.
    using ChestProductTemplate = std::function<ChestProductController&(eng::SceneObject& parent)>;

    void Construct(eng::Resolver& resolver) override;
    // Set by the scene's builder.
    void SetProductViewTemplate(ProductViewTemplate productViewTemplate) {
        _productViewTemplate = std::move(productViewTemplate);
    }
    void SetProductConfig(std::shared_ptr<ProductConfig> productConfig) { _productConfig = std::move(productConfig); }
    void SetChestProductTemplate(ChestProductTemplate chestProductTemplate) {
        _chestProductTemplate = std::move(chestProductTemplate);
    }
    void SetRemoteGlobalConfig(std::shared_ptr<RemoteGlobalConfig> config) { _remoteGlobalConfig = std::move(config); }
    // Told how many chest tiles were made, so the section can fit them.
    void SetChestTilesMade(std::function<void(int count)> made) { _chestTilesMade = std::move(made); }
    const std::vector<eng::Ref<ChestProductController>>& ChestTiles() const { return _chestTiles; }
    void SetRewardController(RewardController* rewardController) { _rewardController = rewardController; }
    // The offers and the strip that shows them at the top of the shop; both of the scene.
    void SetOffers(OffersController* offersController, OfferContainer* offerContainer) {
        if (offersController) _offersController = offersController;
        if (offerContainer) _offerContainer = offerContainer;
    }
    OfferContainer* Offers() const { return _offerContainer.Get(); }
    void SetServices(std::shared_ptr<UserSaveFile> userSaveFile, std::shared_ptr<BillingFacade> billingFacade,
                     std::shared_ptr<IEventBus> eventBus);

    // The scene's coin and gem purchases, which the chest tiles are paid through.
    void SetPurchaseController(InGamePurchaseController* purchases) { _purchases = purchases; }
    // What a chest tile bought does: open the chest, show its contents (the scene's chest popups).
    void SetChestActions(ChestProductController::ChestAction openChest, ChestProductController::ChestAction showInfo) {
        _openChest = std::move(openChest);
        _showChestInfo = std::move(showInfo);
    }

    eng::Task<> ShowAsync() override;
    eng::Task<> HideAsync() override;
    void SnapTo(CurrencyType currencyType);
    // At once when the shop stands; after its show when it is just being shown.
    void SnapToWhenShown(CurrencyType currencyType);

    const std::vector<eng::Ref<ProductView>>& ProductViews() const { return _productViews; }
    // Purchases started by taps that have not ended yet.
    int PurchasesRunning() const { return *_purchasesRunning; }

protected:
    void OnInitialize() override;
    void OnDestroyed() override;

private:
    void MakeTiles(const std::vector<ProductInfo>& products, eng::SceneObject* content);
    eng::Task<> UpdatePricesAsync(eng::CancellationToken token);
    eng::Task<> PurchaseAsync(ProductInfo productInfo);

    ProductViewTemplate _productViewTemplate;
    ChestProductTemplate _chestProductTemplate;
    std::function<void(int)> _chestTilesMade;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::vector<eng::Ref<ChestProductController>> _chestTiles;
    std::shared_ptr<ProductConfig> _productConfig;
    eng::Ref<RewardController> _rewardController;
    eng::Ref<OffersController> _offersController;
    eng::Ref<OfferContainer> _offerContainer;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<BillingFacade> _billingFacade;
    std::shared_ptr<IEventBus> _eventBus;
    std::vector<eng::Ref<ProductView>> _productViews;
    eng::CancellationTokenSource _destroyed;
    std::shared_ptr<int> _purchasesRunning = std::make_shared<int>(0);
    ChestProductController::ChestAction _openChest, _showChestInfo;
    eng::Ref<InGamePurchaseController> _purchases;
    std::optional<CurrencyType> _pendingSnap;
    bool _showing = false;
};

}  // namespace carrom
