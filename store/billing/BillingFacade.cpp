/*
 * Joins the store controller, the product cache and an optional emulator behind awaitable calls
 * for starting the store, buying and restoring. The constructor hooks the controller's events, so
 * a start, transaction, failure or restore first saves the products and is then raised again for
 * the facade's own subscribers. A purchase listens to the same controller events and waits for the
 * first answer for its product or a timeout. Unless the emulator dictates a result, buying and
 * restoring need a store that has started; the wizards wait for that first, while the facade's own
 * methods fail at once.
 */
#include "store/billing/BillingFacade.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Frames.h"

namespace carrom {

// Both public forms pass no emulator; WithEmulator is the way to supply one.
BillingFacade::BillingFacade(const BillingConfig& config, std::shared_ptr<eng::sdk::IPurchasing> purchasing)
    : BillingFacade(config.Products(), config.EnableLocalCache(), nullptr, std::move(purchasing)) {}

BillingFacade::BillingFacade(const BillingConfig& config, const std::vector<BillingProductDefinition>& definitions,
                             std::shared_ptr<eng::sdk::IPurchasing> purchasing)
    : BillingFacade(definitions, config.EnableLocalCache(), nullptr, std::move(purchasing)) {}

std::shared_ptr<BillingFacade> BillingFacade::WithEmulator(const std::vector<BillingProductDefinition>& definitions,
                                                           bool enableLocalCache,
                                                           std::shared_ptr<IStoreEmulator> emulator,
                                                           std::shared_ptr<eng::sdk::IPurchasing> purchasing) {
    return std::shared_ptr<BillingFacade>(
        new BillingFacade(definitions, enableLocalCache, std::move(emulator), std::move(purchasing)));
}

BillingFacade::BillingFacade(const std::vector<BillingProductDefinition>& definitions, bool enableLocalCache,
                             std::shared_ptr<IStoreEmulator> emulator,
                             std::shared_ptr<eng::sdk::IPurchasing> purchasing)
    : _productsRegistry(
          std::make_shared<BillingProductsRegistry>(BillingEnumExtension::RuntimePlatformToStore(), definitions)),
      _storeController(std::make_unique<StoreController>(_productsRegistry, std::move(purchasing))),
      _storeEmulator(std::move(emulator)),
      _products(_productsRegistry->Products()) {
    // The facade is the first subscriber, so the cache is saved before any purchase hears of an event.
    _storeController->OnEmulateRefreshProduct.Subscribe([this](BillingProduct& product) {
        if (_storeEmulator) _storeEmulator->FillProduct(product);
    });
    // These handlers use _billingUserCache, which is created further down, so no controller event
    // may be raised before the constructor has finished.
    _storeController->OnInitialized.Subscribe([this](BillingInitStatus status) {
        _billingUserCache->SaveProductsToCache(_products);
        OnInitialized.Raise(status);
    });
    // The product may be null: the cache is still saved and the event still passed on, and only
    // the emulator is left out. Subscribers therefore have to check for null themselves.
    _storeController->OnTransaction.Subscribe([this](BillingProduct* product) {
        _billingUserCache->SaveProductsToCache(_products);
        if (_storeEmulator && product) _storeEmulator->ReportTransaction(*product);
        OnTransaction.Raise(product);
    });
    _storeController->OnPurchaseFail.Subscribe([this](BillingProduct* product, PurchaseStatus status) {
        _billingUserCache->SaveProductsToCache(_products);
        OnPurchaseFail.Raise(product, status);
    });
    _storeController->OnRestore.Subscribe([this](ProductsRestoreStatus status) {
        _billingUserCache->SaveProductsToCache(_products);
        OnRestore.Raise(status);
    });
    std::shared_ptr<IUserCacheProvider> provider;
    // With caching off a provider object is still supplied, so the handlers above can save without
    // asking which mode is on.
    if (enableLocalCache)
        provider = std::make_shared<PrefsUserCacheProvider>(CacheKey);
    else
        provider = std::make_shared<NoneUserCacheProvider>();
    _billingUserCache = std::make_unique<BillingUserCache>(provider);
    _billingUserCache->FillProductFromCache(_products);
}

eng::Task<> BillingFacade::InitializeAsync() {
    eng::EngineLog::Message("BILLING: run InitializeAsync");
    BillingInitStatus status = co_await InitializeAsyncWizard(*this).RunAsync();
    eng::EngineLog::Message("BILLING: status = " + std::string(BillingEnumExtension::Name(status)));
}

// Only waits and does not start the store: something else has to call Initialize, or neither final
// status is reached.
eng::Task<> BillingFacade::WaitInitialize() {
    auto done = [this] {
        return InitStatus() == BillingInitStatus::Success || InitStatus() == BillingInitStatus::Fail;
    };
    if (done()) co_return;
    co_await eng::WaitUntilAsync(done);
}

// Builds a new list on each call, but its entries are the facade's own product objects, so a
// change made through them is seen everywhere.
std::vector<std::shared_ptr<BillingProduct>> BillingFacade::GetPurchasedProducts() const {
    std::vector<std::shared_ptr<BillingProduct>> purchased;
    for (const auto& product : _products)
        if (product->PurchaseData().Status == BillingProductStatus::Purchased) purchased.push_back(product);
    return purchased;
}

namespace {

// Waits for the store's answer to one product: the first transaction or failure of that id.
struct PurchaseFlowState {
    eng::CompletionSource<PurchaseStatus> completion;
    // Subscriptions are numbered from 1, so 0 matches no handler until the real id is stored. The
    // id type is the same for every BillingEvent, whatever its arguments.
    BillingEvent<>::Id failId = 0;
    BillingEvent<>::Id transactionId = 0;
    eng::CancellationTokenSource timeout;
};

// Holds the flow weakly, so a pending delay does not keep a finished purchase alive. The seconds
// become milliseconds of real time, 30 giving 30000, and TrySetResult leaves an answer that came
// first in place.
eng::Task<> TimeOut(std::weak_ptr<PurchaseFlowState> flow, double seconds, eng::CancellationToken token) {
    co_await eng::DelayAsync(seconds * 1000, token, eng::TimeKind::Real);
    if (auto state = flow.lock()) state->completion.TrySetResult(PurchaseStatus::FailBillingUnavailable);
}

struct StartedPurchase {
    eng::Task<PurchaseStatus> answer;
    BillingEvent<>::Id failId = 0;
    BillingEvent<>::Id transactionId = 0;
};

// Subscribes the flow and starts the purchase. Only the store's events hold the flow, so a purchase torn
// down with its facade ends its wait instead of keeping itself alive; the awaiting coroutine holds the
// answer alone.
StartedPurchase StartPurchaseFlow(StoreController& controller, const std::string& id, double timeoutSeconds) {
    auto state = std::make_shared<PurchaseFlowState>();
    // Unsubscribing from inside a handler is allowed, because Raise works on a copy of the list.
    // The result is set last, so the handlers are gone and the timer is cancelled before the
    // waiter can go on.
    auto finish = [state, &controller](PurchaseStatus status) {
        controller.OnPurchaseFail.Unsubscribe(state->failId);
        controller.OnTransaction.Unsubscribe(state->transactionId);
        state->timeout.Cancel();
        state->completion.TrySetResult(status);
    };
    // Failures without a product, or for another one, are ignored; the wait goes on until its own
    // answer or the timeout.
    state->failId = controller.OnPurchaseFail.Subscribe([id, finish](BillingProduct* product, PurchaseStatus status) {
        if (product && product->Definition().Id() == id) finish(status);
    });
    state->transactionId = controller.OnTransaction.Subscribe([id, finish, &controller](BillingProduct* product) {
        if (!product || product->Definition().Id() != id) return;
        // Another purchase of this product took the payment's goods first.
        if (controller.IsTransactionClaimed()) return finish(PurchaseStatus::FailExistingPurchasePending);
        // Claimed before the result is set, so another handler of this same transaction sees that
        // its goods are taken.
        controller.ClaimTransaction();
        finish(PurchaseStatus::Success);
    });
    eng::Forget(TimeOut(state, timeoutSeconds, state->timeout.Token()));
    // The task and the ids are copied out before the purchase starts, so the caller has them even
    // if the answer comes during InitiatePurchase.
    StartedPurchase flow{state->completion.Task(), state->failId, state->transactionId};
    // Goes last: a store that answers within this call finds both handlers already subscribed.
    controller.InitiatePurchase(id);
    return flow;
}

}  // namespace

eng::Task<PurchaseStatus> BillingFacade::PurchaseAsync(std::string id) {
    // An emulated status other than None is the whole answer: the store need not have started and
    // no purchase is made.
    if (_storeEmulator && _storeEmulator->EmulatePurchaseStatus() != PurchaseStatus::None)
        co_return _storeEmulator->EmulatePurchaseStatus();
    if (InitStatus() != BillingInitStatus::Success) co_return PurchaseStatus::FailBillingUnavailable;
    // A second request for a product on its way would be granted twice by one delivery.
    if (!_purchasing.insert(id).second) co_return PurchaseStatus::FailExistingPurchasePending;

    StoreController& controller = *_storeController;
    StartedPurchase flow = StartPurchaseFlow(controller, id, PurchaseTimeoutSeconds);
    eng::Task<PurchaseStatus> answer = std::move(flow.answer);
    const auto failId = flow.failId;
    const auto transactionId = flow.transactionId;
    // The facade may be destroyed while the store is silent. This weak pointer tells afterwards
    // whether its members, the controller among them, may still be touched.
    std::weak_ptr<bool> alive = _alive;
    PurchaseStatus status = co_await std::move(answer);
    if (alive.lock()) {
        // Frees the id for a new purchase, whatever the outcome was.
        _purchasing.erase(id);
        // After a timeout the handlers are still subscribed and are removed here. After a store
        // answer they are already gone, and removing an unknown id does nothing.
        controller.OnPurchaseFail.Unsubscribe(failId);
        controller.OnTransaction.Unsubscribe(transactionId);
    }
    co_return status;
}

eng::Task<ProductsRestoreStatus> BillingFacade::RestoreAsync() {
    if (_storeEmulator && _storeEmulator->EmulateRestoreStatus() != ProductsRestoreStatus::None)
        co_return _storeEmulator->EmulateRestoreStatus();
    if (InitStatus() != BillingInitStatus::Success) co_return ProductsRestoreStatus::FailBillingUnavailable;
    eng::CompletionSource<ProductsRestoreStatus> completion;
    // The handler needs its own id to unsubscribe, but the id is known only once Subscribe
    // returns; the shared cell lets it be filled in afterwards.
    auto subscription = std::make_shared<BillingEvent<>::Id>(0);
    StoreController& controller = *_storeController;
    *subscription =
        controller.OnRestore.Subscribe([completion, subscription, &controller](ProductsRestoreStatus s) mutable {
            // One restore answers one call, so the handler removes itself at the first report.
            controller.OnRestore.Unsubscribe(*subscription);
            completion.TrySetResult(s);
        });
    controller.InitiateRestore();
    co_return co_await completion.Task();
}

// Clearing the stored copy alone would not last, because the next store event saves the facade's
// products again.
void BillingFacade::ClearUserCache() {
    _billingUserCache->Clear();
    _storeController->ResetProducts();
}

// Changes the product and the cache without raising OnTransaction, so neither subscribers nor a
// waiting PurchaseAsync hear of it.
void BillingFacade::DebugForceTransaction(BillingProduct& product) {
    product.PurchaseData().Status = BillingProductStatus::Purchased;
    _billingUserCache->SaveProductsToCache(_products);
    if (_storeEmulator) _storeEmulator->ReportTransaction(product);
}

// The wizards are often temporaries (`PurchaseAsyncWizard(facade, id).RunAsync()`): their work runs in
// coroutines that hold copies of what they need, never the wizard itself.
namespace {

eng::Task<BillingInitStatus> InitializeAsync(BillingFacade* facade) {
    // Started only from None: a start already under way is joined, and a finished one, failed or
    // not, is not repeated.
    if (facade->InitStatus() == BillingInitStatus::None) facade->Initialize();
    // A store that never answers must not hold the player for ever.
    eng::CancellationTokenSource timeout;
    auto expire = [](eng::CancellationTokenSource* source, double seconds, eng::CancellationToken stop) -> eng::Task<> {
        co_await eng::DelayAsync(seconds * 1000, stop, eng::TimeKind::Real);
        source->Cancel();
    };
    eng::CancellationTokenSource stop;
    // The timer is given the address of a local, which is why it has a stop token of its own,
    // cancelled below before this coroutine returns.
    eng::Forget(expire(&timeout, facade->InitializeTimeoutSeconds, stop.Token()));
    auto done = [facade] {
        return facade->InitStatus() == BillingInitStatus::Success || facade->InitStatus() == BillingInitStatus::Fail;
    };
    if (!done()) {
        try {
            co_await eng::WaitUntilAsync(done, timeout.Token());
        } catch (const eng::OperationCanceledException&) {
            eng::EngineLog::Warning("BILLING: the store did not start in time");
        }
    }
    stop.Cancel();
    // After a timeout this may still be Initializing, so callers compare with Success rather than
    // with Fail.
    co_return facade->InitStatus();
}

eng::Task<PurchaseStatus> PurchaseAsync(BillingFacade* facade, std::string id) {
    BillingInitStatus status = co_await InitializeAsync(facade);
    if (status != BillingInitStatus::Success) co_return PurchaseStatus::FailBillingUnavailable;
    co_return co_await facade->PurchaseAsync(std::move(id));
}

eng::Task<ProductsRestoreStatus> RestoreAsync(BillingFacade* facade) {
    BillingInitStatus status = co_await InitializeAsync(facade);
    if (status != BillingInitStatus::Success) co_return ProductsRestoreStatus::FailBillingUnavailable;
    co_return co_await facade->RestoreAsync();
}

}  // namespace

eng::Task<BillingInitStatus> InitializeAsyncWizard::RunAsync() {
    return InitializeAsync(_billingFacade);
}
eng::Task<PurchaseStatus> PurchaseAsyncWizard::RunAsync() {
    return PurchaseAsync(_billingFacade, _id);
}
// For callers that must not keep the facade alive during a purchase: it is held while the store
// starts and let go before the wait for the answer.
eng::Task<PurchaseStatus> PurchaseUnheldAsync(std::weak_ptr<BillingFacade> billingFacade, std::string id) {
    std::shared_ptr<BillingFacade> facade = billingFacade.lock();
    if (!facade) co_return PurchaseStatus::FailBillingUnavailable;
    // Its start is waited for frame by frame, which the engine's end drops: held meanwhile.
    eng::Task<BillingInitStatus> start = InitializeAsync(facade.get());
    BillingInitStatus started = co_await std::move(start);
    if (started != BillingInitStatus::Success) co_return PurchaseStatus::FailBillingUnavailable;
    eng::Task<PurchaseStatus> answer = facade->PurchaseAsync(std::move(id));
    // From here on the facade may be torn down by its owners; PurchaseAsync checks for that before
    // it touches members after its wait.
    facade.reset();
    PurchaseStatus status = co_await std::move(answer);
    co_return status;
}

eng::Task<ProductsRestoreStatus> RestoreAsyncWizard::Run() {
    return RestoreAsync(_billingFacade);
}

}  // namespace carrom
