/*
 * Turns the shop configuration into consumable products, builds one facade over them and starts
 * the store through it. Building happens inside a try: an exception swaps in a facade with an
 * empty catalogue that is marked failed, and the rest of the method runs the same for both. The
 * order is handlers, then binding, then the start, which is the one step that waits.
 */
#include "store/billing/BillingInstaller.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/sdk/store/DesktopStore.h"
#include "engine/sdk/store/StoreDialogPresenter.h"
#include "foundation/game/ConfigAsset.h"

namespace carrom {

BillingProductDefinition BillingInstaller::CreateProduct(const std::string& id) {
    // The single store entry repeats the catalogue id, and a store without an entry falls back to
    // that id, so the lookup gives the same text for each store.
    return BillingProductDefinition(id, ProductType::Consumable, {{id, BillingStore::GooglePlay}});
}

// Repeated ids are passed on as they are: one listed under both gems and coins gives two
// definitions.
std::vector<BillingProductDefinition> BillingInstaller::CreateProducts(const GlobalConfig& config) {
    std::vector<BillingProductDefinition> products;
    products.push_back(CreateProduct(config.LuckyShot.GoldenShotsProductId));
    products.push_back(CreateProduct(config.BattlePassConfig.PremiumPassProductId));
    for (const auto& item : config.Shop.Gems) products.push_back(CreateProduct(item.productid));
    for (const auto& item : config.Shop.Coins) products.push_back(CreateProduct(item.productid));
    return products;
}

std::shared_ptr<eng::sdk::IPurchasing> BillingInstaller::DesktopPurchasing(const std::filesystem::path& configFolder) {
    // A catalogue that cannot be read is logged and leaves the store without products, never the game
    // without a start.
    eng::sdk::DesktopStoreSettings settings;
    ConfigAsset::ReadInto(settings, "DesktopStore.json", configFolder);
    return std::make_shared<eng::sdk::DesktopStore>(settings, std::make_shared<eng::sdk::StoreDialogPresenter>());
}

eng::Task<> BillingInstaller::Install(eng::Container& container, const BillingConfig& billingConfig,
                                      std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                                      std::shared_ptr<eng::sdk::IPurchasing> purchasing,
                                      StoreController::DeliveryHandler deliveryHandler,
                                      std::shared_ptr<IGrantedPurchases> grantedPurchases) {
    std::shared_ptr<BillingFacade> facade;
    try {
        // Thrown inside the try so that a null configuration takes the same fallback as a
        // catalogue that fails to build.
        if (!remoteGlobalConfig) throw std::invalid_argument("The billing installer has no game-design configuration");
        facade = std::make_shared<BillingFacade>(billingConfig, CreateProducts(remoteGlobalConfig->Data()), purchasing);
    } catch (const std::exception& e) {
        eng::EngineLog::Exception(e);
        facade = std::make_shared<BillingFacade>(billingConfig, std::vector<BillingProductDefinition>{}, nullptr);
        facade->MarkUnavailable();
    }
    // Set before the start, so that a paid purchase from an earlier run finds its handler if the
    // start brings it up.
    facade->SetDeliveryHandler(std::move(deliveryHandler));
    facade->SetGrantedPurchases(std::move(grantedPurchases));
    container.Bind<BillingFacade>().FromInstance(facade);
    if (facade->InitStatus() == BillingInitStatus::Fail) co_return;
    // The local pointer keeps the facade alive across this wait; the reference parameters are not
    // used after it.
    co_await facade->InitializeAsync();
}

}  // namespace carrom
