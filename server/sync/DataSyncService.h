#pragma once
#include <memory>

#include "engine/core/DateTime.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Resolver.h"
#include "engine/reactive/Subscription.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "foundation/game/ChestsSaveFile.h"
#include "foundation/game/DailyRewardSaveFile.h"
#include "season/missions/MissionsSaveFile.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/SettingsSaveFile.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/log/ILogger.h"
#include "server/IAuthenticatedServerCommunicator.h"
#include "server/sync/UserSyncData.h"

namespace carrom {

// The server's copy of the whole player state. Every write of the player save or the settings uploads
// it, at most once per cool-down; after a social sign-in the server's copy is pulled and applied. The
// server settings are read afresh at each use.
class DataSyncService final : public eng::IDisposable {
public:
    DataSyncService(std::shared_ptr<IAuthenticatedServerCommunicator> serverCommunicator,
                    std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig, std::shared_ptr<UserSaveFile> userSaveFile,
                    std::shared_ptr<SettingsSaveFile> settingsSaveFile,
                    std::shared_ptr<BattlePassSaveFile> battlePassSaveFile,
                    std::shared_ptr<ChestsSaveFile> chestsSaveFile, std::shared_ptr<MissionsSaveFile> missionsSaveFile,
                    std::shared_ptr<DailyRewardSaveFile> dailyRewardSaveFile);
    static std::shared_ptr<DataSyncService> Create(eng::Resolver& resolver);
    ~DataSyncService() override;

    void Dispose() override;

    // The upload handler, run after each write of either save.
    void SyncData();
    // Sends the local state and applies the server's settings, daily reward, player data, battle pass,
    // chest slots and missions.
    // The answer is checked whole first: a malformed one changes nothing. The applied saves are written.
    eng::Task<> UpdateSavesAsync(eng::CancellationToken cancellationToken);

    // While held, writes upload nothing; releasing uploads once if a write came meanwhile. Used while the
    // account changes, so that the state of one account never reaches another.
    void HoldUploads();
    void ReleaseUploads();
    bool UploadsHeld() const { return _held; }

    // The payload as it would go now.
    UserSyncData CreateUserSyncData() const;

private:
    eng::Task<> UploadAsync();
    server::PlayerData CreatePlayerData() const;
    server::SettingsSyncData CreateSettings() const;
    server::DailyRewardSyncData CreateDailyRewardData() const;
    server::BattlePassSyncData CreateBattlePassData() const;
    server::ChestsSyncData CreateChestsData() const;
    server::MissionsSyncData CreateMissionsData() const;

    void SetupSettings(const server::SettingsSyncData& settings);
    void SetupDailyRewardData(const server::DailyRewardSyncData& dailyReward);
    void SetupUserData(const server::PlayerData& playerData);
    void SetupBattlePass(const server::BattlePassSyncData& battlePass);
    void SetupChestsAndMissions(const UserSyncData& answer);
    void UpdateUniqueName(const UserSyncData& answer);

    std::shared_ptr<IAuthenticatedServerCommunicator> _serverCommunicator;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<SettingsSaveFile> _settingsSaveFile;
    std::shared_ptr<BattlePassSaveFile> _battlePassSaveFile;
    std::shared_ptr<ChestsSaveFile> _chestsSaveFile;
    std::shared_ptr<MissionsSaveFile> _missionsSaveFile;
    std::shared_ptr<DailyRewardSaveFile> _dailyRewardSaveFile;
    std::shared_ptr<ILogger> _logger;
    eng::Subscription _userSaveChanged;
    eng::Subscription _settingsChanged;
    eng::DateTime _lastSyncTime;
    bool _held = false;
    bool _missedWhileHeld = false;
    // Set while the pulled state is written, so that those writes do not count as the player's.
    bool _applying = false;
};

}  // namespace carrom
