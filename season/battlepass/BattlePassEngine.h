#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/TimeSpan.h"
#include "engine/di/Resolver.h"
#include "engine/reactive/Event.h"
#include "engine/reactive/Subscription.h"
#include "engine/tween/Tween.h"
#include "store/ads/IRewardAdsService.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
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

    // The player's file, which holds what claims give; set by Create. Setting it stores the claims it
    // holds that this file lacks (the game ended between the two writes).
    void SetUserSaveFile(std::shared_ptr<UserSaveFile> userSaveFile);

    // Instant amounts and every lowering are stored and saved at once; other gains count up on screen
    // (0.02 s a point) and the file holds their end total from the start.
    void AddSeasonPoints(const AddSeasonPointsMessage& message);
    // The points another file grants under `grantKey` (a mission's): added and saved with the key once;
    // false, and nothing added, when this file already holds the key.
    bool AddSeasonPoints(const AddSeasonPointsMessage& message, const std::string& grantKey);
    bool HoldsGrant(const std::string& grantKey) const { return _battlePassSaveFile->HoldsGrant(grantKey); }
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
    // The stored stage, within the season's stages (a damaged file may hold any number).
    int CurrentLevel() const;
    bool HasLevelsToUnlock() { return CurrentLevel() < UnlockedLevel(); }
    void UpdateCurrentLevel();

    // Null when the running season has no such reward.
    const StageReward* GetStageReward(int level, int order, bool isFree, bool& isAvailable, bool& isCollected) const;
    // Records the claim and saves; granting is the caller's.
    void CollectReward(int level, int order, bool isFree);
    // Claims a ready reward: what it gives the player's file (coins, gems, lucky shots, an avatar) is
    // saved there with the claim's key in one write, then the claim here; a power records the claim only.
    // A chest is not claimed here (see ClaimSeasonChestAsync). False when the reward is not ready, is
    // claimed, or is a chest.
    bool ClaimReward(int level, int order, bool isFree);
    // The key the player's file keeps for the claim (UserSaveFile::HoldsGrant).
    std::string RewardKey(int level, int order, bool isFree) const {
        return _battlePassSaveFile->RewardKey(level, order, isFree);
    }
    // Stores the claims the player's file holds and this file lacks.
    void SettleClaims();
    // A claim under way, in memory only: the reward shows claimed and cannot be claimed again until it
    // ends, stored or not.
    void BeginClaim(int level, int order, bool isFree) { _claiming.insert(RewardKey(level, order, isFree)); }
    void EndClaim(int level, int order, bool isFree) { _claiming.erase(RewardKey(level, order, isFree)); }
    bool HasAvailableRewards();
    bool OwnsBattlePass() const { return _battlePassSaveFile->Data().ownsBattlePass.Value(); }
    // The running season's end has passed (or no season runs): nothing more of it is sold.
    bool IsSeasonOver() { return _battlePassSaveFile->Data().SeasonEnd.IsOver(); }
    // The premium pass is offered: not owned, and the season has not ended.
    bool SellsPremium() { return !OwnsBattlePass() && !IsSeasonOver(); }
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
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<ILogger> _logger;
    std::set<std::string> _claiming;
    int _unlockedLevelCache = -1;
    SubscriptionToken _pointsToken;
    eng::Subscription _stageWatch;
    eng::Subscription _premiumWatch;
    eng::Tween _countUp;
};

}  // namespace carrom
