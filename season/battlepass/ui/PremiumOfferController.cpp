/*
 * Shows the running season's title on the offer page and turns a tap into the purchase popup. The
 * popup itself carries out the purchase, and its Yes answer is passed on through InvokePurchase.
 */
#include "season/battlepass/ui/PremiumOfferController.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "season/battlepass/SeasonTitle.h"
#include "season/battlepass/ui/SeasonOfferPopups.h"

namespace carrom {

void PremiumOfferController::Construct(eng::Resolver& resolver) {
    OfferControllerBase::Construct(resolver);
    _battlePassSaveFile = resolver.TryGet<BattlePassSaveFile>();
    // Only a reference is kept, so this page does not keep the popup controller alive.
    if (auto popups = resolver.TryGet<PopupController>()) _popupController = popups.get();
}

void PremiumOfferController::SetParts(eng::Button* purchaseButton, eng::Text* seasonTitle) {
    _purchaseButton = purchaseButton;
    _seasonTitle = seasonTitle;
    if (purchaseButton) purchaseButton->OnClick().AddListener([this] { eng::Forget(ShowPurchasePremiumPopup()); });
}

void PremiumOfferController::OnDestroyed() {
    if (auto* button = _purchaseButton.Get()) button->OnClick().RemoveAllListeners();
}

// The product ids are ignored, as no product button is filled here.
void PremiumOfferController::Initialize(std::vector<std::string>) {
    auto* title = _seasonTitle.Get();
    if (!title || !_battlePassSaveFile) return;
    title->SetText(SeasonTitle::Shown(_battlePassSaveFile->Data().CurrentSeason, TitleFormat));
}

eng::Task<> PremiumOfferController::ShowPurchasePremiumPopup() {
    auto* popups = _popupController.Get();
    if (!popups) co_return;
    eng::Ref<PremiumOfferController> self(this);
    eng::Task<PopupResult> asked = popups->ShowPopUpWithResultAsync<PurchasePremiumPopup>({});
    const PopupResult result = co_await std::move(asked);
    // The page may have been destroyed while the popup waited for its answer, so the reference is
    // checked before any member is used.
    if (self && result == PopupResult::Yes) InvokePurchase();
}

}  // namespace carrom
