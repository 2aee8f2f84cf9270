#include "store/shop/ShopController.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/extras/ScrollViewExtension.h"
#include "store/billing/PurchaseOutcome.h"

namespace carrom {

void ShopController::Construct(eng::Resolver& resolver) {
    SetServices(resolver.TryGet<UserSaveFile>(), resolver.TryGet<BillingFacade>(), resolver.TryGet<IEventBus>());
    if (auto config = resolver.TryGet<RemoteGlobalConfig>()) _remoteGlobalConfig = std::move(config);
    // The remote configuration's packs take the places of the shipped ones, before any tile is made.
    if (_productConfig && _remoteGlobalConfig) _productConfig->SetupConfig(*_remoteGlobalConfig);
    // The offer pages are made later, and injected from the scene's container.
    if (auto* offers = _offerContainer.Get()) offers->SetContainer(&resolver.GetContainer());
}

void ShopController::SetServices(std::shared_ptr<UserSaveFile> userSaveFile,
                                 std::shared_ptr<BillingFacade> billingFacade, std::shared_ptr<IEventBus> eventBus) {
    if (userSaveFile) _userSaveFile = std::move(userSaveFile);
    if (billingFacade) _billingFacade = std::move(billingFacade);
    if (eventBus) _eventBus = std::move(eventBus);
}

// The offer pages are made anew at every show and removed at every hide.
eng::Task<> ShopController::ShowAsync() {
    if (_offerContainer && _offersController) _offerContainer->Initialize(_offersController->GetShopOffers());
    _showing = true;
    co_await ScreenViewController<ShopView>::ShowAsync();
    _showing = false;
    if (auto* view = View())
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(eng::RectTransform::Of(view->GetObject()));
    if (_pendingSnap) {
        SnapTo(*_pendingSnap);
        _pendingSnap.reset();
    }
}

void ShopController::SnapToWhenShown(CurrencyType currencyType) {
    if (_showing) {
        _pendingSnap = currencyType;
        return;
    }
    if (auto* view = View())
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(eng::RectTransform::Of(view->GetObject()));
    SnapTo(currencyType);
}

eng::Task<> ShopController::HideAsync() {
    eng::Ref<OfferContainer> offers = _offerContainer;
    co_await ScreenViewController<ShopView>::HideAsync();
    if (auto* container = offers.Get()) {
        container->GetObject().SetActive(false);
        container->Close();
    }
}

void ShopController::OnInitialize() {
    ShopView* view = View();
    if (!view) return;
    // One chest tile per league the configuration names; a league without chest data gives none.
    if (_remoteGlobalConfig && _chestProductTemplate && view->ChestsContent()) {
        const GlobalConfig& config = _remoteGlobalConfig->Data();
        for (const std::string& league : config.Shop.Chests) {
            const auto& chests = config.ChestsConfig.ChestsData;
            auto chest =
                std::find_if(chests.begin(), chests.end(), [&](const ChestData& c) { return c.League == league; });
            if (chest == chests.end()) continue;
            ChestProductController& tile = _chestProductTemplate(*view->ChestsContent());
            if (_openChest || _showChestInfo) tile.SetChestActions(_openChest, _showChestInfo);
            if (auto* purchases = _purchases.Get()) tile.SetPurchaseController(purchases);
            tile.SetUserSaveFile(_userSaveFile);
            tile.Setup(*chest);
            _chestTiles.emplace_back(&tile);
        }
    }
    if (_chestTilesMade) _chestTilesMade(static_cast<int>(_chestTiles.size()));
    if (!_productConfig || !_productViewTemplate) return;
    MakeTiles(_productConfig->GemProducts(), view->GemsContent());
    MakeTiles(_productConfig->CoinProducts(), view->CoinsContent());
    eng::Forget(UpdatePricesAsync(_destroyed.Token()));
}

void ShopController::MakeTiles(const std::vector<ProductInfo>& products, eng::SceneObject* content) {
    if (!content) return;
    for (const ProductInfo& info : products) {
        ProductView& tile = _productViewTemplate(*content);
        _productViews.emplace_back(&tile);
        tile.Setup(info);
        // The pack as the configuration holds it at the tap: a document applied since the tile was made
        // changes what it buys, not what it says.
        tile.OnClick = [this, config = _productConfig, &info](const ProductInfo&) { eng::Forget(PurchaseAsync(info)); };
    }
}

eng::Task<> ShopController::UpdatePricesAsync(eng::CancellationToken token) {
    if (!_billingFacade) co_return;
    co_await _billingFacade->WaitInitialize();
    if (token.IsCancellationRequested()) co_return;
    for (const auto& tile : _productViews)
        if (tile) tile->UpdatePrice(_billingFacade->GetProduct(tile->GetProductInfo().ID()).get());
}

// Runs on when the shop goes mid-purchase: a paid pack is still credited, without the popup.
eng::Task<> ShopController::PurchaseAsync(ProductInfo productInfo) {
    if (!_billingFacade) co_return;
    std::weak_ptr<BillingFacade> billing = _billingFacade;
    auto save = _userSaveFile;
    auto bus = _eventBus;
    eng::Ref<RewardController> rewardController = _rewardController;
    auto running = _purchasesRunning;
    ++*running;
    struct Running {
        std::shared_ptr<int> count;
        ~Running() { --*count; }
    } guard{running};

    std::shared_ptr<BillingProduct> product = _billingFacade->GetProduct(productInfo.ID());
    // The store is not held across its answer: the game may quit meanwhile.
    eng::Task<PurchaseStatus> purchase = PurchaseUnheldAsync(billing, productInfo.ID());
    PurchaseStatus status = co_await std::move(purchase);
    eng::EngineLog::Message("PurchaseStatus - " + std::string(BillingEnumExtension::Name(status)));
    ReportPurchaseOutcome(status, product.get(), save ? save->Data().Stats : UserStats{}, bus.get());
    if (status != PurchaseStatus::Success) co_return;
    // Granted before anything is awaited: the store hears that the purchase is done once this returns.
    if (auto* reward = rewardController.Get())
        co_await reward->ShowRewardAsync(productInfo.CurrencyData());
    else if (save)
        save->ChangeBalance(productInfo.CurrencyData(), false);
}

void ShopController::SnapTo(CurrencyType currencyType) {
    ShopView* view = View();
    if (!view || !view->ScrollRect()) return;
    eng::RectTransform* section = currencyType == CurrencyType::Gems    ? view->GemsRect()
                                  : currencyType == CurrencyType::Coins ? view->CoinsRect()
                                                                        : nullptr;
    if (section) ScrollViewExtension::ScrollTo(*view->ScrollRect(), section);
}

void ShopController::OnDestroyed() {
    _destroyed.Cancel();
    for (const auto& tile : _productViews)
        if (tile) tile->OnClick = nullptr;
    ScreenViewController<ShopView>::OnDestroyed();
}

}  // namespace carrom
