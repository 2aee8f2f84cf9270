#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chests/ChestEngine.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Resolver.h"
#include "foundation/game/MissionsConfig.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/log/ILogger.h"
#include "framework/core/IEventBus.h"
#include "framework/core/SubscriptionToken.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/missions/IMissionsSaveHandler.h"
#include "season/missions/MissionsSaveFile.h"
#include "store/ads/IRewardAdsService.h"

namespace carrom {

struct CollectMissionRewardMessage;
class HandleMissionProgressMessage;
struct CollectChestRewardMessage;
struct OpenMissionWithAdMessage;

// Owns the missions state: builds the slots, advances them on progress steps, pays collected missions
// into the missions chest and the battle pass, regains the reserves over time and refills and replaces
// missions. Every change is written at once. It keeps the mission settings that stood when it was
// made; a configuration fetched later reaches it at the next start.
//
// A collected mission pays three files, each in one write and each once: the player's file (coins and
// gems, with the mission's key), the battle pass (its season points, with the key), then this file (the
// slot closed, the mission points in the chest). A start after a game that ended part-way finds the key
// in the first files and finishes the collection without paying anything twice. Likewise the missions
// chest: the chest popup saves its contents with the chest's key, and a chest whose key the player's
// file holds is replaced rather than opened again.
class MissionsSaveHandler final : public IMissionsSaveHandler, public eng::IDisposable {
public:
    MissionsSaveHandler(std::shared_ptr<MissionsSaveFile> missionsSaveFile,
                        std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig, std::shared_ptr<IEventBus> eventBus,
                        std::shared_ptr<ChestEngine> chestEngine, std::shared_ptr<UserSaveFile> userSaveFile,
                        std::shared_ptr<IRewardAdsService> adsService,
                        std::shared_ptr<BattlePassEngine> battlePassEngine = {});
    static std::shared_ptr<MissionsSaveHandler> Create(eng::Resolver& resolver);

    MissionsData& GetMissionsData() override;
    bool CanReplaceMission() override;
    void ReloadMission(int index, bool changeReserve) override;
    bool MarkReplacementPaid(int index) override;
    eng::Event<bool>& MissionsStatusChanged() override { return _missionsStatusChanged; }
    bool HasCompletedMissions() override;
    void SetInitialSaveData() override;
    std::string ChestGrantKey() override;
    bool ApplyMatchProgress(int match, const std::function<void()>& post) override;
    // The key of a mission's reward in the player's file and the battle pass.
    static std::string MissionGrantKey(int64_t number) { return "mission/" + std::to_string(number); }
    // The key of a replacement bought for the slot of that number, in the player's file.
    static std::string ReplaceGrantKey(int64_t number) { return "missionreplace/" + std::to_string(number); }

    const MissionsConfig& Config() const { return _missionsConfig; }
    void Dispose() override;

private:
    void RefreshData();
    // Numbers the slots and the chest that have none (saved), finishes the collections a game that ended
    // part-way began, makes the replacements the player's file holds as paid, and replaces a chest the
    // player's file has taken. True when it changed the data.
    bool Settle();
    int64_t NextNumber();
    // Pays the slot's reward into whichever files do not hold its key yet, then closes the slot.
    void Collect(MissionContainerData& slot);
    void Regain(DateTimeSave& deadline, int& reserve, int maximum);
    // False, and nothing changed, when no mission can take the slot.
    bool GetNextMission(int index, bool changeReserve);
    std::optional<MissionContainerData> SelectRandomMission(int index) const;
    std::vector<const Mission*> ProcessAdsMissions(const std::vector<const Mission*>& missions) const;
    ChestContainerData NewChest(int currentCount);
    void PostNotification(const MissionContainerData& slot, int previous);
    bool IsSlot(int index) const;
    // Held while a match's events are applied, so that they reach the file in one write.
    void Save() {
        if (_heldSaves > 0)
            _savePending = true;
        else
            _missionsSaveFile->Save();
    }

    void CollectMissionReward(const CollectMissionRewardMessage& message);
    void CollectChestReward();
    void OpenMissionWithAd(const OpenMissionWithAdMessage& message);
    void HandleMissionProgress(const HandleMissionProgressMessage& message);

    std::shared_ptr<MissionsSaveFile> _missionsSaveFile;
    MissionsData& _data;
    MissionsConfig _missionsConfig;
    int _regainHours;
    std::shared_ptr<IEventBus> _eventBus;
    std::shared_ptr<ChestEngine> _chestEngine;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<IRewardAdsService> _adsService;
    std::shared_ptr<BattlePassEngine> _battlePassEngine;
    std::shared_ptr<ILogger> _logger;
    eng::Event<bool> _missionsStatusChanged;
    int _heldSaves = 0;
    bool _savePending = false;
    SubscriptionToken _collectMission, _openWithAd, _collectChest, _progress;
};

}  // namespace carrom
