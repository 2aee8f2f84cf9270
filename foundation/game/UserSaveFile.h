#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subscription.h"
#include "foundation/game/CurrencyData.h"
#include "foundation/game/CurrencyType.h"
#include "foundation/game/ItemStatus.h"
#include "foundation/game/ProfileData.h"
#include "foundation/game/UserData.h"
#include "foundation/save/local/UserFile.h"

namespace carrom {

class RemoteGlobalConfig;

// The player's main save, "UserData", and the operations the rest of the game calls on it.
//
// Balances. `coinsAmount` and `gemsAmount` are what the screens show. A change made with isRevert
// (a reward that a screen is about to count up) puts the shown value back at once, and the amount still
// to be shown is kept here as a pending, display-only part of the balance. Every save writes the true
// balance (shown value plus pending part), so a save that comes before the count-up has finished loses
// nothing; as the shown value climbs toward the true balance the pending part shrinks by as much.
class UserSaveFile : public UserFile<UserData> {
public:
    struct AvatarStatus {
        bool IsSelected = false;
        bool IsAvailable = false;
    };

    explicit UserSaveFile(UserData data = {}, std::string fileName = {});
    ~UserSaveFile() override;
    UserSaveFile(const UserSaveFile&) = delete;
    UserSaveFile& operator=(const UserSaveFile&) = delete;

    ProfileData& Profile() { return Data().profile; }
    const ProfileData& Profile() const { return Data().profile; }
    int Level() const { return Data().profile.level.Value(); }

    // The shots migration, then the first-launch grant of the start balance. Runs on every application
    // of the configuration.
    void SetupConfig(const RemoteGlobalConfig& remoteGlobalConfig);

    bool HasInventoryPurchase(const std::string& id) const;
    bool HasInventoryPurchaseEquiped(const std::string& id) const;

    bool IsLevelUp() const { return Data().levelCache < Level(); }
    void UpdateLevelCache();

    // A free shot still waiting becomes available and takes one of the shots; the rest are premium.
    void AddLuckyShots(int amount);
    // Golden shots bought in the store: all of them premium, saved; a free shot still waiting keeps its
    // wait. What a purchase of golden shots grants, wherever it is granted.
    void AddGoldenShots(int amount);

    void ChangeBalance(const CurrencyData& currencyData, bool isRevert);
    void ChangeBalance(CurrencyType currencyType, int value, bool isRevert);
    // The shown balance of the currency; null for a value that is no currency.
    eng::ReactiveProperty<int>* GetCurrencyProperty(CurrencyType currencyType);
    // What the player owns: the shown balance plus what is still to be shown.
    int Balance(CurrencyType currencyType) const;
    // The part of the balance a count-up has yet to show.
    int PendingBalance(CurrencyType currencyType) const;
    // Shows at once up to `amount` of that part (a reward shown without a count-up, or one whose screen
    // went before it was shown).
    void ShowPending(CurrencyType currencyType, int amount);

    // An entry made up for an item that is not listed: level 1 when bought, else 0; nothing is stored.
    virtual ItemStatus GetItemStatus(const std::string& skin) const;
    virtual void SaveItemStatus(const std::string& skin, int level, int pieces);
    virtual ItemStatus GetPowerStatus(const std::string& skin) const;
    virtual void SavePowerStatus(const std::string& skin, int level, int pieces);
    bool IsAvailable(const std::string& skin) const { return GetItemStatus(skin).Level > 0; }
    bool IsPowerAvailable(const std::string& skin) const { return GetPowerStatus(skin).Level > 0; }

    // Grants that another file records (a daily reward's day, a mission's slot, a season reward's claim,
    // the missions chest) are written here first, their goods with their key in one save; the other file
    // records its side after. A start between the two writes finds the key here and only completes the
    // other side, so nothing is lost or given twice. The latest SettledGrantsKept keys are kept.
    static constexpr size_t SettledGrantsKept = 64;
    bool HoldsGrant(const std::string& key) const;
    // Does not save: the caller saves it with the goods.
    void MarkGrant(const std::string& key);

    // A chest paid for, owed until a popup gives it (saved; within a purchase's batch, with its price);
    // its number.
    int64_t OweChest(const ChestData& chest);
    // The owed chest given, saved (within the batch of its rewards); false when it was not owed.
    bool SettleOwedChest(int64_t number);

    // The login reward of a social identity, owed (saved with the identity's grant key in one write);
    // false, and nothing owed, when that identity was rewarded before. The balance takes it only at
    // SettleLoginRewards, so a kill at any moment gives it once.
    bool OweLoginReward(const std::string& socialUserId, const CurrencyData& reward);
    // Every owed login reward credited, saved; what was credited.
    std::vector<CurrencyData> SettleLoginRewards();
    bool OwesLoginRewards() const { return !Data().owedLoginRewards.empty(); }

    AvatarStatus GetAvatarData(const std::string& skin) const;
    // Does not save.
    void AddAvatar(const std::string& avatar);

    // Match bookkeeping; none of them saves.
    void TrackFirstMove(bool playerStarts);
    void TrackWin(int amount);
    void TrackLoss();

    // Every change made while a batch lives is written by one save when the last batch ends, so a kill
    // part-way leaves the file with all of them or none.
    class SaveBatch {
    public:
        explicit SaveBatch(UserSaveFile& file) : _file(file) { ++_file._batches; }
        ~SaveBatch() {
            if (--_file._batches == 0 && _file._savedInBatch) {
                _file._savedInBatch = false;
                _file.Save();
            }
        }
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        UserSaveFile& _file;
    };

    // The file holds true balances only, so whatever it brings clears the pending parts.
    void Load() override;
    void Save() override;
    void Reset() override;

private:
    static constexpr int kCurrencies = 2;
    static int IndexOf(CurrencyType currencyType);
    eng::ReactiveProperty<int>& Shown(int index);
    const eng::ReactiveProperty<int>& Shown(int index) const;
    // Sets a shown balance as a change of the balance itself, not as a step of a count-up.
    void SetShown(int index, int value);
    void ClearPending();
    void OnShownChanged(int index, int value);

    std::array<int, kCurrencies> _pending{};
    std::array<int, kCurrencies> _lastShown{};
    std::array<eng::Subscription, kCurrencies> _shownSubscriptions;
    int _ownChanges = 0;
    int _batches = 0;
    bool _savedInBatch = false;
};

}  // namespace carrom
