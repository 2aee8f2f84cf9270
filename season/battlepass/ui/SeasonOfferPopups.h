#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/sound/AudioModel.h"
#include "framework/ui/PopupController.h"
#include "framework/ui/PopupView.h"
#include "menus/skins/SkinInfo.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "store/ads/IRewardAdsService.h"
#include "store/billing/BillingFacade.h"

namespace carrom {

class SeasonRewardController;

// Season points for a rewarded video: they are given, counting up, once the video has been watched to
// its end and the popup has closed; any other close gives nothing.
class ExtraPointsPopup final : public PopupView<> {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetServices(std::shared_ptr<BattlePassEngine> battlePassEngine, std::shared_ptr<IRewardAdsService> adsService);
    void SetWatchButton(eng::Button* button);
    // Played when a video has paid its points.
    void SetPointsSound(std::shared_ptr<const AudioModel> sound) { _pointsSound = std::move(sound); }

    eng::Task<> ShowAsync(eng::CancellationToken ct) override;
    void ShowAd();

    // {0}: the season's title; {1}: the points a video gives.
    std::string MessageFormat = "Want more points for {0}?";
    std::string PointsFormat = "+{0} season points";

protected:
    void OnDestroyed() override;

private:
    eng::Task<> OnAdsShownAsync();

    std::shared_ptr<BattlePassEngine> _battlePassEngine;
    std::shared_ptr<IRewardAdsService> _adsService;
    eng::Ref<eng::Button> _watchButton;
    std::shared_ptr<const AudioModel> _pointsSound;
};

// Sells the running season's premium pass through the store and lists what the pass gives: the rewards
// of stages already reached first, marked, then the rest. Closes with Yes once the pass is bought.
class PurchasePremiumPopup final : public PopupView<> {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetServices(std::shared_ptr<BillingFacade> billingFacade, std::shared_ptr<RemoteGlobalConfig> config,
                     std::shared_ptr<UserSaveFile> userSaveFile, std::shared_ptr<BattlePassSaveFile> battlePassSaveFile,
                     std::shared_ptr<BattlePassEngine> battlePassEngine, std::shared_ptr<IEventBus> eventBus);
    // Set by the template. Borrowed: parts of this popup, and the cell template (kept by the builder).
    void SetParts(eng::SceneObject* content, const eng::Template* cell, eng::Button* purchaseButton, eng::Text* price);
    void SetScroll(eng::ScrollView* scroll) { _scroll = scroll; }

    eng::Task<> ShowAsync(eng::CancellationToken ct) override;
    eng::Task<> CloseAsync() override;
    eng::Task<> OnPurchaseButtonAsync();
    eng::Task<PurchaseStatus> PurchasePass(std::string productId);
    const std::vector<eng::Ref<SeasonRewardController>>& Cells() const { return _controllers; }

    std::string PriceTextFormat = "{0:0.00} {1}";

protected:
    void OnDestroyed() override;

private:
    eng::Task<> SetPriceAsync();
    int BuildRewards();
    void ClearRewards();

    std::shared_ptr<BillingFacade> _billingFacade;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<BattlePassSaveFile> _battlePassSaveFile;
    std::shared_ptr<BattlePassEngine> _battlePassEngine;
    std::shared_ptr<IEventBus> _globalBus;
    eng::Ref<eng::SceneObject> _content;
    const eng::Template* _cellTemplate = nullptr;
    eng::Ref<eng::Button> _purchaseButton;
    eng::Ref<eng::Text> _price;
    eng::Ref<eng::ScrollView> _scroll;
    std::shared_ptr<SkinInfo> _skinInfo;
    eng::Tween _scrollRun;
    std::vector<eng::Ref<SeasonRewardController>> _controllers;
    std::shared_ptr<eng::CancellationTokenSource> _cts;
    bool _purchasing = false;
};

// What the season is, with the way to the premium pass while it is not owned.
class SeasonInfoPopup final : public PopupView<> {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetBattlePassEngine(std::shared_ptr<BattlePassEngine> engine) { _battlePassEngine = std::move(engine); }
    // Borrowed: the scene's popup controller; parts of this popup.
    void SetPopupController(PopupController* popupController) { _popupController = popupController; }
    void SetButtons(eng::Button* okButton, eng::Button* purchaseButton);

    eng::Task<> ShowAsync(eng::CancellationToken ct) override;
    void OnPurchaseButton();

protected:
    void OnDestroyed() override;

private:
    std::shared_ptr<BattlePassEngine> _battlePassEngine;
    eng::Ref<PopupController> _popupController;
    eng::Ref<eng::Button> _okButton, _purchaseButton;
};

}  // namespace carrom
