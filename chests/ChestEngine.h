#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chests/ChestSave.h"
#include "chests/ClearChestMessage.h"
#include "chests/SetChestOpenMessage.h"
#include "chests/SetChestOpenNowMessage.h"
#include "chests/SkipHoursMessage.h"
#include "chests/StartChestUnlockMessage.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Resolver.h"
#include "foundation/game/ChestsConfig.h"
#include "foundation/game/ChestsSaveFile.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/log/ILogger.h"
#include "framework/core/IEventBus.h"
#include "framework/core/SubscriptionToken.h"
#include "season/leagues/LeagueInfo.h"
#include "store/ads/IAdsService.h"

namespace carrom {

// The one owner of the four chest slots: it moves each slot through its states, saves after every
// change and answers every handled message with a RefreshChestsMessage. It keeps the chest settings that
// stood when it was made: a configuration fetched later does not reach the chests until the next start.
class ChestEngine final : public eng::IDisposable {
public:
    ChestEngine(std::shared_ptr<IEventBus> eventBus, std::shared_ptr<ChestsSaveFile> chestsSaveFile,
                std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig, std::shared_ptr<IAdsService> adsService);
    ~ChestEngine() override;
    static std::shared_ptr<ChestEngine> Create(eng::Resolver& resolver);

    const ChestsConfig& Config() const { return _chestsConfig; }

    void Dispose() override;

    bool HasEmptySlot() const;
    // Slots whose timer runs; the rules keep it at two or less.
    int UnblockingChests() const;

    // The file's data, whose ChestSaves are the slots; refreshed against the clock (and saved) first
    // when asked.
    ChestsSaveData& GetChestData(bool refreshData);
    // Recomputes every slot's state in slot order and saves; posts nothing.
    void RefreshData();

    void StartUnlocking(const StartChestUnlockMessage& message);
    void SkipHours(const SkipHoursMessage& message);
    void SetChestOpen(const SetChestOpenMessage& message);
    void SetChestOpenNow(const SetChestOpenNowMessage& message);
    void ClearChest(const ClearChestMessage& clearChestMessage);

    // A random configured chest of that type and league into the first empty slot; false when there is
    // no empty slot or no such chest.
    bool AddChest(const std::string& type, const std::string& league);
    // Rolls a type from the league's odds and adds it; the rolled type whether or not a slot took it.
    std::string GetChest(const LeagueInfo& leagueInfo);
    // The chest won match number `match` is owed, offered to the slots once: the type a slot took, or
    // empty when the slots are full, that match was served before or no chest of the rolled type is
    // configured (then the match stays owed). The match's number is saved in the same write as its
    // chest, so a restart neither loses nor repeats it.
    std::string GetMatchChest(const LeagueInfo& leagueInfo, int match);
    // The type a roll of 0 to 100 gives in that league: bronze up to its percentage, silver up to
    // bronze and silver together, gold above.
    static std::string ChestTypeByRoll(const League& league, int roll);
    // A random configured chest of one of the configured leagues; none (logged) when there is none.
    std::optional<ChestData> GetRandomChest() const;
    // Every slot empty, saved; posts nothing.
    void ClearAllChests();

    // A chest on its way into its popup: the popup takes it to save, with the rewards, the slot chest's
    // number and the charge of an opening paid for, or the owed chest it settles.
    struct Opening {
        int64_t Number = 0;  // 0: no slot is being opened
        std::function<void()> Charge;
        int64_t Owed = 0;  // the owed chest (UserData::owedChests) being given; 0 for none
    };
    // A chest from outside the slots (the season's, the missions') opens from `NoSlot`.
    static constexpr int NoSlot = -1;
    void BeginOpening(int index, std::function<void()> charge = {});
    // An owed chest, bought and not yet given, on its way into its popup.
    void BeginOwedOpening(int64_t owed) { _opening = {0, {}, owed}; }
    // The opening begun, once: the popup takes it to save it, and the caller takes what no popup took.
    Opening TakeOpening() { return std::exchange(_opening, {}); }
    // Empties (and saves) the slots whose chest the player's file says was given: the game ended between
    // the save of the rewards and the slot's.
    void SettleOpened(const std::vector<int64_t>& opened);

private:
    static std::string RollType(const LeagueInfo& leagueInfo);
    // AddChest; a placed chest also marks `servedMatch` (when above 0) served, in the same write.
    bool PlaceChest(const std::string& type, const std::string& league, int servedMatch);
    std::vector<ChestSave>& Slots() { return _chestsSaveFile->Data().ChestSaves; }
    const std::vector<ChestSave>& Slots() const { return _chestsSaveFile->Data().ChestSaves; }
    // The slot of a message, or none when the index is outside the slots.
    ChestSave* SlotAt(int index);
    // The locked state a chest takes while `unlocking` other timers run.
    ChestState LockedState(int unlocking) const;
    // Repairs what a damaged file can hold: a slot count other than four, unknown states, a chest
    // state without its chest.
    void NormalizeSlots();
    void SaveAndAnnounce();

    std::shared_ptr<IEventBus> _eventBus;
    std::shared_ptr<ChestsSaveFile> _chestsSaveFile;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<IRewardAdsService> _adsService;
    ChestsConfig _chestsConfig;
    std::shared_ptr<ILogger> _logger;
    std::vector<SubscriptionToken> _subscriptions;
    bool _disposed = false;
    Opening _opening;
};

}  // namespace carrom
