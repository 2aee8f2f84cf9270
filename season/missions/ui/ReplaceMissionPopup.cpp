#include "season/missions/ui/ReplaceMissionPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "engine/log/Log.h"

namespace carrom {

void ReplaceMissionPopup::Construct(eng::Resolver& resolver) {
    PopupView::Construct(resolver);
    auto purchase = resolver.TryGet<InGamePurchaseController>();
    Construct(resolver.Get<IMissionsSaveHandler>(), resolver.Get<RemoteGlobalConfig>(),
              resolver.TryGet<IRewardAdsService>(), purchase.get());
}

void ReplaceMissionPopup::Construct(std::shared_ptr<IMissionsSaveHandler> missionsSaveHandler,
                                    std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                                    std::shared_ptr<IRewardAdsService> adsService,
                                    InGamePurchaseController* purchaseController) {
    _missionsSaveHandler = std::move(missionsSaveHandler);
    _remoteGlobalConfig = std::move(remoteGlobalConfig);
    _adsService = std::move(adsService);
    _purchaseController = purchaseController;
}

void ReplaceMissionPopup::SetParts(eng::Button* adsButton, eng::Button* gemsButton, eng::Text* buttonPrice) {
    _adsButton = adsButton;
    _gemsButton = gemsButton;
    _buttonPrice = buttonPrice;
    if (adsButton) adsButton->OnClick().AddListener([this] { OnAdsButton(); });
    if (gemsButton) gemsButton->OnClick().AddListener([this] { eng::Forget(OnGemsButtonAsync()); });
}

void ReplaceMissionPopup::OnDestroyed() {
    if (auto* button = _adsButton.Get()) button->OnClick().RemoveAllListeners();
    if (auto* button = _gemsButton.Get()) button->OnClick().RemoveAllListeners();
    PopupView::OnDestroyed();
}

int ReplaceMissionPopup::ReplacePrice() const {
    return _remoteGlobalConfig ? _remoteGlobalConfig->Data().MissionsConfig.ReplacePrice : 0;
}

void ReplaceMissionPopup::Initialize(const int& index) {
    _index = index;
    _paying = false;
    // The price is written alone: the gem beside it on the button says what it is paid in.
    const bool byAd = _missionsSaveHandler && _missionsSaveHandler->CanReplaceMission() && _adsService &&
                      _adsService->IsRewardedAvailable();
    if (auto* button = _adsButton.Get()) button->GetObject().SetActive(byAd);
    if (auto* button = _gemsButton.Get()) button->GetObject().SetActive(!byAd);
    SetText(TitleText(), byAd ? AdsDescription : GemsDescription);
    if (!byAd)
        if (auto* price = _buttonPrice.Get()) price->SetText(std::to_string(ReplacePrice()));
}

void ReplaceMissionPopup::OnAdsButton() {
    if (!_adsService) return;
    eng::Ref<ReplaceMissionPopup> self(this);
    // A video not watched to its end pays nothing: the popup stays open.
    _adsService->ShowRewarded(
        [self] {
            if (!self || !self->_missionsSaveHandler) return;
            self->_missionsSaveHandler->ReloadMission(self->_index, true);
            self->CloseWithResult(PopupResult::Yes);
        },
        nullptr);
}

eng::Task<> ReplaceMissionPopup::OnGemsButtonAsync() {
    // A second tap while the first purchase still asks the player changes nothing.
    if (_paying || !_missionsSaveHandler) co_return;
    eng::Ref<ReplaceMissionPopup> self(this);
    MissionsData& data = _missionsSaveHandler->GetMissionsData();
    if (_index < 0 || _index >= static_cast<int>(data.Missions.size()) || !data.Missions[_index].IsAvailable) {
        eng::EngineLog::Warning("[Replace mission] slot " + std::to_string(_index) + " holds no mission");
        CloseWithResult(PopupResult::Cancel);
        co_return;
    }
    auto* purchase = _purchaseController.Get();
    if (!purchase) {
        eng::EngineLog::Error("[Replace mission] no purchase controller in this scene");
        CloseWithResult(PopupResult::Cancel);
        co_return;
    }
    _paying = true;
    const std::string type = data.Missions[_index].Mission.Type;
    const int index = _index;
    // The gems and the mark of the paid replacement go in one write of the player's file; the missions
    // file takes the new mission after it, so a game stopped between the two still replaces the slot
    // at its next start, and never for free.
    std::shared_ptr<IMissionsSaveHandler> handler = _missionsSaveHandler;
    eng::Task<bool> paid =
        purchase->TryPurchase(type, CurrencyType::Gems, ReplacePrice(), false, true, PurchaseCharge::Now,
                              [handler, index] { return handler->MarkReplacementPaid(index); });
    const bool ok = co_await std::move(paid);
    if (!self) co_return;
    _paying = false;
    if (ok) {
        handler->GetMissionsData();  // the refresh makes the paid replacement
        CloseWithResult(PopupResult::Yes);
    } else {
        CloseWithResult(PopupResult::Cancel);
    }
}

}  // namespace carrom
