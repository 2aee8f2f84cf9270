/*
 * Fills an offer page's buy buttons with store prices and carries a tap through to the grant.
 * Initialize pairs product ids with buttons by position, SetButtonsAsync waits for billing before
 * it wires them, and a wired tap runs Purchase, which reports the outcome and grants on Success;
 * the page is announced as purchased only after that. Without a billing facade the buttons stay
 * unwired.
 */
#include "store/offers/OfferControllerBase.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "store/billing/PurchaseOutcome.h"

namespace carrom {

void OfferControllerBase::Construct(eng::Resolver& resolver) {
    SetServices(resolver.TryGet<BillingFacade>(), resolver.TryGet<UserSaveFile>(), resolver.TryGet<IEventBus>());
}

void OfferControllerBase::SetServices(std::shared_ptr<BillingFacade> billingFacade,
                                      std::shared_ptr<UserSaveFile> userSaveFile, std::shared_ptr<IEventBus> eventBus) {
    _billingFacade = std::move(billingFacade);
    _userSaveFile = std::move(userSaveFile);
    _eventBus = std::move(eventBus);
}

void OfferControllerBase::HideCloseButton() {
    if (_closeButton) _closeButton->GetObject().SetActive(false);
}

void OfferControllerBase::Initialize(std::vector<std::string> productIds) {
    // Ids and buttons are matched by index, so 2 ids against 3 buttons wires none of them.
    if (productIds.size() != _purchaseButtons.size()) {
        eng::EngineLog::Error("[Offer Controller] Product count " + std::to_string(productIds.size()) +
                              " doesn't match number of purchase buttons " + std::to_string(_purchaseButtons.size()));
        return;
    }
    eng::Forget(SetButtonsAsync(std::move(productIds)));
}

eng::Task<> OfferControllerBase::SetButtonsAsync(std::vector<std::string> productIds) {
    if (!_billingFacade) co_return;
    // The page may be destroyed during the wait, so self is tested after it, and the local billing
    // pointer keeps the facade alive without the page.
    eng::Ref<OfferControllerBase> self(this);
    auto billing = _billingFacade;
    co_await billing->WaitInitialize();
    if (!self || billing->InitStatus() != BillingInitStatus::Success) co_return;
    for (size_t i = 0; i < productIds.size(); ++i) {
        auto product = billing->GetProduct(productIds[i]);
        PurchaseButton* button = _purchaseButtons[i].Get();
        if (!product) {
            eng::EngineLog::Message("[OfferControllerBase] Null billing product " + productIds[i]);
            continue;
        }
        if (!button) continue;
        std::string price;
        // A price that cannot be formatted is logged and left empty; the button is still wired.
        try {
            price = eng::text::Format(eng::text::Culture::Current(), _priceTextFormat,
                                      product->MetaData().LocalizedPrice, product->MetaData().IsoCurrencyCode);
        } catch (const std::exception& e) {
            eng::EngineLog::Exception(e);
        }
        button->Initialize(productIds[i], price);
        button->OnPurchaseClick = [self](const std::string& id) {
            // The coroutine takes the page and the id as parameters, which are copied into its
            // frame; captures would stay in the lambda object, which ends with the tap handler.
            auto buy = [](eng::Ref<OfferControllerBase> page, std::string productId) -> eng::Task<> {
                PurchaseStatus status = co_await page->Purchase(productId);
                if (status == PurchaseStatus::Success && page) page->InvokePurchase();
            };
            eng::Forget(buy(self, id));
        };
    }
}

eng::Task<PurchaseStatus> OfferControllerBase::Purchase(std::string productId) {
    // Held in the coroutine frame, so the outcome can still be reported if the page is destroyed
    // before the store answers.
    auto save = _userSaveFile;
    auto bus = _eventBus;
    eng::Ref<OfferControllerBase> self(this);
    if (!_billingFacade) co_return PurchaseStatus::FailBillingUnavailable;
    auto product = _billingFacade->GetProduct(productId);
    // The store is not held across its answer: the game may quit meanwhile.
    eng::Task<PurchaseStatus> purchase = PurchaseUnheldAsync(_billingFacade, productId);
    PurchaseStatus status = co_await std::move(purchase);
    ReportPurchaseOutcome(status, product.get(), save ? save->Data().Stats : UserStats{}, bus.get());
    if (status == PurchaseStatus::Success && self) self->CollectPurchase();
    co_return status;
}

}  // namespace carrom
