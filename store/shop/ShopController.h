#pragma once
#include <functional>
#include <memory>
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

    void Construct(eng::Resolver& resolver) override;
    // Set by the scene's builder.
    void SetProductViewTemplate(ProductViewTemplate productViewTemplate) {
        _productViewTemplate = std::move(productViewTemplate);
    }
    void SetProductConfig(std::shared_ptr<ProductConfig> productConfig) { _productConfig = std::move(productConfig); }
    void SetRewardController(RewardController* rewardController) { _rewardController = rewardController; }
    void SetServices(std::shared_ptr<UserSaveFile> userSaveFile, std::shared_ptr<BillingFacade> billingFacade,
                     std::shared_ptr<IEventBus> eventBus);

    eng::Task<> ShowAsync() override;
    void SnapTo(CurrencyType currencyType);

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
    std::shared_ptr<ProductConfig> _productConfig;
    eng::Ref<RewardController> _rewardController;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<BillingFacade> _billingFacade;
    std::shared_ptr<IEventBus> _eventBus;
    std::vector<eng::Ref<ProductView>> _productViews;
    eng::CancellationTokenSource _destroyed;
    std::shared_ptr<int> _purchasesRunning = std::make_shared<int>(0);
};

}  // namespace carrom
