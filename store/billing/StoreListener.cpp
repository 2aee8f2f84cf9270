/*
 * Turns the store's callbacks into the listener's own events. The store's start and accepted
 * purchases go through AfterFrames, while failures are raised inside the store's own call. Both
 * routes raise through Safe.
 */
#include "store/billing/StoreListener.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/tasks/Frames.h"
#include "engine/tasks/Task.h"

namespace carrom {
namespace {

// The work and the token are taken by value because the coroutine outlives the call that started
// it.
eng::Task<> AfterFrames(std::weak_ptr<bool> alive, std::function<void()> work) {
    for (int i = 0; i < StoreListener::FramesToSkip; ++i) co_await eng::NextFrameAsync();
    if (alive.lock()) work();
}

}  // namespace

StoreListener::StoreListener(std::shared_ptr<IPurchaseValidator> purchaseValidator,
                             std::shared_ptr<PendingDeliveryRecord> record)
    : _purchaseValidator(std::move(purchaseValidator)), _record(std::move(record)) {}

// Dropping the token makes work still waiting for its frame end without touching the destroyed
// listener.
StoreListener::~StoreListener() {
    _alive.reset();
}

template <class F>
void StoreListener::Safe(F&& raise) {
    try {
        raise();
    } catch (const std::exception& e) {
        eng::EngineLog::Exception(e);
    }
}

void StoreListener::OnInitialized(eng::sdk::IStoreController& controller, eng::sdk::IExtensionProvider& extensions) {
    // Both objects are captured by reference, so they must still exist when the frame has passed.
    eng::Forget(AfterFrames(
        _alive, [this, &controller, &extensions] { Safe([&] { onInitialized.Raise(controller, extensions); }); }));
}

void StoreListener::OnInitializeFailed(eng::sdk::InitializationFailureReason reason) {
    Safe([&] { onInitializeFailed.Raise(reason); });
}

void StoreListener::OnInitializeFailed(eng::sdk::InitializationFailureReason reason, const std::string&) {
    OnInitializeFailed(reason);
}

bool StoreListener::ValidatePurchase(const eng::sdk::StoreProduct& product) {
    // With no validator set, a purchase counts as valid.
    return !_purchaseValidator || _purchaseValidator->IsPurchaseValid(product);
}

eng::sdk::PurchaseProcessingResult StoreListener::ProcessPurchase(const eng::sdk::StoreProduct& product) {
    if (!ValidatePurchase(product)) {
        Safe([&] { onPurchaseFailed.Raise(product, PurchaseStatus::FailLocalValidation); });
        // Complete closes a rejected purchase at the store, so it is neither recorded nor
        // delivered again.
        return eng::sdk::PurchaseProcessingResult::Complete;
    }
    if (_record) _record->Add(product.transactionID, product.definition.storeSpecificId);
    // The product is copied into the work, which runs after the store's reference may have ended.
    eng::Forget(AfterFrames(_alive, [this, product] { Safe([&] { onTransaction.Raise(product); }); }));
    return eng::sdk::PurchaseProcessingResult::Pending;
}

void StoreListener::OnPurchaseFailed(const eng::sdk::StoreProduct& product, eng::sdk::PurchaseFailureReason reason) {
    const PurchaseStatus status = BillingEnumExtension::ToPurchaseStatus(reason);
    Safe([&] { onPurchaseFailed.Raise(product, status); });
}

void StoreListener::OnPurchaseFailed(const eng::sdk::StoreProduct& product,
                                     const eng::sdk::PurchaseFailureDescription& description) {
    OnPurchaseFailed(product, description.reason);
}

}  // namespace carrom
