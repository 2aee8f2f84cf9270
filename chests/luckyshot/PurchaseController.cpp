#include "chests/luckyshot/PurchaseController.h"

#include "engine/di/Resolver.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "store/billing/PurchaseOutcome.h"

namespace carrom {

void PurchaseController::Construct(eng::Resolver& resolver) {
    if (!_luckyShotConfig) _luckyShotConfig = resolver.TryGet<LuckyShotConfig>();
    if (!_userSaveFile) _userSaveFile = resolver.TryGet<UserSaveFile>();
    if (!_billingFacade) _billingFacade = resolver.TryGet<BillingFacade>();
    if (!_eventBus) _eventBus = resolver.TryGet<IEventBus>();
}

void PurchaseController::SetServices(std::shared_ptr<LuckyShotConfig> config,
                                     std::shared_ptr<UserSaveFile> userSaveFile,
                                     std::shared_ptr<BillingFacade> billingFacade,
                                     std::shared_ptr<IEventBus> eventBus) {
    if (config) _luckyShotConfig = std::move(config);
    if (userSaveFile) _userSaveFile = std::move(userSaveFile);
    if (billingFacade) _billingFacade = std::move(billingFacade);
    if (eventBus) _eventBus = std::move(eventBus);
}

void PurchaseController::SetPlayButtons(std::vector<PlayButton*> playButtons) {
    _playButtons.clear();
    for (PlayButton* button : playButtons) _playButtons.emplace_back(button);
}

void PurchaseController::UpdateUI(const LuckyShotInfo& info) {
    if (info.Status() == LuckyShotStatus::NotAvailable) eng::Forget(UpdateButtonsAsync());
}

// The prices arrive with the store's start: the offer is written at once and again once it has started.
eng::Task<> PurchaseController::UpdateButtonsAsync() {
    UpdateButtons();
    if (!_billingFacade) co_return;
    auto alive = _alive;
    auto billing = _billingFacade;
    co_await billing->WaitInitialize();
    if (*alive) UpdateButtons();
}

void PurchaseController::UpdateButtons() {
    if (!_billingFacade || !_luckyShotConfig) return;
    auto product = _billingFacade->GetProduct(_luckyShotConfig->ShotProduct().ID());
    for (const auto& button : _playButtons)
        if (auto* b = button.Get()) UpdateButton(*b, product.get());
}

void PurchaseController::UpdateButton(PlayButton& button, const BillingProduct* billingProduct) const {
    eng::Text* label = button.LabelText();
    if (!billingProduct || !label) return;
    const int count = _luckyShotConfig->ShotProduct().ShotCount();
    const auto& meta = billingProduct->MetaData();
    const auto& culture = eng::text::Culture::Current();
    try {
        if (meta.LocalizedPriceString.empty()) {
            label->SetPlainText(eng::text::Format(culture, _defaultPriceTextFormat, count));
            return;
        }
        const std::string price =
            eng::text::Format(culture, _priceTextFormat, meta.LocalizedPrice, meta.IsoCurrencyCode);
        label->SetPlainText(eng::text::Format(culture, _billingPriceTextFormat, count, price));
    } catch (const std::exception& e) {
        eng::EngineLog::Exception(e);
    }
}

eng::Task<PurchaseStatus> PurchaseController::PurchaseShots() {
    if (!_billingFacade || !_luckyShotConfig) co_return PurchaseStatus::FailBillingUnavailable;
    // The save and the bus are held here so the shots are granted even when the scene goes while the
    // store answers; the store is not, or the store and this wait would keep each other alive at quit.
    auto save = _userSaveFile;
    auto bus = _eventBus;
    const ShotProductInfo shots = _luckyShotConfig->ShotProduct();
    std::shared_ptr<BillingProduct> product = _billingFacade->GetProduct(shots.ID());
    eng::Task<PurchaseStatus> purchase = PurchaseUnheldAsync(_billingFacade, shots.ID());
    PurchaseStatus status = co_await std::move(purchase);
    ReportPurchaseOutcome(status, product.get(), save ? save->Data().Stats : UserStats{}, bus.get());
    if (status == PurchaseStatus::Success && save) {
        // Granted and saved before anything is awaited: the store is told the purchase is done after this.
        save->AddGoldenShots(shots.ShotCount());
    }
    co_return status;
}

}  // namespace carrom
