#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TimeSpan.h"
#include "engine/di/Resolver.h"
#include "engine/reactive/Event.h"
#include "engine/reactive/Subscription.h"
#include "engine/tween/Tween.h"
#include "store/ads/IRewardAdsService.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/log/ILogger.h"
#include "framework/core/IEventBus.h"
#include "framework/core/SubscriptionToken.h"
#include "season/battlepass/AddSeasonPointsMessage.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "season/battlepass/RewardFollowUp.h"

namespace carrom {

// The battle pass's rules over its save and the season configuration: which season runs and when it
// rolls over, how season points are added and bounded, which stage the points have reached, which
// rewards may be claimed and which offer follows a claim. It lives for the whole run.
//
// Stage indexes are positions in the running season's stages. "Unlocked" is the furthest stage the
// points have reached (-1 when none has, or no season runs); "current" is the furthest stage whose unlock
// the season screen has shown, and rewards are claimable up to it.
class BattlePassEngine {
public:
    BattlePassEngine(std::shared_ptr<IEventBus> eventBus, std::shared_ptr<BattlePassSaveFile> battlePassSaveFile,
                     std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                     std::shared_ptr<IRewardAdsService> adsService);
    ~BattlePassEngine();
    static std::shared_ptr<BattlePassEngine> Create(eng::Resolver& resolver);

    // Instant amounts and every lowering are stored and saved at once; other gains count up on screen
    // (0.02 s a point) and the file holds their end total from the start.
    void AddSeasonPoints(const AddSeasonPointsMessage& message);
    eng::ReactiveProperty<int>& SeasonPoints() { return _battlePassSaveFile->Data().SeasonPoints; }
    int ExtraPoints() const { return _remoteGlobalConfig->Data().BattlePassConfig.PointsForAd; }
    const std::string& SeasonTitle() const { return _battlePassSaveFile->Data().CurrentSeason; }
    std::string GetSeasonTitle(eng::TimeSpan& endsIn, bool& hasAvailableRewards, bool skipTimeCheck);

    // Starts the first season when the saved one is not configured; with `skipTimeCheck` false, also
    // moves one season on (after the last, back to the first) when the running one is over.
    void SetUpSeason(bool skipTimeCheck);
    void SetInitialSeason();
    const Season* CurrentSeason() const;
    const std::vector<Stage>* GetStages() const;

    int UnlockedLevel();
    int CurrentLevel() const { return _battlePassSaveFile->Data().CurrentStage.Value(); }
    bool HasLevelsToUnlock() { return CurrentLevel() < UnlockedLevel(); }
    void UpdateCurrentLevel();

    // Null when the running season has no such reward.
    const StageReward* GetStageReward(int level, int order, bool isFree, bool& isAvailable, bool& isCollected) const;
    // Records the claim and saves; granting is the caller's.
    void CollectReward(int level, int order, bool isFree);
    bool HasAvailableRewards();
    bool OwnsBattlePass() const { return _battlePassSaveFile->Data().ownsBattlePass.Value(); }
    bool IsTopLevel();
    bool HasSpaceForExtraPoints();
    RewardFollowUp GetFollowUp();
    void GetPremiumRewards(std::vector<StageReward>& availableRewards, std::vector<StageReward>& unavailableRewards);

    // Raised in the frame after the current stage or the premium flag changed.
    eng::Event<> RewardsChange;
    // Raised by the first UnlockedLevel() that sees the unlocked stage move.
    eng::Event<int> UnlockedLevelChange;

private:
    bool IsCollected(int level, int order, bool isFree) const;
    void StopCountUp();
    int MaxPoints(const Season& season) const;

    std::shared_ptr<IEventBus> _eventBus;
    std::shared_ptr<BattlePassSaveFile> _battlePassSaveFile;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<IRewardAdsService> _adsService;
    std::shared_ptr<ILogger> _logger;
    int _unlockedLevelCache = -1;
    SubscriptionToken _pointsToken;
    eng::Subscription _stageWatch;
    eng::Subscription _premiumWatch;
    eng::Tween _countUp;
};

}  // namespace carrom
