#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tween/Tween.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "framework/ui/PopupController.h"
#include "menus/screens/ScreenViewController.h"
#include "menus/skins/SkinInfo.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/battlepass/ui/SeasonScreenView.h"
#include "season/battlepass/ui/StageController.h"
#include "season/missions/IMissionsSaveHandler.h"

namespace carrom {

// The season as a list of stages with their free and premium rewards. Stages the points reached but the
// player has not yet seen are unlocked on screen one at a time, and only then become claimable.
class SeasonScreenController final : public ScreenViewControllerBack<SeasonScreenView> {
public:
    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<BattlePassEngine> battlePassEngine,
                   std::shared_ptr<IMissionsSaveHandler> missionsSaveHandler, std::shared_ptr<IEventBus> eventBus);
    // Set by the screen's builder. Borrowed: they outlive the screen.
    void SetTemplates(const eng::Template* stage, const eng::Template* cell) {
        _stageTemplate = stage;
        _cellTemplate = cell;
    }
    void SetPopupController(PopupController* popupController) { _popupController = popupController; }

    // Every open: the stages and cells afresh.
    void Refill();
    eng::Task<> ShowAsync() override;
    eng::Task<> HideAsync() override;
    eng::Task<> UnlockLevelsAsync(eng::CancellationToken token);
    void OnMissionsButtonListener();
    void OnPurchasePremiumButtonListener();
    void OnInfoButtonListener();
    // The season ran out while the screen is open: the time left goes; the roll-over waits for the close.
    void OnTimerFinishListener();
    // Set by the screen's builder: the season countdown whose end the screen answers.
    void ListenToTimer(TimerObject& timer);
    bool IsUnlocking() const { return _isUnlocking; }
    const std::vector<eng::Ref<StageController>>& Stages() const { return _stageControllers; }

    // With u the unlocked stage: points since it out of the points to the next; a full bar at the top.
    static void CalculateProgress(const std::vector<Stage>& stages, int unlocked, int points, int& currentProgress,
                                  int& targetPoints);

protected:
    void OnDestroyed() override;

private:
    void ChangeProgress(int points);
    void ShowStageNumber();
    // A new stage reached: the badge shrinks, takes its new number and grows back, then the unlock runs.
    void ChangeTargetLevel();
    // 1 shows the first stage at the top, 0 the last at the bottom; a season of fewer than two stages
    // has nothing to scroll.
    float NormalizedPositionOf(int level) const;
    // Scrolls the stage list to `position` with an out-cubic ease; a token ends it early.
    eng::Task<> ScrollListAsync(float position, float seconds, eng::CancellationToken token);
    void OnRewardsChange();
    void Clear();

    std::shared_ptr<BattlePassEngine> _battlePassEngine;
    std::shared_ptr<IMissionsSaveHandler> _missionsSaveHandler;
    std::shared_ptr<IEventBus> _eventBus;
    eng::Ref<PopupController> _popupController;
    const eng::Template* _stageTemplate = nullptr;
    const eng::Template* _cellTemplate = nullptr;
    std::vector<eng::Ref<StageController>> _stageControllers;
    std::shared_ptr<eng::CancellationTokenSource> _cts;
    std::vector<Stage> _stages;
    int _currentLevel = 0;
    int _unlockedLevel = 0;
    bool _isUnlocking = false;
    eng::Subscription _pointsWatch, _targetChange, _rewardsChange, _timerFinish, _endWatch;
    bool _endShown = false;
    eng::Tween _badgePulse, _scroll;
    float _normalizedPosition = 1;
    std::shared_ptr<SkinInfo> _skinInfo;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
};

}  // namespace carrom
