/*
 * Applies the game's changes to the player's save and writes it with balances as owned. A balance
 * change made here goes through SetShown, while a screen counting up writes the property directly;
 * both reach OnShownChanged, which uses _ownChanges to tell them apart and shrinks _pending only
 * for the second. Methods that must last end in Save, which a living SaveBatch turns into a note
 * for one later write. MarkGrant, AddAvatar and the Track methods leave saving to the caller.
 */
#include "foundation/game/UserSaveFile.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/TimeSpan.h"
#include "engine/json/JsonDoc.h"
#include "engine/json/PlainJson.h"
#include "engine/log/Log.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/Saturating.h"
#include "foundation/save/local/FileIOHelper.h"

namespace carrom {
namespace {

// These indexes address _pending, _lastShown and kMemberOf alike, so their order must stay in step
// and they must stay below kCurrencies.
constexpr int kCoins = 0;
constexpr int kGems = 1;
// The names must match those in UserData::Fields, because Save overwrites these members of the
// finished document by name.
constexpr std::string_view kMemberOf[] = {"coinsAmount", "gemsAmount"};

// Marks the changes this file makes to the shown balances as its own while it lives.
class OwnChange {
public:
    // A counter instead of a flag lets scopes nest: changes count as own until the outermost one
    // ends.
    explicit OwnChange(int& counter) : _counter(counter) { ++_counter; }
    ~OwnChange() { --_counter; }
    OwnChange(const OwnChange&) = delete;
    OwnChange& operator=(const OwnChange&) = delete;

private:
    int& _counter;
};

// List may be const or not, so StatusOf gets a read-only iterator and StoreStatus one it can write
// through.
template <class List>
auto FindNamed(List& list, const std::string& name) {
    return std::find_if(list.begin(), list.end(), [&](const ItemStatus& status) { return status.Name == name; });
}

// A skin's status in one of the status lists; a skin without an entry is at level 1 when bought, else 0.
ItemStatus StatusOf(const std::vector<ItemStatus>& list, const std::string& skin, bool bought) {
    auto it = FindNamed(list, skin);
    if (it != list.end()) return *it;
    return ItemStatus{skin, bought ? 1 : 0, 0};
}

void StoreStatus(std::vector<ItemStatus>& list, const std::string& skin, int level, int pieces) {
    auto it = FindNamed(list, skin);
    if (it != list.end()) {
        it->Level = level;
        it->Pieces = pieces;
    } else {
        list.push_back(ItemStatus{skin, level, pieces});
    }
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// The starting values are recorded before subscribing, so the first change is measured from the
// data passed in. The callbacks hold `this`, which is why the destructor disposes them.
UserSaveFile::UserSaveFile(UserData data, std::string fileName)
    : UserFile<UserData>(std::move(data), std::move(fileName)) {
    for (int index = 0; index < kCurrencies; ++index) {
        _lastShown[index] = Shown(index).Value();
        _shownSubscriptions[index] =
            Shown(index).SubscribeToChanges([this, index](const int& value) { OnShownChanged(index, value); });
    }
}

UserSaveFile::~UserSaveFile() {
    // The properties live in the base class and outlive this class's members; a callback left in
    // place could run on a partly destroyed object.
    for (auto& subscription : _shownSubscriptions) subscription.Dispose();
}

int UserSaveFile::IndexOf(CurrencyType currencyType) {
    switch (currencyType) {
        case CurrencyType::Coins:
            return kCoins;
        case CurrencyType::Gems:
            return kGems;
    }
    // Reached by a value outside the listed currencies. Callers must test for a negative index
    // before using it on the arrays or on Shown.
    return -1;
}

eng::ReactiveProperty<int>& UserSaveFile::Shown(int index) {
    // Anything but kCoins selects gems, -1 included, so the index has to be checked beforehand.
    return index == kCoins ? Data().coinsAmount : Data().gemsAmount;
}

const eng::ReactiveProperty<int>& UserSaveFile::Shown(int index) const {
    return index == kCoins ? Data().coinsAmount : Data().gemsAmount;
}

void UserSaveFile::SetShown(int index, int value) {
    OwnChange own(_ownChanges);
    Shown(index).SetValue(value);
}

void UserSaveFile::ClearPending() {
    _pending.fill(0);
    // The next step is then measured from the balances now in the data, not from those they
    // replaced.
    for (int index = 0; index < kCurrencies; ++index) _lastShown[index] = Shown(index).Value();
}

// A step of the shown balance toward the true one is a count-up showing the pending part; a step away
// from it is a real change (a purchase during the count-up), which the pending part does not cover.
void UserSaveFile::OnShownChanged(int index, int value) {
    int delta = value - _lastShown[index];
    // Updated for own changes too; otherwise the next count-up step would include them in its
    // delta.
    _lastShown[index] = value;
    if (_ownChanges > 0) return;
    int& pending = _pending[index];
    // With 50 pending, a step of +20 leaves 30, and a further +40 takes only those 30, so the part
    // never changes sign. A negative part mirrors this: -30 with a step of -50 ends at 0.
    if (pending > 0 && delta > 0)
        pending -= std::min(delta, pending);
    else if (pending < 0 && delta < 0)
        pending -= std::max(delta, pending);
}

void UserSaveFile::SetupConfig(const RemoteGlobalConfig& remoteGlobalConfig) {
    UserStats& stats = Data().Stats;
    // The percentage is rounded down: 2 hits in 3 shots give 66. The list is not empty, so the
    // division is defined, and clearing it keeps a later call from overwriting the counts gathered
    // since.
    if (!stats.shots.empty()) {
        int total = static_cast<int>(stats.shots.size());
        int successes = static_cast<int>(std::count(stats.shots.begin(), stats.shots.end(), true));
        stats.totalShots = total;
        stats.successfulShots = successes * 100 / total;
        stats.shots.clear();
    }
    // The flag is cleared before the save, so the file receives it together with the start balance
    // and the next launch does not grant again. The balance is replaced, not added to, hence the
    // pending parts go first.
    if (Data().firstLaunch) {
        Data().firstLaunch = false;
        const StartBalance& start = remoteGlobalConfig.Data().StartBalance;
        _pending.fill(0);
        SetShown(kCoins, start.Coins);
        SetShown(kGems, start.Gems);
        Save();
    }
}

bool UserSaveFile::HasInventoryPurchase(const std::string& id) const {
    return Contains(Data().inventoryPurchases, id);
}

bool UserSaveFile::HasInventoryPurchaseEquiped(const std::string& id) const {
    return Contains(Data().equipedPurchases, id);
}

void UserSaveFile::UpdateLevelCache() {
    Data().levelCache = Level();
    Save();
}

void UserSaveFile::AddLuckyShots(int amount) {
    UserData& data = Data();
    int remaining = amount;
    // For 3 shots while the free one is still waiting, its deadline becomes now and 2 are added as
    // premium; when it is already available, all 3 are premium.
    if (remaining > 0 && !data.freeLuckyShotDate.IsOver()) {
        data.freeLuckyShotDate.SetupFromNow(eng::TimeSpan::Zero());
        --remaining;
    }
    if (remaining > 0) CountUp(data.premiumShotsAmount, remaining);
    Save();
}

bool UserSaveFile::HoldsGrant(const std::string& key) const {
    return Contains(Data().settledGrants, key);
}

void UserSaveFile::MarkGrant(const std::string& key) {
    auto& settled = Data().settledGrants;
    if (Contains(settled, key)) return;
    settled.push_back(key);
    // The oldest keys are at the front: with 65 keys the first one goes, and HoldsGrant no longer
    // knows it. The size test keeps end() minus the limit inside the list.
    if (settled.size() > SettledGrantsKept)
        settled.erase(settled.begin(), settled.end() - static_cast<std::ptrdiff_t>(SettledGrantsKept));
}

void UserSaveFile::AddGoldenShots(int amount) {
    if (amount > 0) CountUp(Data().premiumShotsAmount, amount);
    Save();
}

void UserSaveFile::ChangeBalance(const CurrencyData& currencyData, bool isRevert) {
    ChangeBalance(currencyData.type, currencyData.value, isRevert);
}

void UserSaveFile::ChangeBalance(CurrencyType currencyType, int value, bool isRevert) {
    int index = IndexOf(currencyType);
    if (index < 0) {
        eng::EngineLog::Error("ChangeBalance was given a value that is no currency: " +
                              std::to_string(static_cast<int>(currencyType)));
        return;
    }
    int before = Shown(index).Value();
    // With 100 shown and a reward of 50 to count up, 150 is set and saved, then 100 is shown again
    // with 50 pending. Both sets go through SetShown, so neither is mistaken for a count-up step.
    // Inside a batch the write comes later and still gives 150, from 100 plus 50.
    SetShown(index, SaturatingAdd(before, value));
    Save();
    if (isRevert) {
        // What was really added, which at the top of the range may be less than asked.
        int added = Shown(index).Value() - before;
        SetShown(index, before);
        CountUp(_pending[index], added);
    }
}

eng::ReactiveProperty<int>* UserSaveFile::GetCurrencyProperty(CurrencyType currencyType) {
    int index = IndexOf(currencyType);
    return index < 0 ? nullptr : &Shown(index);
}

int UserSaveFile::Balance(CurrencyType currencyType) const {
    int index = IndexOf(currencyType);
    return index < 0 ? 0 : SaturatingAdd(Shown(index).Value(), _pending[index]);
}

int UserSaveFile::PendingBalance(CurrencyType currencyType) const {
    int index = IndexOf(currencyType);
    return index < 0 ? 0 : _pending[index];
}

void UserSaveFile::ShowPending(CurrencyType currencyType, int amount) {
    int index = IndexOf(currencyType);
    if (index < 0) return;
    // A step of the shown balance toward the true one: the pending part shrinks by as much.
    const int held = std::min(amount, _pending[index]);
    // Set without OwnChange on purpose, so that OnShownChanged takes the step off the pending
    // part. Asking for 80 with 50 pending shows 50; a negative pending part is left alone.
    if (held > 0) Shown(index).SetValue(Shown(index).Value() + held);
}

ItemStatus UserSaveFile::GetItemStatus(const std::string& skin) const {
    return StatusOf(Data().itemStatuses, skin, HasInventoryPurchase(skin));
}

void UserSaveFile::SaveItemStatus(const std::string& skin, int level, int pieces) {
    StoreStatus(Data().itemStatuses, skin, level, pieces);
    Save();
}

ItemStatus UserSaveFile::GetPowerStatus(const std::string& skin) const {
    return StatusOf(Data().powerStatuses, skin, HasInventoryPurchase(skin));
}

void UserSaveFile::SavePowerStatus(const std::string& skin, int level, int pieces) {
    StoreStatus(Data().powerStatuses, skin, level, pieces);
    Save();
}

int64_t UserSaveFile::OweChest(const ChestData& chest) {
    auto& owed = Data().owedChests;
    // Never one given before: from the clock, and later than any still owed.
    int64_t number = eng::Clock::UtcNow().Ticks();
    // Covers a clock that was set back and two chests within one tick: with 1000 still owed and
    // the clock at 900, the new number is 1001.
    for (const OwedChest& entry : owed) number = std::max(number, entry.Number + 1);
    owed.push_back(OwedChest{number, chest});
    Save();
    return number;
}

bool UserSaveFile::SettleOwedChest(int64_t number) {
    const auto erased =
        std::erase_if(Data().owedChests, [&](const OwedChest& entry) { return entry.Number == number; });
    // A caller can rely on false to avoid giving the same chest twice; nothing is written in that
    // case.
    if (erased == 0) return false;
    Save();
    return true;
}

bool UserSaveFile::OweLoginReward(const std::string& socialUserId, const CurrencyData& reward) {
    const std::string key = "LoginReward:" + socialUserId;
    if (HoldsGrant(key)) return false;
    MarkGrant(key);
    Data().owedLoginRewards.push_back(reward);
    Save();
    return true;
}

std::vector<CurrencyData> UserSaveFile::SettleLoginRewards() {
    // The record is emptied before the credits, so whichever save follows holds both.
    std::vector<CurrencyData> owed = std::exchange(Data().owedLoginRewards, {});
    if (owed.empty()) return owed;
    // The credits and the emptied record in one write.
    SaveBatch batch(*this);
    for (const CurrencyData& reward : owed) ChangeBalance(reward, false);
    // ChangeBalance returns without saving for an unknown currency; this call makes sure the
    // emptied record is written even then. The write itself happens when the batch ends.
    Save();
    return owed;
}

UserSaveFile::AvatarStatus UserSaveFile::GetAvatarData(const std::string& skin) const {
    return AvatarStatus{Profile().avatarSkin.Value() == skin, Contains(Data().availableAvatars, skin)};
}

void UserSaveFile::AddAvatar(const std::string& avatar) {
    if (!Contains(Data().availableAvatars, avatar)) Data().availableAvatars.push_back(avatar);
}

void UserSaveFile::TrackFirstMove(bool playerStarts) {
    // A running difference: 3 matches started by the player and 5 by the opponent give -2.
    CountUp(Data().Stats.firstMoveDiff, playerStarts ? 1 : -1);
}

void UserSaveFile::TrackWin(int amount) {
    UserStats& stats = Data().Stats;
    stats.currentLooseStreak = 0;
    CountUp(stats.currentWinStreak);
    // Compared after the count-up, so the current win is part of the best streak.
    stats.bestWinStreak = std::max(stats.bestWinStreak, stats.currentWinStreak);
    CountUp(stats.gameWon);
    CountUp(stats.totalWinningsInCoins, amount);

    eng::DateTime now = eng::Clock::UtcNow();
    eng::DateTime today = now.Date();
    auto& winnings = Data().GoldWeeklyWinnings;
    // Whole dates are compared, so the time of day does not matter: a win 31 days old stays, one
    // 32 days old goes.
    std::erase_if(winnings, [&](const Winning& winning) {
        return today - winning.Time.Date() > eng::TimeSpan::FromParts(31, 0, 0, 0);
    });
    winnings.push_back(Winning{now, amount});
}

void UserSaveFile::TrackLoss() {
    CountUp(Data().Stats.currentLooseStreak);
    Data().Stats.currentWinStreak = 0;
}

void UserSaveFile::Load() {
    {
        // Values arriving from the file are not count-up steps. The pending parts are dropped
        // afterwards because the file's balances already include them; keeping them would count
        // them twice.
        OwnChange own(_ownChanges);
        UserFile<UserData>::Load();
    }
    ClearPending();
}

// The base class writes the data as it stands; here the balances are written as owned, not as shown.
void UserSaveFile::Save() {
    // Returns before BeforeSave, so both hooks run only around a real write.
    if (_batches > 0) {
        _savedInBatch = true;
        return;
    }
    try {
        BeforeSave();
        eng::JsonDoc document = eng::PlainJson::ToDocument(Data());
        // Only the document gets the owned balance; the live property keeps what the screen shows.
        // With 100 shown and 50 pending, 150 is written.
        for (int index = 0; index < kCurrencies; ++index)
            document[std::string(kMemberOf[index])]["value"] = SaturatingAdd(Shown(index).Value(), _pending[index]);
        // Invalid UTF-8 in a text, such as a name, is replaced in the output; the default handler
        // would throw and the save would not be written.
        FileIOHelper::Save(FileName(),
                           std::string_view(document.dump(-1, ' ', false, eng::JsonDoc::error_handler_t::replace)));
        AfterSave();
    } catch (const std::exception& e) {
        // Nothing may escape from here, since SaveBatch calls Save in its destructor, where an
        // exception would end the program. A failed write shows only in the log.
        eng::EngineLog::Exception(e);
    } catch (...) {
        eng::EngineLog::Exception(std::current_exception());
    }
}

void UserSaveFile::Reset() {
    {
        // As in Load, the default values are a replacement of the data, not steps of a count-up.
        OwnChange own(_ownChanges);
        UserFile<UserData>::Reset();
    }
    ClearPending();
}

}  // namespace carrom
