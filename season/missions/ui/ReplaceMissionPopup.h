#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "framework/ui/PopupView.h"
#include "season/missions/IMissionsSaveHandler.h"
#include "store/ads/IRewardAdsService.h"
#include "store/purchase/InGamePurchaseController.h"

namespace carrom {

// Replaces one slot's mission: for a video while the replace reserve lasts, for gems otherwise. It
// closes with Yes once the slot holds its new mission, and with Cancel when the gems were not paid.
class ReplaceMissionPopup final : public PopupView<int> {
public:
    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<IMissionsSaveHandler> missionsSaveHandler,
                   std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                   std::shared_ptr<IRewardAdsService> adsService, InGamePurchaseController* purchaseController);
    // Set by the template. Borrowed: parts of this popup.
    void SetParts(eng::Button* adsButton, eng::Button* gemsButton, eng::Text* buttonPrice);

    void Initialize(const int& index) override;
    int Index() const { return _index; }

    std::string AdsDescription = "Watch ad to replace this mission?";
    std::string GemsDescription = "Spend Gems to replace this mission?";

protected:
    void OnDestroyed() override;

private:
    void OnAdsButton();
    eng::Task<> OnGemsButtonAsync();
    int ReplacePrice() const;

    std::shared_ptr<IMissionsSaveHandler> _missionsSaveHandler;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<IRewardAdsService> _adsService;
    eng::Ref<InGamePurchaseController> _purchaseController;
    eng::Ref<eng::Button> _adsButton, _gemsButton;
    eng::Ref<eng::Text> _buttonPrice;
    int _index = 0;
    bool _paying = false;
};

}  // namespace carrom
