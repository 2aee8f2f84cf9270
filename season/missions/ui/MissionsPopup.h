#pragma once
#include <memory>
#include <vector>

#include "chests/ChestEngine.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "engine/tween/Sequence.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/core/SubscriptionToken.h"
#include "framework/ui/PopupController.h"
#include "framework/ui/PopupView.h"
#include "menus/currency/BalancePanel.h"
#include "season/missions/IMissionsSaveHandler.h"
#include "season/missions/ui/MissionContainerView.h"
#include "season/missions/ui/PrizeContainerView.h"
#include "store/ads/IRewardAdsService.h"

namespace carrom {

struct ProgressChangedMessage;

// The player's window on the mission slots and the missions chest: collect a finished mission, open
// the next one early for a video, open the full chest. Every change is the handler's; the popup shows
// the handler's live state.
//
// A collected mission's coins and gems are in the balance, and saved, the moment it is collected; the
// balances on the popup count up to them over the collection, so quitting meanwhile loses nothing.
class MissionsPopup final : public PopupView<MissionsData> {
public:
    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<IMissionsSaveHandler> missionsSaveHandler,
                   std::shared_ptr<UserSaveFile> userSaveFile, std::shared_ptr<IRewardAdsService> adsService);
    // Borrowed: the scene's popup controller, which opens the replace-mission and chest popups.
    void SetPopupController(PopupController* popupController) { _popupController = popupController; }

    // Set by the template. Borrowed: parts of this popup.
    void SetParts(std::vector<MissionContainerView*> containers, PrizeContainerView* chestContainer,
                  BalancePanel* balancePanel);

    void Initialize(const MissionsData& data) override;
    // The window's show animation, then the slots' headings sliding in, one after another from the
    // bottom: the popup's showing runs both before it is ready.
    eng::Task<> ShowAsync() override;
    using PopupView::ShowAsync;

    float CollectionDelay = 1.f;
    float CollectionDuration = 1.f;
    // Local x each heading slides to, and how long one slide takes.
    float HeaderStartOffset = -428;
    float HeaderMoveTime = 0.25f;
    void SetCoinsSound(std::shared_ptr<const AudioModel> sound) { _coinsSound = std::move(sound); }
    void SetShowTitleSound(std::shared_ptr<const AudioModel> sound) { _showMissionTitleSound = std::move(sound); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SetProgress(const ProgressChangedMessage& message);
    void OnCollectReward(int index);
    eng::Task<> CollectionAsync(int index, Reward reward);
    void StartCurrencyCollection(const Reward& reward, const ChestContainerData& chest);
    void OnNextMission(int index);
    void OnTimerEnded();
    eng::Task<> ReloadMissionAsync(int index);
    eng::Task<> OnCollectChestAsync();
    void ShowBalances();
    eng::Task<> SlideTitlesAsync();

    std::shared_ptr<IMissionsSaveHandler> _missionsSaveHandler;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<IRewardAdsService> _adsService;
    std::vector<eng::Ref<MissionContainerView>> _containers;
    eng::Ref<PrizeContainerView> _chestContainer;
    eng::Ref<BalancePanel> _balancePanel;
    eng::Ref<PopupController> _popupController;
    std::shared_ptr<ChestEngine> _chestEngine;  // none where the popup is used without the slots
    bool _openingChest = false;
    // What the balances on screen still hold back of amounts already credited.
    int _coinsHeldBack = 0;
    int _gemsHeldBack = 0;
    int _index = 0;
    int _regainMinutes = 0;
    eng::Sequence _collection;
    std::shared_ptr<const AudioModel> _showMissionTitleSound, _coinsSound;
    SubscriptionToken _progressToken;
    std::vector<eng::Subscription> _subscriptions;
};

}  // namespace carrom
