/*
 * Runs a fixed row of chest slots kept in the chests save file, from a chest being placed, through
 * its unlock timer, to the slot being emptied. Bus messages name a slot by index; their handlers
 * change it and end in SaveAndAnnounce, which recomputes the states, saves and posts a refresh
 * message. Locked slots depend on how many timers run, so one slot's change can alter what the
 * others offer. Placing a chest also saves, but posts nothing. Each placed chest gets a number, by
 * which a chest already recorded as opened in the user save is recognised and removed at creation.
 */
#include "chests/ChestEngine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chests/ChestType.h"
#include "chests/RefreshChestsMessage.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/TimeSpan.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/log/LogManager.h"

namespace carrom {
namespace {

// Relies on Open being the lowest and Empty the highest value of the enum; a state added outside
// that span would be turned into Blocked on load.
bool IsKnownState(ChestState state) {
    auto value = static_cast<int>(state);
    return value >= static_cast<int>(ChestState::Open) && value <= static_cast<int>(ChestState::Empty);
}

}  // namespace

ChestEngine::ChestEngine(std::shared_ptr<IEventBus> eventBus, std::shared_ptr<ChestsSaveFile> chestsSaveFile,
                         std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                         std::shared_ptr<IAdsService> adsService)
    : _eventBus(std::move(eventBus)),
      _chestsSaveFile(std::move(chestsSaveFile)),
      _remoteGlobalConfig(std::move(remoteGlobalConfig)),
      _adsService(std::move(adsService)),
      _chestsConfig(_remoteGlobalConfig->Data().ChestsConfig),
      _logger(LogManager::Current().GetLogger(typeid(ChestEngine))) {
    // Comes before the subscriptions, so every handler finds the full row of slots with known
    // states.
    NormalizeSlots();
    // The order matters: Dispose unsubscribes by position in this list. The handlers capture this,
    // so they must be gone before the object is.
    _subscriptions = {
        _eventBus->Subscribe<ClearChestMessage>([this](const ClearChestMessage& m) { ClearChest(m); }),
        _eventBus->Subscribe<StartChestUnlockMessage>([this](const StartChestUnlockMessage& m) { StartUnlocking(m); }),
        _eventBus->Subscribe<SkipHoursMessage>([this](const SkipHoursMessage& m) { SkipHours(m); }),
        _eventBus->Subscribe<SetChestOpenMessage>([this](const SetChestOpenMessage& m) { SetChestOpen(m); }),
        _eventBus->Subscribe<SetChestOpenNowMessage>([this](const SetChestOpenNowMessage& m) { SetChestOpenNow(m); }),
    };
}

ChestEngine::~ChestEngine() {
    Dispose();
}

std::shared_ptr<ChestEngine> ChestEngine::Create(eng::Resolver& resolver) {
    auto engine = std::make_shared<ChestEngine>(resolver.Get<IEventBus>(), resolver.Get<ChestsSaveFile>(),
                                                resolver.Get<RemoteGlobalConfig>(), resolver.Get<IAdsService>());
    // Runs after the constructor has repaired the slots. Where no user save is registered, nothing
    // is settled.
    if (auto user = resolver.TryGet<UserSaveFile>()) engine->SettleOpened(user->Data().openedChests);
    return engine;
}

namespace {

// Later than every number given before, also after the chest file was reset: from the clock.
int64_t NextChestNumber(ChestsSaveData& data) {
    // With a last number of 500, a clock at 900 gives 900, while a clock set back to 400 gives
    // 501, so numbers keep rising either way.
    data.LastChestNumber = std::max(data.LastChestNumber + 1, eng::Clock::UtcNow().Ticks());
    return data.LastChestNumber;
}

}  // namespace

// Remembers the chest by its number rather than its slot, together with the charge to run. Number
// 0 stands for no chest: no slot given, a bad index or an empty slot. NoSlot is tested first so
// that it isn't logged as an error by SlotAt.
void ChestEngine::BeginOpening(int index, std::function<void()> charge) {
    ChestSave* slot = index == NoSlot ? nullptr : SlotAt(index);
    _opening = {slot && slot->ChestState != ChestState::Empty ? slot->Number : 0, std::move(charge)};
}

// The opened list and the slots live in different save files, so a chest can be listed as opened
// while its slot still holds it. Emptying that slot keeps it from being opened a second time.
// Number 0 is skipped because it identifies no chest.
void ChestEngine::SettleOpened(const std::vector<int64_t>& opened) {
    bool settled = false;
    for (ChestSave& slot : Slots()) {
        if (slot.ChestState == ChestState::Empty || slot.Number == 0) continue;
        if (std::find(opened.begin(), opened.end(), slot.Number) == opened.end()) continue;
        slot.ChestState = ChestState::Empty;
        settled = true;
    }
    if (settled) _chestsSaveFile->Save();
}

void ChestEngine::Dispose() {
    // An explicit call may be followed by the destructor's own; the flag makes the second one do
    // nothing.
    if (_disposed) return;
    _disposed = true;
    _eventBus->Unsubscribe<ClearChestMessage>(_subscriptions[0]);
    _eventBus->Unsubscribe<StartChestUnlockMessage>(_subscriptions[1]);
    _eventBus->Unsubscribe<SkipHoursMessage>(_subscriptions[2]);
    _eventBus->Unsubscribe<SetChestOpenMessage>(_subscriptions[3]);
    _eventBus->Unsubscribe<SetChestOpenNowMessage>(_subscriptions[4]);
}

void ChestEngine::NormalizeSlots() {
    auto& slots = Slots();
    // A shorter saved list gains default slots and a longer one loses those at its end.
    slots.resize(ChestsSaveData::SlotsCount);
    bool numbered = false;
    for (ChestSave& slot : slots) {
        // Blocked is only a holding state, since RefreshData works it out anew. The check for
        // missing chest data comes second, so a slot with an unknown state and no chest ends up
        // Empty.
        if (!IsKnownState(slot.ChestState)) slot.ChestState = ChestState::Blocked;
        if (!slot.ChestData) slot.ChestState = ChestState::Empty;
        // A chest of a file from before the numbers: numbered and saved before it can be opened.
        if (slot.ChestState != ChestState::Empty && slot.Number == 0) {
            slot.Number = NextChestNumber(_chestsSaveFile->Data());
            numbered = true;
        }
    }
    if (numbered) _chestsSaveFile->Save();
}

bool ChestEngine::HasEmptySlot() const {
    for (const ChestSave& slot : Slots())
        if (slot.ChestState == ChestState::Empty) return true;
    return false;
}

int ChestEngine::UnblockingChests() const {
    int count = 0;
    for (const ChestSave& slot : Slots())
        if (IsUnlocking(slot.ChestState)) ++count;
    return count;
}

// Hands out the live save data, not a copy. Asking for a refresh also writes the file.
ChestsSaveData& ChestEngine::GetChestData(bool refreshData) {
    if (refreshData) RefreshData();
    return _chestsSaveFile->Data();
}

// Takes the number of timers running in the row: none lets this chest start freely, one lets it
// start beside the other if a rewarded video is ready now, and two or more block it.
ChestState ChestEngine::LockedState(int unlocking) const {
    if (unlocking == 0) return ChestState::StartUnlock;
    if (unlocking == 1 && _adsService->IsRewardedAvailable()) return ChestState::UnlockParallel;
    return ChestState::Blocked;
}

// Moves timers on by the clock and gives locked slots the state the row now allows. Open and Empty
// are left alone, as only a message or a direct call changes them.
void ChestEngine::RefreshData() {
    for (ChestSave& slot : Slots()) {
        switch (slot.ChestState) {
            case ChestState::Open:
            case ChestState::Empty:
                break;
            case ChestState::OpenWithAd:
            case ChestState::Unlocking:
                if (slot.DateTimeSave.IsOver()) slot.ChestState = ChestState::Open;
                break;
            case ChestState::SkipHours:
                // The video offers stay while the next video loads (as it does after every video
                // watched); they go only when no video will come.
                if (slot.DateTimeSave.IsOver()) {
                    slot.ChestState = ChestState::Open;
                } else if (!_adsService->IsRewardedExpected()) {
                    // One way only: nothing here turns Unlocking back into SkipHours, so the
                    // offers don't return for this timer.
                    slot.ChestState = ChestState::Unlocking;
                } else if (slot.DateTimeSave.TimeRemainsFromNow() <
                               eng::TimeSpan::FromMinutes(_chestsConfig.MinutesPerAd) &&
                           slot.AdsLeft >= 1) {
                    // One more video would cover the rest. With 30 minutes per video, 20 minutes
                    // left and a video still allowed, the slot offers opening outright instead of
                    // a skip.
                    slot.ChestState = ChestState::OpenWithAd;
                }
                break;
            case ChestState::StartUnlock:
            case ChestState::UnlockParallel:
            case ChestState::Blocked:
                slot.ChestState = LockedState(UnblockingChests());
                break;
        }
    }
    _chestsSaveFile->Save();
}

// Returns a pointer into the row itself, so writes through it change the saved slot. A bad index
// is logged and gives null, which callers must check.
ChestSave* ChestEngine::SlotAt(int index) {
    auto& slots = Slots();
    if (index < 0 || index >= static_cast<int>(slots.size())) {
        _logger->Error("[Chest engine]: No slot " + std::to_string(index));
        return nullptr;
    }
    return &slots[index];
}

void ChestEngine::SaveAndAnnounce() {
    // Refreshing comes before the post, so listeners that read the slots on the message find
    // states already worked out.
    RefreshData();
    _chestsSaveFile->Save();
    _eventBus->Post(RefreshChestsMessage{});
}

void ChestEngine::StartUnlocking(const StartChestUnlockMessage& message) {
    ChestSave* slot = SlotAt(message.Index);
    if (!slot) return;
    // A repeated message for a timer already running stops here, so it can't restart the countdown
    // or refill the video allowance.
    if (slot->ChestState != ChestState::StartUnlock && slot->ChestState != ChestState::UnlockParallel) return;
    // Also right after the video that started it, while the next one loads.
    slot->ChestState = _adsService->IsRewardedExpected() ? ChestState::SkipHours : ChestState::Unlocking;
    slot->AdsLeft = _chestsConfig.AdsCount;
    slot->DateTimeSave.SetupFromNow(eng::TimeSpan::FromMinutes(slot->ChestData->MinutesToUnlock));
    SaveAndAnnounce();
}

void ChestEngine::SkipHours(const SkipHoursMessage& message) {
    ChestSave* slot = SlotAt(message.Index);
    // A skip belongs to a timer that offers skips: a late reward for a slot that has moved on (opened,
    // emptied, refilled) must not shorten whatever is there now.
    if (!slot || slot->ChestState != ChestState::SkipHours) return;
    eng::TimeSpan remains = slot->DateTimeSave.TimeRemainsFromNow();
    // With 30 minutes per video, 100 minutes and 2 videos left become 70 and 1, then 40 and 0. At
    // 0 the slot goes on as a plain timer without offers.
    slot->DateTimeSave.SetupFromNow(remains - eng::TimeSpan::FromMinutes(_chestsConfig.MinutesPerAd));
    slot->AdsLeft -= 1;
    if (slot->AdsLeft <= 0) slot->ChestState = ChestState::Unlocking;
    SaveAndAnnounce();
}

void ChestEngine::SetChestOpen(const SetChestOpenMessage& message) {
    ChestSave* slot = SlotAt(message.Index);
    if (!slot) return;
    // Only a running timer can run out; an empty or locked slot stays what it is.
    if (IsUnlocking(slot->ChestState)) slot->ChestState = ChestState::Open;
    SaveAndAnnounce();
}

void ChestEngine::SetChestOpenNow(const SetChestOpenNowMessage& message) {
    if (!SlotAt(message.Index)) return;
    SaveAndAnnounce();
}

void ChestEngine::ClearChest(const ClearChestMessage& clearChestMessage) {
    ChestSave* slot = SlotAt(clearChestMessage.Index);
    if (!slot) return;
    // The state alone marks a slot as empty; the old chest data and number stay until PlaceChest
    // overwrites them. If a timer was running here, the refresh that follows may let a locked
    // chest start.
    slot->ChestState = ChestState::Empty;
    SaveAndAnnounce();
}

bool ChestEngine::AddChest(const std::string& type, const std::string& league) {
    return PlaceChest(type, league, 0);
}

// Fills the first empty slot with a random pick among the configured chests of this type and
// league. Returns false, with the slot untouched, when the row is full or no such chest is
// configured. A servedMatch of 0 means the chest belongs to no match.
bool ChestEngine::PlaceChest(const std::string& type, const std::string& league, int servedMatch) {
    if (!HasEmptySlot()) return false;
    RefreshData();
    ChestSave* slot = nullptr;
    for (ChestSave& candidate : Slots()) {
        if (candidate.ChestState == ChestState::Empty) {
            slot = &candidate;
            break;
        }
    }
    if (!slot) return false;
    std::vector<const ChestData*> candidates;
    for (const ChestData& data : _chestsConfig.ChestsData)
        if (data.Type == type && data.League == league) candidates.push_back(&data);
    if (candidates.empty()) {
        _logger->Error("[Chest engine]: No " + type + " chest for " + league);
        return false;
    }
    const ChestData& chosen = *candidates[eng::Random::Current().Range(0, static_cast<int>(candidates.size()))];
    slot->AdsLeft = _chestsConfig.AdsCount;
    slot->ChestData = chosen;
    slot->Number = NextChestNumber(_chestsSaveFile->Data());
    // The slot still counts as Empty here, so only the other slots' timers are counted. In a row
    // without running timers the new chest is at once ready to start.
    slot->ChestState = LockedState(UnblockingChests());
    // The match goes into the same write as its chest: a stop between two writes neither loses nor repeats it.
    if (servedMatch > 0) _chestsSaveFile->Data().LastMatchChest = servedMatch;
    _chestsSaveFile->Save();
    return true;
}

std::string ChestEngine::ChestTypeByRoll(const League& league, int roll) {
    // Both bounds are inclusive and gold takes what is left. With bronze 70 and silver 25, a roll
    // of 70 is bronze, 71 to 95 silver, and 96 or more gold.
    auto a = static_cast<float>(roll);
    if (static_cast<float>(league.BronzePercent) >= a) return std::string(ChestType::Bronze);
    if (a <= static_cast<float>(league.SilverPercent) + static_cast<float>(league.BronzePercent))
        return std::string(ChestType::Silver);
    return std::string(ChestType::Gold);
}

std::string ChestEngine::RollType(const LeagueInfo& leagueInfo) {
    // Rounded halves to even, as the odds were tuned with.
    auto roll = static_cast<int>(std::nearbyint(eng::Random::Current().Value() * 100.0f));
    return ChestTypeByRoll(leagueInfo.Data(), roll);
}

std::string ChestEngine::GetChest(const LeagueInfo& leagueInfo) {
    std::string type = RollType(leagueInfo);
    // The result isn't checked: the rolled type is returned even if no slot took the chest.
    AddChest(type, leagueInfo.Title());
    return type;
}

std::string ChestEngine::GetMatchChest(const LeagueInfo& leagueInfo, int match) {
    ChestsSaveData& data = _chestsSaveFile->Data();
    // Match numbers must rise. With 7 served last, asking again for 7 gives an empty string, so
    // repeated calls for one match are harmless, while 8 is handled as new.
    if (match <= data.LastMatchChest) return {};
    if (HasEmptySlot()) {
        // Served only once a slot took it; without a configured chest it stays owed to the next start.
        std::string type = RollType(leagueInfo);
        return PlaceChest(type, leagueInfo.Title(), match) ? type : std::string();
    }
    // A full row serves the match: the chest is not kept for later.
    data.LastMatchChest = match;
    _chestsSaveFile->Save();
    return {};
}

// Picks from the configuration only and touches no slot. Chests of leagues that aren't configured
// are left out.
std::optional<ChestData> ChestEngine::GetRandomChest() const {
    std::vector<const ChestData*> candidates;
    for (const ChestData& data : _chestsConfig.ChestsData) {
        for (const League& league : _remoteGlobalConfig->Data().Leagues) {
            if (data.League == league.Title) {
                candidates.push_back(&data);
                // Stops at the first match, so a league listed twice doesn't double the chest's
                // odds.
                break;
            }
        }
    }
    if (candidates.empty()) {
        _logger->Error("[Chest engine]: No chest for any configured league");
        return std::nullopt;
    }
    return *candidates[eng::Random::Current().Range(0, static_cast<int>(candidates.size()))];
}

void ChestEngine::ClearAllChests() {
    // Last chest number and last served match are kept, so cleared chests' numbers aren't reused
    // and old matches aren't served again. No refresh message is posted.
    for (ChestSave& slot : Slots()) slot.ChestState = ChestState::Empty;
    _chestsSaveFile->Save();
}

}  // namespace carrom
