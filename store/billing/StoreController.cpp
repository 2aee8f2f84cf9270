/*
 * Runs the store from its start through purchases, grants and restores, and keeps the registry's
 * products in step with what the store reports. Store events arrive through the listener, are
 * handled here and go on to the flows and screens as this class's own events. A delivered
 * transaction is first granted, by a listener that claims it or by the delivery handler, then
 * taken off the pending record, and last confirmed to the store. That order lets an interrupted
 * delivery be picked up again at a later start. Work that waits for frames holds a weak pointer to
 * check that the controller still exists.
 */
#include "store/billing/StoreController.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"
#include "engine/tasks/Frames.h"
#include "engine/tasks/Task.h"
#include "store/billing/GooglePlayBillingReceipt.h"

namespace carrom {

// Members are built in the order the class declares them, so _record must be declared ahead of
// _storeListener, which is handed it.
StoreController::StoreController(std::shared_ptr<BillingProductsRegistry> productsRegistry,
                                 std::shared_ptr<eng::sdk::IPurchasing> purchasing,
                                 std::shared_ptr<IPurchaseValidator> purchaseValidator)
    : _storeListener(std::move(purchaseValidator), _record),
      _productsRegistry(std::move(productsRegistry)),
      _purchasing(std::move(purchasing)) {
    _storeListener.onInitialized.Subscribe(
        [this](eng::sdk::IStoreController& c, eng::sdk::IExtensionProvider& e) { HandleInitialized(c, e); });
    _storeListener.onInitializeFailed.Subscribe(
        [this](eng::sdk::InitializationFailureReason reason) { HandleInitializeFailed(reason); });
    _storeListener.onPurchaseFailed.Subscribe(
        [this](const eng::sdk::StoreProduct& p, PurchaseStatus s) { HandlePurchaseFailed(p, s); });
    _storeListener.onTransaction.Subscribe([this](const eng::sdk::StoreProduct& p) { HandleTransaction(p); });
}

void StoreController::Initialize() {
    _status = BillingInitStatus::Initializing;
    // Filled on the first call and kept, so a repeated start asks for the same products; those
    // registered in between are not added.
    if (!_configurationBuilder) {
        _configurationBuilder.emplace();
        for (const auto& product : _productsRegistry->Products()) {
            const std::string storeId = product->Definition().GetStoreProductId(_productsRegistry->Store());
            eng::EngineLog::Message("Add product " + product->Definition().Id() + " -> " + storeId);
            _configurationBuilder->AddProduct(storeId, product->Definition().GetProductType());
        }
    }
    // Without a purchasing service the failure is raised before Initialize returns, so listeners
    // must subscribe before calling it.
    if (!_purchasing) {
        HandleInitializeFailed(eng::sdk::InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    _purchasing->Initialize(_storeListener, *_configurationBuilder);
}

void StoreController::HandleInitialized(eng::sdk::IStoreController& controller,
                                        eng::sdk::IExtensionProvider& extensions) {
    _storeController = &controller;
    _extensionProvider = &extensions;
    // Must exist before RefreshAll, since Refresh passes subscriptions on only when there is a
    // refresher.
    _subscriptionRefresher.emplace(_extensionProvider, _productsRegistry->Store());
    RefreshAll();
    // Set before the event, so a listener that starts a purchase at once finds the status that
    // PurchaseFlow::Run checks for.
    _status = BillingInitStatus::Success;
    OnInitialized.Raise(BillingInitStatus::Success);
    // The store brings its unconfirmed purchases again right after its start; what the record holds
    // beyond them is looked at once those have had their frame.
    auto later = [](std::weak_ptr<bool> alive, StoreController* self) -> eng::Task<> {
        // The comparison includes the limit, so the wait is one frame longer than FramesToSkip: a
        // value of 2 would wait 3 frames.
        for (int i = 0; i <= StoreListener::FramesToSkip; ++i) co_await eng::NextFrameAsync();
        if (alive.lock()) self->DeliverForgotten();
    };
    eng::Forget(later(_alive, this));
}

void StoreController::HandleInitializeFailed(eng::sdk::InitializationFailureReason) {
    _status = BillingInitStatus::Fail;
    OnInitialized.Raise(BillingInitStatus::Fail);
}

void StoreController::HandleTransaction(const eng::sdk::StoreProduct& storeProduct) {
    std::shared_ptr<BillingProduct> product = _productsRegistry->FindProduct(storeProduct.definition.storeSpecificId);
    // Done before the grant, so whoever handles the transaction sees its receipt and id on the
    // product.
    Refresh(storeProduct);
    // The goods are already saved but the store has not taken note; granting again would give them
    // twice for one payment.
    if (WasGranted(storeProduct.transactionID)) {
        eng::EngineLog::Message("Transaction " + storeProduct.transactionID + " was granted before; only confirmed");
        _record->Remove(storeProduct.transactionID);
        if (_storeController) _storeController->ConfirmPendingPurchase(storeProduct);
        return;
    }
    _claimed = Grant(storeProduct.transactionID, [&] {
        // Cleared first, so a claim left from the previous transaction cannot count for this one.
        _claimed = false;
        // The product is null when the registry does not know the store id; listeners have to
        // allow for that, as PurchaseFlow::IsMine does.
        OnTransaction.Raise(product.get());
        // The handler is the fallback for a transaction no listener claimed, such as one from an
        // earlier run, so the goods have a single giver.
        if (!_claimed && product && _deliveryHandler) _claimed = _deliveryHandler(*product);
        return _claimed;
    });
    // Neither confirmed nor taken off the record, so both the store and the record can still bring
    // it back.
    if (!_claimed) {
        eng::EngineLog::Warning("Transaction " + storeProduct.transactionID + " of " +
                                storeProduct.definition.storeSpecificId + " was not granted; kept for the next start");
        return;
    }
    // Comes after the grant: removing the entry sooner would lose the purchase if the game stopped
    // in between. If it stops before the confirm, WasGranted catches the repeat.
    _record->Remove(storeProduct.transactionID);
    if (_storeController) _storeController->ConfirmPendingPurchase(storeProduct);
}

void StoreController::DeliverForgotten() {
    // Load returns its own copy of the list, so removing entries inside the loop does not disturb
    // it.
    for (const auto& entry : _record->Load()) {
        if (_storeController) {
            const auto* known = _storeController->WithStoreId(entry.ProductId);
            if (known && known->transactionID == entry.TransactionId) continue;  // the store brought it
        }
        auto product = _productsRegistry->FindProduct(entry.ProductId);
        // An entry already granted skips the grant and is just removed. Otherwise a missing
        // product, a missing handler or a refused grant leaves the entry for a later start.
        if (!WasGranted(entry.TransactionId) &&
            (!product || !_deliveryHandler || !Grant(entry.TransactionId, [&] { return _deliveryHandler(*product); })))
            continue;
        eng::EngineLog::Message("Granted " + entry.TransactionId + " that the store did not bring again");
        _record->Remove(entry.TransactionId);
    }
}

bool StoreController::WasGranted(const std::string& transactionId) const {
    // Without a grants store nothing counts as granted, and Grant below runs the callback
    // directly.
    return _granted && _granted->WasGranted(transactionId);
}

bool StoreController::Grant(const std::string& transactionId, const std::function<bool()>& grant) {
    return _granted ? _granted->Grant(transactionId, grant) : grant();
}

void StoreController::HandlePurchaseFailed(const eng::sdk::StoreProduct& storeProduct, PurchaseStatus status) {
    std::shared_ptr<BillingProduct> product = _productsRegistry->FindProduct(storeProduct.definition.storeSpecificId);
    // Raised before any consuming, so listeners hear of the failure first; the product may be
    // null.
    OnPurchaseFail.Raise(product.get(), status);
    if (status == PurchaseStatus::FailDuplicateTransaction &&
        storeProduct.definition.type == eng::sdk::ProductType::Consumable)
        ConsumeProduct(storeProduct);
}

// Clears a consumable that the store still holds as owned (its consume after the grant failed), so it
// can be bought again. Never for a purchase that was not granted: one still waiting in the record is
// granted and saved first, and consumed only then; one that cannot be granted is left owned. Every
// delivery passes through the record, so one not in it has been granted.
void StoreController::ConsumeProduct(const eng::sdk::StoreProduct& product) {
    // Gives null when the store has no such extension and also before the store has started.
    auto* consumer = dynamic_cast<eng::sdk::IPurchaseConsumer*>(_extensionProvider);
    if (!consumer) return;
    eng::EngineLog::Message("Need Consume  " + product.definition.storeSpecificId);
    if (_record->Contains(product.transactionID) && !WasGranted(product.transactionID)) {
        std::shared_ptr<BillingProduct> owned = _productsRegistry->FindProduct(product.definition.storeSpecificId);
        if (!owned || !_deliveryHandler || !Grant(product.transactionID, [&] { return _deliveryHandler(*owned); })) {
            eng::EngineLog::Warning("Transaction " + product.transactionID +
                                    " is owned but could not be granted; it is not consumed");
            return;
        }
    }
    _record->Remove(product.transactionID);
    const std::string token = GooglePlayBillingReceipt(product.receipt).PurchaseToken();
    // Copied because the answer may come after the product reference is gone. The callback does
    // not use the controller either, so it may outlive it.
    const std::string id = product.definition.storeSpecificId;
    consumer->ConsumeAsync(token, [id](int responseCode, const std::string& debugMessage) {
        eng::EngineLog::Message("OnConsumeProduct: " + id);
        eng::EngineLog::Message("ConsumeResponseCode: " + std::to_string(responseCode));
        eng::EngineLog::Message("ConsumeDebugMessage: " + debugMessage);
    });
}

void StoreController::RefreshAll() {
    if (!_storeController) return;
    for (const auto& product : _storeController->Products()) Refresh(product);
}

void StoreController::Refresh(const eng::sdk::StoreProduct& storeProduct) {
    std::shared_ptr<BillingProduct> product = _productsRegistry->FindProduct(storeProduct.definition.storeSpecificId);
    // The store may list a product the registry lacks; it is logged and skipped, and the others
    // are still refreshed.
    if (!product) {
        eng::EngineLog::Message("Products registry return null for product " + storeProduct.definition.storeSpecificId);
        return;
    }
    BillingProductMetaData& meta = product->MetaData();
    meta.IsoCurrencyCode = storeProduct.metadata.isoCurrencyCode;
    meta.LocalizedPriceString = storeProduct.metadata.localizedPriceString;
    meta.LocalizedPrice = storeProduct.metadata.localizedPrice;
    meta.LocalizedTitle = storeProduct.metadata.localizedTitle;
    meta.LocalizedDescription = storeProduct.metadata.localizedDescription;
    product->SetReceipt(storeProduct.receipt, storeProduct.transactionID);
    // Raised once prices and receipt are in place but before the subscription step, so what a
    // listener changes on the product is there when that step runs.
    OnEmulateRefreshProduct.Raise(*product);
    if (_subscriptionRefresher) _subscriptionRefresher->RefreshProduct(storeProduct, product.get());
}

void StoreController::InitiatePurchase(const std::string& id) {
    const std::string storeId = _productsRegistry->GetStoreProductId(id);
    // Before a successful start there is no store to ask. A product is made up from the ids, so
    // the failure takes the same path as one from the store and reaches the waiting flow.
    if (!_storeController) {
        eng::sdk::StoreProduct missing;
        missing.definition = {id, storeId, eng::sdk::ProductType::Consumable};
        HandlePurchaseFailed(missing, PurchaseStatus::FailBillingUnavailable);
        return;
    }
    _storeController->InitiatePurchase(storeId);
}

void StoreController::InitiateRestore() {
    auto invoker = RestoreInvoker::ForStore(_productsRegistry->Store(), _extensionProvider);
    // Keeps the invoker alive until its answer arrives. With just the local pointer it would die
    // on return, and a late App Store answer would be dropped.
    _restoreInvokers.push_back(invoker);
    // Passed on a frame later, with every product refreshed first.
    auto restored = [](std::weak_ptr<bool> alive, StoreController* self, RestoreInvoker* invoker,
                       ProductsRestoreStatus status) -> eng::Task<> {
        co_await eng::NextFrameAsync();
        if (!alive.lock()) co_return;
        // Released a frame after the callback rather than inside it, where it would destroy the
        // event that is still being raised.
        std::erase_if(self->_restoreInvokers, [invoker](const auto& kept) { return kept.get() == invoker; });
        try {
            self->RefreshAll();
            self->OnRestore.Raise(status);
        } catch (const std::exception& e) {
            // Nobody awaits this task, so an exception from a listener is logged here.
            eng::EngineLog::Exception(e);
        }
    };
    // Subscribed before Invoke, as DefaultRestoreInvoker answers inside that call. The raw pointer
    // is deliberate: a shared one held by the invoker's own Callback would keep the invoker alive
    // forever.
    invoker->Callback.Subscribe([this, raw = invoker.get(), restored](ProductsRestoreStatus status) {
        eng::Forget(restored(_alive, this, raw, status));
    });
    invoker->Invoke();
}

void StoreController::ResetProducts() {
    // Clears every product, then fills in again what the store currently reports. Before the store
    // has started RefreshAll returns at once, and the products stay reset.
    for (const auto& product : _productsRegistry->Products()) product->Reset();
    RefreshAll();
}

}  // namespace carrom
