/*
 * Turns season points into unlocked stages and claimable rewards, keeping its progress in the
 * battle pass save and reading stages from the remote configuration by season title. Points come
 * in by message or with a grant key and are either stored at once or counted up by a tween. Two
 * levels are in play: UnlockedLevel follows from the points, while CurrentLevel is the saved stage
 * and decides what may be claimed. A claim pays into the player's save first and is marked in the
 * pass save second.
 */
#include "season/battlepass/BattlePassEngine.h"

#include <algorithm>
#include <utility>

#include "chests/luckyshot/UpdateLuckyShotMessage.h"
#include "engine/core/Random.h"
#include "foundation/game/CarromAnalytics.h"
#include "engine/reactive/FrameWatch.h"
#include "engine/tween/Tweens.h"
#include "foundation/log/LogManager.h"
#include "season/battlepass/RewardCode.h"

namespace carrom {
namespace {

// At this rate 50 points take one second to count up.
constexpr float SecondsPerPoint = 0.02f;

}  // namespace

BattlePassEngine::BattlePassEngine(std::shared_ptr<IEventBus> eventBus,
                                   std::shared_ptr<BattlePassSaveFile> battlePassSaveFile,
                                   std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                                   std::shared_ptr<IRewardAdsService> adsService)
    : _eventBus(std::move(eventBus)),
      _battlePassSaveFile(std::move(battlePassSaveFile)),
      _remoteGlobalConfig(std::move(remoteGlobalConfig)),
      _adsService(std::move(adsService)),
      _logger(LogManager::Current().GetLogger(typeid(BattlePassEngine))) {
    _pointsToken = _eventBus->Subscribe<AddSeasonPointsMessage>(
        [this](const AddSeasonPointsMessage& message) { AddSeasonPoints(message); });
    BattlePassData& data = _battlePassSaveFile->Data();
    _stageWatch = eng::WatchEachFrame(data.CurrentStage, [this](const int&) { RewardsChange.Raise(); });
    _premiumWatch = eng::WatchEachFrame(data.ownsBattlePass, [this](const bool&) { RewardsChange.Raise(); });
    // Skipping the time check keeps a known season even if it has ended; only a missing or unknown
    // one is replaced here.
    SetUpSeason(true);
    _unlockedLevelCache = UnlockedLevel();
}

BattlePassEngine::~BattlePassEngine() {
    // The subscription and both watches capture this, so they must end before the object does.
    _eventBus->Unsubscribe<AddSeasonPointsMessage>(_pointsToken);
    _stageWatch.Dispose();
    _premiumWatch.Dispose();
    _countUp.Kill();
}

std::shared_ptr<BattlePassEngine> BattlePassEngine::Create(eng::Resolver& resolver) {
    auto engine =
        std::make_shared<BattlePassEngine>(resolver.Get<IEventBus>(), resolver.Get<BattlePassSaveFile>(),
                                           resolver.Get<RemoteGlobalConfig>(), resolver.Get<IRewardAdsService>());
    if (auto user = resolver.TryGet<UserSaveFile>()) engine->SetUserSaveFile(std::move(user));
    return engine;
}

void BattlePassEngine::SetUserSaveFile(std::shared_ptr<UserSaveFile> userSaveFile) {
    _userSaveFile = std::move(userSaveFile);
    SettleClaims();
}

// ClaimReward saves the player's file before the pass file, so a stop between the two leaves the
// grant key only in the first. The player's keys are therefore handed over when that file is
// attached and again before each claim.
void BattlePassEngine::SettleClaims() {
    if (_userSaveFile) _battlePassSaveFile->SettleClaims(_userSaveFile->Data().settledGrants);
}

// Returns null for an empty title and also for a saved season that the configuration no longer
// lists; SetUpSeason treats both as having no season.
const Season* BattlePassEngine::CurrentSeason() const {
    const std::string& title = _battlePassSaveFile->Data().CurrentSeason;
    if (title.empty()) return nullptr;
    for (const Season& season : _remoteGlobalConfig->Data().BattlePassConfig.Seasons)
        if (season.Title == title) return &season;
    return nullptr;
}

const std::vector<Stage>* BattlePassEngine::GetStages() const {
    const Season* season = CurrentSeason();
    return season ? &season->Stages : nullptr;
}

std::string BattlePassEngine::GetSeasonTitle(eng::TimeSpan& endsIn, bool& hasAvailableRewards, bool skipTimeCheck) {
    SetUpSeason(skipTimeCheck);
    endsIn = _battlePassSaveFile->Data().SeasonEnd.TimeRemainsFromNow();
    hasAvailableRewards = HasAvailableRewards();
    return _battlePassSaveFile->Data().CurrentSeason;
}

void BattlePassEngine::SetUpSeason(bool skipTimeCheck) {
    const Season* season = CurrentSeason();
    if (!season) return SetInitialSeason();
    if (skipTimeCheck || !_battlePassSaveFile->Data().SeasonEnd.IsOver()) return;
    const auto& seasons = _remoteGlobalConfig->Data().BattlePassConfig.Seasons;
    // CurrentSeason returns a pointer into this same vector, which is what makes the subtraction
    // an index; a pointer to a copy would break it.
    const size_t index = static_cast<size_t>(season - seasons.data());
    // After the last season the list starts over: with three seasons, index 2 gives 3 >= 3 and the
    // first is set up again.
    if (index + 1 >= seasons.size()) return SetInitialSeason();
    // A count-up left running would go on writing the old season's points into the new season's
    // total.
    StopCountUp();
    _battlePassSaveFile->SetupSeason(seasons[index + 1]);
}

void BattlePassEngine::SetInitialSeason() {
    const auto& seasons = _remoteGlobalConfig->Data().BattlePassConfig.Seasons;
    StopCountUp();
    if (seasons.empty()) {
        _logger->Error("The battle pass has no season configured");
        return;
    }
    _battlePassSaveFile->SetupSeason(seasons.front());
}

// The season's top total, whatever the order its stages are listed in.
int BattlePassEngine::MaxPoints(const Season& season) const {
    int top = 0;
    for (const Stage& stage : season.Stages) top = std::max(top, stage.PointsToUnlock);
    return top;
}

// Leaves the points wherever the count-up had got to and forgets the promised total, so a caller
// that still needs that total must read PendingPoints first.
void BattlePassEngine::StopCountUp() {
    if (_countUp.IsActive()) _countUp.Kill();
    _countUp = {};
    _battlePassSaveFile->SetPendingPoints(std::nullopt);
}

void BattlePassEngine::AddSeasonPoints(const AddSeasonPointsMessage& message) {
    const Season* season = CurrentSeason();
    const std::string& title = _battlePassSaveFile->Data().CurrentSeason;
    if (!season) {
        _logger->Debug("Season " + title + " is absent");
        return;
    }
    if (season->Stages.empty()) {
        _logger->Debug("Season " + title + " stages list is empty");
        return;
    }
    // A count-up still running has already been promised its total: new points add to that.
    auto& points = SeasonPoints();
    // With 40 points shown and 100 promised, adding 30 aims at 130, or at the season's top total
    // if that is lower. The sum is made in 64 bits so that a large amount cannot overflow before
    // the clamp.
    const int64_t from = _battlePassSaveFile->PendingPoints().value_or(points.Value());
    const int target = static_cast<int>(std::clamp<int64_t>(from + message.Amount(), 0, MaxPoints(*season)));
    // Only a rise is counted up; a target at or below the points shown is stored directly. Taking
    // 30 away with 40 shown and 100 promised still leaves 70 to reach, so the count-up restarts
    // towards 70.
    if (message.InstantChange() || target <= points.Value()) {
        StopCountUp();
        points.SetValue(target);
        _battlePassSaveFile->Save();
        return;
    }
    StopCountUp();
    // Set after StopCountUp, which clears it, and before Save, so the promised total is in place
    // when the file is saved.
    _battlePassSaveFile->SetPendingPoints(target);
    _battlePassSaveFile->Save();
    const float duration = static_cast<float>(target - points.Value()) * SecondsPerPoint;
    // The tween's callbacks share ownership of the save file and do not capture the engine, so
    // they never reach through a destroyed one.
    auto file = _battlePassSaveFile;
    _countUp = eng::Tweens::To<int>([file] { return file->Data().SeasonPoints.Value(); },
                                    [file](int value) { file->Data().SeasonPoints.SetValue(value); }, target, duration)
                   .OnComplete([file] {
                       file->SetPendingPoints(std::nullopt);
                       file->Save();
                   });
}

bool BattlePassEngine::AddSeasonPoints(const AddSeasonPointsMessage& message, const std::string& grantKey) {
    if (_battlePassSaveFile->HoldsGrant(grantKey)) return false;
    // Marked before the points are added, so the save made by the other overload covers the key as
    // well. A second call with the same key returns false and adds nothing.
    _battlePassSaveFile->MarkGrant(grantKey);
    const Season* season = CurrentSeason();
    // Without a season to take the points nothing else is saved: the key is, all the same.
    if (!season || season->Stages.empty()) _battlePassSaveFile->Save();
    AddSeasonPoints(message);
    return true;
}

int BattlePassEngine::CurrentLevel() const {
    const auto* stages = GetStages();
    const int last = stages && !stages->empty() ? static_cast<int>(stages->size()) - 1 : 0;
    // UpdateCurrentLevel may store one past the last stage: with five stages it can save 5, which
    // reads back as 4 here. Since it adds one to this clamped value, the stored number grows no
    // further.
    return std::clamp(_battlePassSaveFile->Data().CurrentStage.Value(), 0, last);
}

int BattlePassEngine::UnlockedLevel() {
    // Stays -1 while no stage is reached. Otherwise the highest index whose requirement is met
    // wins: requirements of 0, 100 and 250 with 120 points give 1.
    int result = -1;
    if (const auto* stages = GetStages()) {
        const int points = SeasonPoints().Value();
        for (size_t i = 0; i < stages->size(); ++i)
            if ((*stages)[i].PointsToUnlock <= points) result = static_cast<int>(i);
    }
    // Asking for the level can itself raise the event, so queries such as HasAvailableRewards may
    // notify listeners. The cache is updated first, so a listener that asks again with the same
    // points does not raise it twice.
    if (result != _unlockedLevelCache) {
        _unlockedLevelCache = result;
        UnlockedLevelChange.Raise(result);
    }
    return result;
}

void BattlePassEngine::UpdateCurrentLevel() {
    auto& stage = _battlePassSaveFile->Data().CurrentStage;
    stage.SetValue(CurrentLevel() + 1);
    _battlePassSaveFile->Save();
}

bool BattlePassEngine::IsCollected(int level, int order, bool isFree) const {
    const auto& records = _battlePassSaveFile->Data().StageSaves;
    // Records grow only as rewards are collected, so a level or position beyond them means not
    // collected yet.
    if (level < 0 || level >= static_cast<int>(records.size())) return false;
    const auto& flags = isFree ? records[level].FreeRewardsCollected : records[level].PremiumRewardsCollected;
    return order >= 0 && order < static_cast<int>(flags.size()) && flags[order];
}

const StageReward* BattlePassEngine::GetStageReward(int level, int order, bool isFree, bool& isAvailable,
                                                    bool& isCollected) const {
    // Both flags are filled in before the bounds checks, so they are set even when null is
    // returned. Availability follows the saved stage, and premium rewards also need the pass.
    isAvailable = CurrentLevel() >= level && (isFree || OwnsBattlePass());
    // A key held in _claiming reads as collected, which makes ClaimReward refuse it.
    isCollected = IsCollected(level, order, isFree) || _claiming.count(RewardKey(level, order, isFree)) > 0;
    const auto* stages = GetStages();
    if (!stages || level < 0 || level >= static_cast<int>(stages->size())) return nullptr;
    const auto& rewards = isFree ? (*stages)[level].FreeRewards : (*stages)[level].PremiumRewards;
    if (order < 0 || order >= static_cast<int>(rewards.size())) return nullptr;
    return &rewards[order];
}

void BattlePassEngine::CollectReward(int level, int order, bool isFree) {
    if (level < 0 || order < 0) return;
    auto& records = _battlePassSaveFile->Data().StageSaves;
    // The records are resized before the reference below is taken, because growing the vector can
    // move its elements and leave the reference dangling.
    if (level >= static_cast<int>(records.size())) records.resize(level + 1);
    auto& flags = isFree ? records[level].FreeRewardsCollected : records[level].PremiumRewardsCollected;
    if (order >= static_cast<int>(flags.size())) flags.resize(order + 1, false);
    flags[order] = true;
    _battlePassSaveFile->Save();
}

bool BattlePassEngine::ClaimReward(int level, int order, bool isFree) {
    SettleClaims();
    bool available = false, collected = false;
    const StageReward* found = GetStageReward(level, order, isFree, available, collected);
    // Chests are refused here, as are rewards that are missing, out of reach or already collected.
    if (!found || !available || collected || found->Type == RewardCode::Chest) return false;
    const StageReward reward = *found;
    const std::string key = RewardKey(level, order, isFree);
    const bool toPlayer = reward.Type == RewardCode::Coins || reward.Type == RewardCode::Gems ||
                          reward.Type == RewardCode::LuckyShot || reward.Type == RewardCode::Avatar;
    // A key the player's save already holds means the reward was paid earlier: payment is skipped,
    // but the reward is still marked collected below, so a repeated claim finishes without paying
    // twice.
    if (toPlayer && _userSaveFile && !_userSaveFile->HoldsGrant(key)) {
        UserSaveFile::SaveBatch batch(*_userSaveFile);
        if (reward.Type == RewardCode::Coins || reward.Type == RewardCode::Gems) {
            const CurrencyType type = reward.Type == RewardCode::Coins ? CurrencyType::Coins : CurrencyType::Gems;
            if (reward.Amount > 0) {
                CarromAnalytics::ReportEarnVirtualCurrency("Battlepass", type, reward.Amount,
                                                           _userSaveFile->Data().Stats);
                _userSaveFile->ChangeBalance(type, reward.Amount, false);
            }
        } else if (reward.Type == RewardCode::LuckyShot) {
            if (reward.Amount > 0) _userSaveFile->AddLuckyShots(reward.Amount);
        } else if (!reward.Description.empty()) {
            // An avatar already owned stays once in the collection.
            _userSaveFile->AddAvatar(reward.Description);
        }
        // The key is marked before the save that follows the payment. Payment without the key
        // would be repeated by the next claim, and the key without payment would lose the reward.
        _userSaveFile->MarkGrant(key);
        _userSaveFile->Save();
    }
    CollectReward(level, order, isFree);
    // Posted after both files have been updated, so a listener reading the lucky shots finds the
    // new count.
    if (reward.Type == RewardCode::LuckyShot && reward.Amount > 0) _eventBus->Post(UpdateLuckyShotMessage{});
    return true;
}

// Counted from the configured rewards, so a track without a reward at some position never shows as
// waiting.
bool BattlePassEngine::HasAvailableRewards() {
    const auto* stages = GetStages();
    // Goes by the points, while GetStageReward goes by the saved stage, so a reward can count as
    // waiting here before ClaimReward accepts it. With nothing unlocked the level is -1 and the
    // loop does not run.
    const int unlocked = UnlockedLevel();
    if (!stages) return false;
    for (int level = 0; level <= unlocked && level < static_cast<int>(stages->size()); ++level) {
        const Stage& stage = (*stages)[level];
        for (int order = 0; order < static_cast<int>(stage.FreeRewards.size()); ++order)
            if (!IsCollected(level, order, true)) return true;
        if (!OwnsBattlePass()) continue;
        for (int order = 0; order < static_cast<int>(stage.PremiumRewards.size()); ++order)
            if (!IsCollected(level, order, false)) return true;
    }
    return false;
}

bool BattlePassEngine::IsTopLevel() {
    const auto* stages = GetStages();
    const int unlocked = UnlockedLevel();
    // The unlocked level is an index, so with four stages the top is 3 and 4 == 3 + 1 holds.
    return stages && static_cast<int>(stages->size()) == unlocked + 1;
}

bool BattlePassEngine::HasSpaceForExtraPoints() {
    const auto* stages = GetStages();
    const int next = UnlockedLevel() + 1;
    if (!stages || next >= static_cast<int>(stages->size())) return false;
    // The comparison is strict, so the extra points must leave the next stage locked: with 120
    // points and a stage at 250, 129 extra fit but 130 do not.
    return ExtraPoints() < (*stages)[next].PointsToUnlock - SeasonPoints().Value();
}

RewardFollowUp BattlePassEngine::GetFollowUp() {
    const bool adReady = _adsService->IsRewardedAvailable();
    // The answer whenever extra points cannot be offered: at the top level, without a ready ad, or
    // when the points would reach the next stage.
    const RewardFollowUp noAd = SellsPremium() ? RewardFollowUp::PremiumPurchase : RewardFollowUp::None;
    if (IsTopLevel() || !adReady || !HasSpaceForExtraPoints()) return noAd;
    if (!SellsPremium()) return RewardFollowUp::ExtraPoints;
    // With both offers possible, a random draw picks one, about evenly.
    return eng::Random::Current().Value() > 0.5f ? RewardFollowUp::PremiumPurchase : RewardFollowUp::ExtraPoints;
}

void BattlePassEngine::GetPremiumRewards(std::vector<StageReward>& availableRewards,
                                         std::vector<StageReward>& unavailableRewards) {
    availableRewards.clear();
    unavailableRewards.clear();
    const int unlocked = UnlockedLevel();
    const auto* stages = GetStages();
    if (!stages) return;
    for (int level = 0; level < static_cast<int>(stages->size()); ++level) {
        // Splits by points alone: rewards already collected are listed too, and owning the pass
        // makes no difference. Both lists keep the stage order.
        auto& into = level <= unlocked ? availableRewards : unavailableRewards;
        const auto& rewards = (*stages)[level].PremiumRewards;
        into.insert(into.end(), rewards.begin(), rewards.end());
    }
}

}  // namespace carrom
