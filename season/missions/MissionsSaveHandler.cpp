/*
 * Runs the missions on one MissionsData that lives inside the save file. Bus messages and direct
 * calls change it, and Save() writes it, or holds the write while a match's events are applied.
 * Slots and the chest carry numbers from which grant keys are made; a key held by the player's
 * file or the battle pass tells that a payment was already made there. Settle() compares those
 * keys with the slots and finishes what was left half done. RefreshData() is where most changes
 * end: it settles, regains the reserves, refills closed slots, saves and raises the status event.
 */
#include "season/missions/MissionsSaveHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "foundation/game/CarromAnalytics.h"
#include "foundation/log/LogManager.h"
#include "season/battlepass/AddSeasonPointsMessage.h"
#include "season/missions/CollectChestRewardMessage.h"
#include "season/missions/CollectMissionRewardMessage.h"
#include "season/missions/HandleMissionProgressMessage.h"
#include "season/missions/MissionKeys.h"
#include "season/missions/MissionNotificationPopupData.h"
#include "season/missions/MissionTexts.h"
#include "season/missions/OpenMissionWithAdMessage.h"
#include "season/missions/ProgressChangedMessage.h"

namespace carrom {
namespace {

// Number 12 gives "missionschest/12". The prefix keeps chest keys apart from mission and
// replacement keys, which lie in the same player's file and take their numbers from the same
// counter.
std::string ChestKeyOf(int64_t number) {
    return "missionschest/" + std::to_string(number);
}

}  // namespace

// Members are initialised in the order of their declaration, and two depend on it: _data refers
// into the file held by _missionsSaveFile, and _regainHours reads the settings already copied into
// _missionsConfig.
MissionsSaveHandler::MissionsSaveHandler(std::shared_ptr<MissionsSaveFile> missionsSaveFile,
                                         std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                                         std::shared_ptr<IEventBus> eventBus, std::shared_ptr<ChestEngine> chestEngine,
                                         std::shared_ptr<UserSaveFile> userSaveFile,
                                         std::shared_ptr<IRewardAdsService> adsService,
                                         std::shared_ptr<BattlePassEngine> battlePassEngine)
    : _missionsSaveFile(std::move(missionsSaveFile)),
      _data(_missionsSaveFile->Data()),
      _missionsConfig(remoteGlobalConfig->Data().MissionsConfig),
      _regainHours(_missionsConfig.HoursRegainPeriod),
      _eventBus(std::move(eventBus)),
      _chestEngine(std::move(chestEngine)),
      _userSaveFile(std::move(userSaveFile)),
      _adsService(std::move(adsService)),
      _battlePassEngine(std::move(battlePassEngine)),
      _logger(LogManager::Current().GetLogger(typeid(MissionsSaveHandler))) {
    if (_regainHours < 1) {
        // A period of 0 would regain every reserve at every look.
        _logger->Warn("The missions' regain period is " + std::to_string(_regainHours) + " hours; one hour is used");
        // Regain() also divides by this period, so it has to stay above zero.
        _regainHours = 1;
    }
    // The handlers capture a bare this, so Dispose() has to run before the object goes away; the
    // tokens are kept for that.
    _collectMission = _eventBus->Subscribe<CollectMissionRewardMessage>(
        [this](const CollectMissionRewardMessage& m) { CollectMissionReward(m); });
    _openWithAd = _eventBus->Subscribe<OpenMissionWithAdMessage>(
        [this](const OpenMissionWithAdMessage& m) { OpenMissionWithAd(m); });
    _collectChest = _eventBus->Subscribe<CollectChestRewardMessage>([this] { CollectChestReward(); });
    _progress = _eventBus->Subscribe<HandleMissionProgressMessage>(
        [this](const HandleMissionProgressMessage& m) { HandleMissionProgress(m); });
    // What a game that ended part-way through a collection left is finished before anyone looks.
    Settle();
}

// The battle pass is the one optional dependency: without it, Collect() posts the season points on
// the bus instead.
std::shared_ptr<MissionsSaveHandler> MissionsSaveHandler::Create(eng::Resolver& resolver) {
    return std::make_shared<MissionsSaveHandler>(resolver.Get<MissionsSaveFile>(), resolver.Get<RemoteGlobalConfig>(),
                                                 resolver.Get<IEventBus>(), resolver.Get<ChestEngine>(),
                                                 resolver.Get<UserSaveFile>(), resolver.Get<IRewardAdsService>(),
                                                 resolver.TryGet<BattlePassEngine>());
}

// With LastNumber 500 and the clock at 900 this gives 900, and a second call in the same tick
// gives 901; a clock set back still counts up by one. Nothing is saved here, so the caller has to
// save before the number is used in a key.
int64_t MissionsSaveHandler::NextNumber() {
    // Later than every number given before, also after the file was reset: from the clock.
    _data.LastNumber = std::max(_data.LastNumber + 1, eng::Clock::UtcNow().Ticks());
    return _data.LastNumber;
}

// A chest without a number gets one, and a save is asked for, before its key is handed out.
// Otherwise a key stored in the player's file could not be matched with this chest after a
// restart.
std::string MissionsSaveHandler::ChestGrantKey() {
    if (_data.Chest.Number == 0) {
        _data.Chest.Number = NextNumber();
        Save();
    }
    return ChestKeyOf(_data.Chest.Number);
}

bool MissionsSaveHandler::ApplyMatchProgress(int match, const std::function<void()>& post) {
    // Match numbers have to rise: after match 7, another 7 or a 5 is refused and 8 is applied, so
    // the same match does not count twice.
    if (match <= _data.LastMatchProgress) return false;
    // The slots have to exist before the events are posted. HandleMissionProgress() walks them
    // before its RefreshData() would build them, so the first step would otherwise be lost.
    if (_data.Missions.empty()) SetInitialSaveData();
    _data.LastMatchProgress = match;
    // While this count is above zero, Save() only marks a write as pending, so the saves made
    // inside post() merge into the single one below.
    ++_heldSaves;
    try {
        post();
    } catch (...) {
        // Without this the count would stay up after a failure and no later Save() would reach the
        // file.
        --_heldSaves;
        throw;
    }
    --_heldSaves;
    // The write below happens even when no step asked for one, because LastMatchProgress itself
    // has changed.
    _savePending = false;
    Save();
    return true;
}

bool MissionsSaveHandler::Settle() {
    if (_data.Missions.empty()) return false;
    // A damaged file may hold any number: counts and reserves are read within their ranges.
    auto clamp = [](int& value, int low, int high) {
        // std::clamp needs a low end no greater than the high end, so a negative limit from the
        // configuration is raised to low. A count of 9 for a mission of 5 becomes 5, and -3
        // becomes 0.
        const int kept = std::clamp(value, low, std::max(low, high));
        const bool moved = kept != value;
        value = kept;
        return moved;
    };
    bool numbered = false;
    // The |= operator does not short-circuit, so each value is still clamped after an earlier one
    // has set the flag.
    for (auto& slot : _data.Missions) numbered |= clamp(slot.CurrentCount, 0, slot.Mission.MissionParams.Count);
    // The limits are the present configuration's: a reserve of 5 saved under a larger maximum
    // becomes 3 when the maximum is now 3.
    numbered |= clamp(_data.Reserve, 0, _missionsConfig.Reserve);
    numbered |= clamp(_data.ReplaceReserve, 0, _missionsConfig.ReplaceReserve);
    numbered |= clamp(_data.Chest.CurrentCount, 0, std::max(0, _data.Chest.ChestData.PointsToUnlock));
    numbered |= clamp(_data.Chest.ExtraMP, 0, std::numeric_limits<int>::max());
    for (auto& slot : _data.Missions)
        if (slot.Number == 0) {
            slot.Number = NextNumber();
            numbered = true;
        }
    if (_data.Chest.Number == 0) {
        _data.Chest.Number = NextNumber();
        numbered = true;
    }
    // The numbers (and the mended values) reach this file before any key is written with them.
    if (numbered) Save();
    bool changed = numbered;
    for (auto& slot : _data.Missions) {
        if (!slot.IsAvailable || !slot.IsCompleted()) continue;
        const std::string key = MissionGrantKey(slot.Number);
        // A key in either file means that the payment had begun. A finished slot with no key is
        // left alone and waits for the player to collect it.
        if (!_userSaveFile->HoldsGrant(key) && !(_battlePassEngine && _battlePassEngine->HoldsGrant(key))) continue;
        _logger->Info("Mission slot " + std::to_string(&slot - _data.Missions.data()) +
                      " was being collected when the game ended; its collection is finished");
        Collect(slot);
        changed = true;
    }
    // When no other mission fits, the slot keeps its number, so the held key still matches and the
    // replacement is tried again at the next Settle().
    for (int i = 0; i < static_cast<int>(_data.Missions.size()); ++i) {
        const MissionContainerData& slot = _data.Missions[i];
        if (!slot.IsAvailable || !_userSaveFile->HoldsGrant(ReplaceGrantKey(slot.Number))) continue;
        _logger->Info("Mission slot " + std::to_string(i) + " was paid to be replaced; it is replaced");
        // Reported before GetNextMission(), which overwrites the element that slot refers to;
        // afterwards the old type would be gone.
        CarromAnalytics::ReportMissionReplace(slot.Mission.Type, _userSaveFile->Data().Stats);
        // Its number goes with the old mission, so the key held for it replaces nothing more.
        changed |= GetNextMission(i, false);
    }
    if (_userSaveFile->HoldsGrant(ChestKeyOf(_data.Chest.Number))) {
        _logger->Info("The missions chest was given when the game ended; a new one is started");
        // Points beyond the old chest's fill become the new chest's starting count. The new chest
        // has its own number, so the held key no longer matches and does not replace it again.
        _data.Chest = NewChest(_data.Chest.ExtraMP);
        Save();
        changed = true;
    }
    return changed;
}

void MissionsSaveHandler::Dispose() {
    _eventBus->Unsubscribe<CollectMissionRewardMessage>(_collectMission);
    _eventBus->Unsubscribe<OpenMissionWithAdMessage>(_openWithAd);
    _eventBus->Unsubscribe<CollectChestRewardMessage>(_collectChest);
    _eventBus->Unsubscribe<HandleMissionProgressMessage>(_progress);
}

// Looking at the data also brings it up to date: the call may refill slots, write the file and
// raise the status event. The caller gets the live state, not a copy.
MissionsData& MissionsSaveHandler::GetMissionsData() {
    RefreshData();
    return _data;
}

// Reads the reserve as last refreshed; points due by time are added in RefreshData(), not here.
bool MissionsSaveHandler::CanReplaceMission() {
    return _data.ReplaceReserve > 0;
}

bool MissionsSaveHandler::IsSlot(int index) const {
    return index >= 0 && index < static_cast<int>(_data.Missions.size());
}

void MissionsSaveHandler::ReloadMission(int index, bool changeReserve) {
    if (!IsSlot(index)) {
        _logger->Warn("No mission slot " + std::to_string(index) + " to replace");
        return;
    }
    if (changeReserve && _data.ReplaceReserve <= 0) {
        _logger->Warn("No replacement left in the reserve; the mission stays");
        return;
    }
    // Copied, because the slot's mission is overwritten before the report below needs its type.
    const std::string type = _data.Missions[index].Mission.Type;
    // Spent with the new mission, in its write, and only when a mission comes.
    if (changeReserve) --_data.ReplaceReserve;
    // The false concerns the other reserve: GetNextMission() would spend a refill from Reserve,
    // while a replacement is taken from ReplaceReserve above.
    if (!GetNextMission(index, false)) {
        // GetNextMission() saves nothing when it fails, so giving the point back in memory is
        // enough.
        if (changeReserve) ++_data.ReplaceReserve;
        return;
    }
    CarromAnalytics::ReportMissionReplace(type, _userSaveFile->Data().Stats);
}

// Writes only the key. The slot itself changes at the next Settle(), which finds the key in the
// player's file and draws the new mission.
bool MissionsSaveHandler::MarkReplacementPaid(int index) {
    // What a stopped game left is finished first, and the slot's number is saved before its key is
    // written anywhere.
    Settle();
    if (!IsSlot(index) || !_data.Missions[index].IsAvailable) {
        _logger->Warn("Mission slot " + std::to_string(index) + " holds no mission to replace");
        return false;
    }
    // A trial draw whose result is dropped: it makes sure that a replacement exists before the key
    // is marked. The real draw comes later and may pick another mission.
    if (!SelectRandomMission(index)) {
        _logger->Warn("No mission can replace slot " + std::to_string(index));
        return false;
    }
    _userSaveFile->MarkGrant(ReplaceGrantKey(_data.Missions[index].Number));
    return true;
}

bool MissionsSaveHandler::HasCompletedMissions() {
    if (_data.Missions.empty()) {
        SetInitialSaveData();
        Save();
    }
    // A collected slot keeps its finished mission until it is refilled, so completion alone does
    // not tell that a reward is waiting.
    return std::any_of(_data.Missions.begin(), _data.Missions.end(),
                       [](const MissionContainerData& slot) { return slot.IsAvailable && slot.IsCompleted(); });
}

// Missions of the WatchAd type are offered only while a rewarded ad is available. The result may
// be empty, and its pointers are the ones passed in, so they last as long as the configuration
// they point into.
std::vector<const Mission*> MissionsSaveHandler::ProcessAdsMissions(const std::vector<const Mission*>& missions) const {
    if (_adsService->IsRewardedAvailable()) return missions;
    std::vector<const Mission*> kept;
    for (const Mission* mission : missions)
        if (mission->Type != MissionKeys::WatchAd) kept.push_back(mission);
    return kept;
}

ChestContainerData MissionsSaveHandler::NewChest(int currentCount) {
    ChestContainerData chest;
    chest.CurrentCount = currentCount;
    // A fresh number gives a fresh key, so a grant held for an earlier chest does not apply to
    // this one.
    chest.Number = NextNumber();
    if (auto drawn = _chestEngine->GetRandomChest())
        chest.ChestData = std::move(*drawn);
    else
        // An empty chest kind: the chest fills with nothing and the popup has nothing to open.
        _logger->Error("The missions chest has no chest kind to draw");
    return chest;
}

// Overwrites the slots, the chest, both reserves and both timers, but does not save; callers
// inside this class save afterwards.
void MissionsSaveHandler::SetInitialSaveData() {
    const auto period = eng::TimeSpan::FromHours(_regainHours);
    _data.ReserveDateTimeSave.SetupFromNow(period);
    _data.ReloadReserveDateTimeSave.SetupFromNow(period);
    _data.Chest = NewChest(0);
    _data.Reserve = _missionsConfig.Reserve;
    _data.ReplaceReserve = _missionsConfig.ReplaceReserve;

    std::vector<const Mission*> all;
    for (const Mission& mission : _missionsConfig.Missions) all.push_back(&mission);
    const auto offered = ProcessAdsMissions(all);
    // A negative setting counts as no slots; cast straight to size_t it would become a huge
    // number.
    const size_t wanted = static_cast<size_t>(std::max(0, _missionsConfig.ActiveMissionsNumber));
    if (offered.size() < wanted)
        _logger->Error("The configuration offers " + std::to_string(offered.size()) + " missions for " +
                       std::to_string(wanted) + " slots; the others stay away");
    _data.Missions.clear();
    // The first slots follow the configuration's order, without a draw: with ten missions offered
    // and three wanted, the first three are taken.
    for (size_t i = 0; i < wanted && i < offered.size(); ++i)
        _data.Missions.push_back(MissionContainerData{*offered[i], 0, true, NextNumber()});
}

void MissionsSaveHandler::Regain(DateTimeSave& deadline, int& reserve, int maximum) {
    // A full reserve leaves the deadline untouched.
    if (!deadline.IsOver() || reserve >= maximum) return;
    // Late by the clock-safe remainder, so moving the wall clock on buys no extra points. Whole periods
    // round to the nearest, halves to even; at least one point comes back.
    const double late = deadline.IsEmpty() ? 0.0 : -deadline.TimeRemainsFromNow().TotalMinutes();
    // With a period of 4 hours, 10 hours late is 2.5 periods and rounds to 2, 14 hours late is 3.5
    // and rounds to 4, and 1 hour late rounds to 0 but still gives one point below. Clamping
    // before the conversion keeps a very long absence within int. The early return ensures that
    // maximum is above the reserve, which Settle() has kept at zero or more, so the clamp's range
    // is valid.
    const double periods = std::nearbyint(std::clamp(late / (_regainHours * 60.0), 0.0, double(maximum)));
    reserve = std::min(maximum, reserve + std::max(1, static_cast<int>(periods)));
    deadline.SetupFromNow(eng::TimeSpan::FromHours(_regainHours));
}

void MissionsSaveHandler::RefreshData() {
    if (_data.Missions.empty()) {
        SetInitialSaveData();
        Save();
        return;
    }
    // Comes before Regain(), which counts on reserves that are already within their ranges.
    Settle();
    Regain(_data.ReserveDateTimeSave, _data.Reserve, _missionsConfig.Reserve);
    Regain(_data.ReloadReserveDateTimeSave, _data.ReplaceReserve, _missionsConfig.ReplaceReserve);
    for (int i = 0; i < static_cast<int>(_data.Missions.size()); ++i) {
        if (_data.Missions[i].IsAvailable) continue;
        // With no ad to watch, a collected slot is refilled for free. Otherwise a refill costs one
        // point of Reserve, and at zero the slot stays closed until a point is regained or an ad
        // is watched for it.
        if (!_adsService->IsRewardedAvailable())
            GetNextMission(i, false);
        else if (_data.Reserve >= 1)
            GetNextMission(i, true);
    }
    // Needed even when no slot was refilled, since the reserves, the timers or the caller's own
    // changes may still be unsaved.
    Save();
    if (_missionsStatusChanged.HandlerCount() > 0) _missionsStatusChanged.Raise(HasCompletedMissions());
}

bool MissionsSaveHandler::GetNextMission(int index, bool changeReserve) {
    auto next = SelectRandomMission(index);
    if (!next) {
        _logger->Warn("No mission can refill slot " + std::to_string(index) + "; it stays as it is");
        return false;
    }
    // Spent only once a mission has been found, and saved together with the filled slot. The new
    // number parts the slot from keys held for the old mission.
    if (changeReserve) --_data.Reserve;
    next->Number = NextNumber();
    _data.Missions[index] = std::move(*next);
    Save();
    return true;
}

std::optional<MissionContainerData> MissionsSaveHandler::SelectRandomMission(int index) const {
    const Mission& current = _data.Missions[index].Mission;
    std::vector<const Mission*> candidates;
    for (const Mission& mission : _missionsConfig.Missions) {
        // A mission with the same icon as the present one is passed over, so that the slot visibly
        // changes.
        if (mission.Icon == current.Icon) continue;
        // The slot being refilled counts as well, so its own type cannot come straight back, and
        // no type already in a slot is drawn again.
        const bool held =
            std::any_of(_data.Missions.begin(), _data.Missions.end(),
                        [&](const MissionContainerData& slot) { return slot.Mission.Type == mission.Type; });
        if (!held) candidates.push_back(&mission);
    }
    candidates = ProcessAdsMissions(candidates);
    if (candidates.empty()) return std::nullopt;
    // The pick is used as an index, so the upper end of the range has to be exclusive.
    const int pick = eng::Random::Current().Range(0, static_cast<int>(candidates.size()));
    // The number is left for GetNextMission() to give, so the trial draw in MarkReplacementPaid()
    // uses none up.
    return MissionContainerData{*candidates[static_cast<size_t>(pick)], 0, true};
}

void MissionsSaveHandler::PostNotification(const MissionContainerData& slot, int previous) {
    // A step on a mission that is already full changes nothing, so it brings up no notification.
    if (slot.CurrentCount == previous) return;
    const MissionParams& params = slot.Mission.MissionParams;
    _eventBus->Post(MissionNotificationPopupData{slot.Mission.Icon, MissionTexts::Aim(slot.Mission), previous,
                                                 slot.CurrentCount, params.Count});
}

// A positive count adds progress, while zero or less breaks a streak. A step whose description is
// Undefined reaches each slot of its type; any other has to match the slot's TextParams too.
void MissionsSaveHandler::HandleMissionProgress(const HandleMissionProgressMessage& message) {
    const bool anyText = message.Description() == MissionKeys::Undefined;
    for (auto& slot : _data.Missions) {
        const MissionParams& params = slot.Mission.MissionParams;
        if (slot.Mission.Type != message.Type()) continue;
        if (!anyText && params.TextParams != message.Description()) continue;
        if (message.Count() > 0) {
            const int previous = slot.CurrentCount;
            // Added in 64 bits so that a large step cannot overflow, then capped at the target: 4
            // of 5 plus 3 gives 5.
            slot.CurrentCount = static_cast<int>(std::min<int64_t>(int64_t{previous} + message.Count(), params.Count));
            PostNotification(slot, previous);
            _eventBus->Post(ProgressChangedMessage{&_data});
        } else if (slot.CurrentCount != params.Count) {
            // A broken streak starts again; a finished one stays finished.
            slot.CurrentCount = 0;
        }
    }
    RefreshData();
}

void MissionsSaveHandler::CollectMissionReward(const CollectMissionRewardMessage& message) {
    // Only an open, finished slot pays, and only once: a repeated or stray request must not pay again.
    if (!IsSlot(message.Index) || !_data.Missions[message.Index].IsAvailable ||
        !_data.Missions[message.Index].IsCompleted()) {
        _logger->Warn("Mission slot " + std::to_string(message.Index) + " has no reward to collect");
        return;
    }
    Settle();  // a slot without its number gets one (saved) before its key is written anywhere
    MissionContainerData& slot = _data.Missions[message.Index];
    // Tested again because Settle() may just have finished this very collection from a held key.
    if (slot.IsAvailable) Collect(slot);
    RefreshData();
}

// The order of the steps matters: the player's file, the slot and chest in memory, then the season
// points. The caller makes sure that the slot is open, completed and numbered.
void MissionsSaveHandler::Collect(MissionContainerData& slot) {
    const Reward reward = slot.Mission.MissionParams.Reward;
    const std::string key = MissionGrantKey(slot.Number);
    // First the player's file: the coins and gems with the key, in one write.
    if (!_userSaveFile->HoldsGrant(key)) {
        const UserStats& stats = _userSaveFile->Data().Stats;
        // Reported before the balance changes, so the statistics are those from before the reward.
        // Being inside the key test, the reports are not repeated when a stopped collection is
        // finished later.
        CarromAnalytics::ReportMissionComplete(slot.Mission.Type, stats);
        if (reward.Coins > 0)
            CarromAnalytics::ReportEarnVirtualCurrency("Missions", CurrencyType::Coins, reward.Coins, stats);
        if (reward.Gems > 0)
            CarromAnalytics::ReportEarnVirtualCurrency("Missions", CurrencyType::Gems, reward.Gems, stats);
        // The batch lasts to the end of this block, so it is over before the battle pass is paid.
        UserSaveFile::SaveBatch batch(*_userSaveFile);
        if (reward.Coins > 0) _userSaveFile->ChangeBalance(CurrencyType::Coins, reward.Coins, false);
        if (reward.Gems > 0) _userSaveFile->ChangeBalance(CurrencyType::Gems, reward.Gems, false);
        _userSaveFile->MarkGrant(key);
        _userSaveFile->Save();
    }
    // The slot is closed before anything else is paid out, so that whoever the points reach sees it
    // collected. Points beyond the chest's fill wait for the next chest; points already waiting are kept.
    slot.IsAvailable = false;
    const int points = std::max(0, _data.Chest.ChestData.PointsToUnlock);
    // With the chest at 8 of 10, 1 point waiting and a reward of 5, the total is 14: the chest
    // shows 10 and 4 wait. A negative reward counts as zero.
    const int total = _data.Chest.CurrentCount + _data.Chest.ExtraMP + std::max(0, reward.MP);
    _data.Chest.CurrentCount = std::min(total, points);
    _data.Chest.ExtraMP = total - _data.Chest.CurrentCount;
    if (_battlePassEngine) {
        // Then the battle pass, with the key; this file last.
        _battlePassEngine->AddSeasonPoints(AddSeasonPointsMessage(reward.CP, false), key);
        Save();
    } else {
        // No battle pass keeps the key here, so the closed slot is saved before the points are
        // posted; a stop in between cannot lead to posting them twice.
        Save();
        _eventBus->Post(AddSeasonPointsMessage(reward.CP, false));
    }
}

void MissionsSaveHandler::CollectChestReward() {
    // The new chest has to be in place before RefreshData() runs Settle(). With the old one still
    // there, a held key would make Settle() replace it first, and this line would then replace it
    // again.
    _data.Chest = NewChest(_data.Chest.ExtraMP);
    RefreshData();
}

void MissionsSaveHandler::OpenMissionWithAd(const OpenMissionWithAdMessage& message) {
    if (!IsSlot(message.Index) || _data.Missions[message.Index].IsAvailable) {
        _logger->Warn("Mission slot " + std::to_string(message.Index) + " is not waiting for a new mission");
        return;
    }
    // The ad stands in for the reserve point, so Reserve is left as it is.
    GetNextMission(message.Index, false);
    Save();
}

}  // namespace carrom
