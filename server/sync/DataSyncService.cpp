/*
 * Exchanges the player's saves with the server as one UserSyncData. A write of the user or
 * settings save runs SyncData, which decides whether UploadAsync posts the state; of that answer
 * only the unique name is used. UpdateSavesAsync posts the same payload but takes the answer as
 * the new state: it checks it, applies it section by section to the live save data, then writes
 * all six files. The Create methods build the payload and the Setup methods are their way back.
 * The flags _held and _applying keep writes from uploading at the wrong moment.
 */
#include "server/sync/DataSyncService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Clock.h"
#include "foundation/game/PlayerName.h"
#include "foundation/game/UserDataKeys.h"
#include "foundation/log/LogManager.h"
#include "server/sync/SyncSections.h"

namespace carrom {
namespace {

using server::DeadlineText;
using server::SetDeadline;

// The first field is the position in the list: two statuses go out numbered 0 and 1.
std::vector<server::ItemStatusDto> StatusesToWire(const std::vector<ItemStatus>& statuses) {
    std::vector<server::ItemStatusDto> result;
    for (size_t i = 0; i < statuses.size(); ++i)
        result.push_back({static_cast<int>(i), statuses[i].Name, statuses[i].Level, statuses[i].Pieces});
    return result;
}

// The number sent by StatusesToWire is not read back: the order of the list alone decides which
// item a status belongs to.
std::vector<ItemStatus> StatusesFromWire(const std::vector<server::ItemStatusDto>& statuses) {
    std::vector<ItemStatus> result;
    for (const auto& status : statuses) result.push_back({status.Name, status.Level, status.Pieces});
    return result;
}

// Everything the exchange applies must be there before anything is applied.
void CheckAnswer(const std::optional<UserSyncData>& answer) {
    // PlayerData is tested before profile and stats, which are reached through it. Chests and
    // missions are not tested, because SetupChestsAndMissions leaves the local ones alone when
    // they are absent.
    if (!answer) throw std::runtime_error("The server answered the exchange with nothing");
    if (!answer->Settings) throw std::runtime_error("The server's state has no settings");
    if (!answer->DailyReward) throw std::runtime_error("The server's state has no daily reward");
    if (!answer->PlayerData) throw std::runtime_error("The server's state has no player data");
    if (!answer->PlayerData->profile) throw std::runtime_error("The server's player data has no profile");
    if (!answer->PlayerData->stats) throw std::runtime_error("The server's player data has no statistics");
    if (!answer->BattlePassData) throw std::runtime_error("The server's state has no battle pass");
}

}  // namespace

DataSyncService::DataSyncService(std::shared_ptr<IAuthenticatedServerCommunicator> serverCommunicator,
                                 std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                                 std::shared_ptr<UserSaveFile> userSaveFile,
                                 std::shared_ptr<SettingsSaveFile> settingsSaveFile,
                                 std::shared_ptr<BattlePassSaveFile> battlePassSaveFile,
                                 std::shared_ptr<ChestsSaveFile> chestsSaveFile,
                                 std::shared_ptr<MissionsSaveFile> missionsSaveFile,
                                 std::shared_ptr<DailyRewardSaveFile> dailyRewardSaveFile)
    : _serverCommunicator(std::move(serverCommunicator)),
      _remoteGlobalConfig(std::move(remoteGlobalConfig)),
      _userSaveFile(std::move(userSaveFile)),
      _settingsSaveFile(std::move(settingsSaveFile)),
      _battlePassSaveFile(std::move(battlePassSaveFile)),
      _chestsSaveFile(std::move(chestsSaveFile)),
      _missionsSaveFile(std::move(missionsSaveFile)),
      _dailyRewardSaveFile(std::move(dailyRewardSaveFile)),
      _logger(LogManager::Current().GetLogger(typeid(DataSyncService))) {
    // Only these two saves start an upload. Changes in the battle pass, chests, missions and daily
    // reward travel with the next one, since each payload holds every section. The handlers
    // capture a bare this, so the subscriptions must be disposed before the object goes, which the
    // destructor does.
    _userSaveChanged = _userSaveFile->OnDataChanged.Subscribe([this] { SyncData(); });
    _settingsChanged = _settingsSaveFile->OnDataChanged.Subscribe([this] { SyncData(); });
}

std::shared_ptr<DataSyncService> DataSyncService::Create(eng::Resolver& resolver) {
    return std::make_shared<DataSyncService>(
        resolver.Get<IAuthenticatedServerCommunicator>(), resolver.Get<RemoteGlobalConfig>(),
        resolver.Get<UserSaveFile>(), resolver.Get<SettingsSaveFile>(), resolver.Get<BattlePassSaveFile>(),
        resolver.Get<ChestsSaveFile>(), resolver.Get<MissionsSaveFile>(), resolver.Get<DailyRewardSaveFile>());
}

DataSyncService::~DataSyncService() {
    Dispose();
}

void DataSyncService::Dispose() {
    _userSaveChanged.Dispose();
    _settingsChanged.Dispose();
}

void DataSyncService::HoldUploads() {
    _held = true;
}

// Holds do not nest: one release ends them, however often HoldUploads was called. The flag is
// cleared first, or SyncData would only mark the write as missed again. The catch-up call still
// passes the server switch and the cool-down.
void DataSyncService::ReleaseUploads() {
    if (!_held) return;
    _held = false;
    if (std::exchange(_missedWhileHeld, false)) SyncData();
}

void DataSyncService::SyncData() {
    // Tested before the hold, so that writing pulled state during a hold is not noted as a missed
    // write.
    if (_applying) return;
    if (_held) {
        _missedWhileHeld = true;
        return;
    }
    const ServerCommunicatorConfig& config = _remoteGlobalConfig->Data().ServerCommunicatorConfig;
    if (!config.ServerIsEnabled) return;
    eng::DateTime now = eng::Clock::UtcNow();
    double minutes = (now - _lastSyncTime).TotalMinutes();
    // The cool-down must be exceeded, not just reached: with 5 minutes, a write at exactly 5.0 is
    // skipped and one at 5.1 uploads. A skipped write leaves no mark; its changes go up with a
    // later upload.
    if (!(minutes > config.RequestCooldownMinutes)) return;
    // Stamped when the upload starts, not when it succeeds, so a failed upload uses up the
    // cool-down as well.
    _lastSyncTime = now;
    eng::Forget(UploadAsync());
}

eng::Task<> DataSyncService::UploadAsync() {
    std::string path = _remoteGlobalConfig->Data().ServerCommunicatorConfig.DataSyncPath;
    UserSyncData payload = CreateUserSyncData();
    eng::CancellationToken none;
    auto request = _serverCommunicator->PostAsync<UserSyncData, UserSyncData>(path, std::move(payload), none);
    auto answer = co_await std::move(request);
    // UpdateUniqueName reads through both optionals without testing them, so they are checked
    // here.
    if (!answer || !answer->PlayerData || !answer->PlayerData->profile)
        throw std::runtime_error("The server answered the upload without a profile");
    UpdateUniqueName(*answer);
}

void DataSyncService::UpdateUniqueName(const UserSyncData& answer) {
    auto& uniqueName = _userSaveFile->Data().profile.uniqueName;
    // Only the default name is replaced; a unique name the player already has stays, whatever the
    // server sends.
    if (uniqueName.Value() != UserDataKeys::DefaultUniqueName) return;
    const auto& serverName = answer.PlayerData->profile->uniqueName;
    // A missing or empty name leaves the default in place, so the next upload's answer is looked
    // at again.
    if (serverName && !serverName->empty()) uniqueName.SetValue(*serverName);
}

// Consults neither the hold, nor the server switch, nor the cool-down, and leaves _lastSyncTime as
// it is, so a pull does not delay the next upload.
eng::Task<> DataSyncService::UpdateSavesAsync(eng::CancellationToken cancellationToken) {
    std::string path = _remoteGlobalConfig->Data().ServerCommunicatorConfig.DataSyncPath;
    UserSyncData payload = CreateUserSyncData();
    auto request =
        _serverCommunicator->PostAsync<UserSyncData, UserSyncData>(path, std::move(payload), cancellationToken);
    auto answer = co_await std::move(request);
    // Must come before the first Setup call: these dereference the optionals directly, and a
    // failure halfway would leave the saves partly replaced.
    CheckAnswer(answer);
    SetupSettings(*answer->Settings);
    SetupDailyRewardData(*answer->DailyReward);
    SetupUserData(*answer->PlayerData);
    SetupBattlePass(*answer->BattlePassData);
    SetupChestsAndMissions(*answer);
    // Written once wholly applied, so that the pulled state survives a restart. These writes are the
    // server's state going to disk, not the player's changes: they upload nothing.
    _applying = true;
    _settingsSaveFile->Save();
    _dailyRewardSaveFile->Save();
    _userSaveFile->Save();
    _battlePassSaveFile->Save();
    _chestsSaveFile->Save();
    _missionsSaveFile->Save();
    _applying = false;
}

// Reads the saves' data in memory, not the files, and fills all six sections on each call.
UserSyncData DataSyncService::CreateUserSyncData() const {
    UserSyncData data;
    data.PlayerData = CreatePlayerData();
    data.Settings = CreateSettings();
    data.DailyReward = CreateDailyRewardData();
    data.BattlePassData = CreateBattlePassData();
    data.ChestData = CreateChestsData();
    data.MissionsData = CreateMissionsData();
    return data;
}

server::PlayerData DataSyncService::CreatePlayerData() const {
    UserData& user = _userSaveFile->Data();
    server::PlayerData data;
    // uniqueName is not filled in: the payload does not carry it, and it is set locally only from
    // the server's answers.
    server::ProfileData profile;
    profile.level = user.profile.level.Value();
    profile.name = user.profile.name.Value();
    profile.avatarSkin = user.profile.avatarSkin.Value();
    profile.frameSkin = user.profile.frameSkin.Value();
    profile.strikerSkin = user.profile.strikerSkin.Value();
    profile.puckSkin = user.profile.puckSkin.Value();
    profile.powerSkin = user.profile.powerSkin.Value();
    data.profile = std::move(profile);
    data.firstLaunch = user.firstLaunch;
    data.xpAmount = user.xpAmount.Value();
    data.coinsAmount = user.coinsAmount.Value();
    data.gemsAmount = user.gemsAmount.Value();
    data.stats = user.Stats;
    data.inventoryPurchases = user.inventoryPurchases;
    data.equippedPurchases = user.equipedPurchases;
    data.itemStatuses = StatusesToWire(user.itemStatuses);
    data.powerStatuses = StatusesToWire(user.powerStatuses);
    data.availableAvatars = user.availableAvatars;
    // The deadlines go out as text; SetDeadline turns them back in SetupUserData.
    data.freeLuckyShotDate = DeadlineText(user.freeLuckyShotDate);
    data.luckyShotsPlayed = user.luckyShotsPlayed;
    data.premiumShotsAmount = user.premiumShotsAmount;
    data.freeCoinsDate = DeadlineText(user.freeCoinsDate);
    data.completeTutorial = user.completeTutorial;
    for (const auto& winning : user.GoldWeeklyWinnings)
        data.goldWeeklyWinnings.push_back({winning.Time, winning.Amount});
    return data;
}

server::SettingsSyncData DataSyncService::CreateSettings() const {
    const SettingsData& settings = _settingsSaveFile->Data();
    // Filled by position, so the order here must follow the declaration of SettingsSyncData.
    return {settings.sound.Value(), settings.music.Value(), settings.chatMessage.Value(),
            settings.tapToPlaceStriker.Value(), settings.showNotificationsWhilePlaying.Value()};
}

server::DailyRewardSyncData DataSyncService::CreateDailyRewardData() const {
    server::DailyRewardSyncData data;
    const auto& rewards = _dailyRewardSaveFile->Data().Rewards;
    for (size_t i = 0; i < rewards.size(); ++i) {
        const auto& day = rewards[i];
        // The day's position goes first, and the nested reward is flattened into coins and gems.
        data.Rewards.push_back(
            {static_cast<int>(i), day.DateTicks, day.Reward.Coins, day.Reward.Gems, day.Activated, day.Collected});
    }
    return data;
}

server::BattlePassSyncData DataSyncService::CreateBattlePassData() const {
    const BattlePassData& pass = _battlePassSaveFile->Data();
    server::BattlePassSyncData data;
    data.currentSeason = pass.CurrentSeason;
    data.ownsBattlePass = pass.ownsBattlePass.Value();
    data.seasonPoints = pass.SeasonPoints.Value();
    data.currentStage = pass.CurrentStage.Value();
    data.seasonEnd = DeadlineText(pass.SeasonEnd);
    for (size_t i = 0; i < pass.StageSaves.size(); ++i) {
        const StageSave& stage = pass.StageSaves[i];
        // The wire has exactly two free and two premium flags per stage, while the local lists may
        // be shorter. An entry that is not there reads as not collected: a list holding just true
        // is sent as true, false.
        auto flag = [](const std::vector<bool>& flags, size_t index) { return index < flags.size() && flags[index]; };
        data.battlePassRewards.push_back({static_cast<int>(i), flag(stage.FreeRewardsCollected, 0),
                                          flag(stage.FreeRewardsCollected, 1), flag(stage.PremiumRewardsCollected, 0),
                                          flag(stage.PremiumRewardsCollected, 1)});
    }
    return data;
}

server::ChestsSyncData DataSyncService::CreateChestsData() const {
    return server::ChestsToWire(_chestsSaveFile->Data());
}

server::MissionsSyncData DataSyncService::CreateMissionsData() const {
    return server::MissionsToWire(_missionsSaveFile->Data());
}

// A copy uploaded before the slots went up holds no chests and no missions: that is no state to take,
// since the game always has its chest slots and an empty mission list is one not built yet.
void DataSyncService::SetupChestsAndMissions(const UserSyncData& answer) {
    const auto& kinds = _remoteGlobalConfig->Data().ChestsConfig.ChestsData;
    // The two sections are judged separately: an answer with chests but an empty mission list has
    // its chests applied and leaves the local missions untouched.
    if (answer.ChestData && !answer.ChestData->Chests.empty())
        server::ApplyChests(*answer.ChestData, _chestsSaveFile->Data(), kinds);
    if (answer.MissionsData && !answer.MissionsData->Missions.empty())
        server::ApplyMissions(*answer.MissionsData, _missionsSaveFile->Data(), kinds);
}

void DataSyncService::SetupSettings(const server::SettingsSyncData& settings) {
    // Changes the live settings; the file is written later, by UpdateSavesAsync.
    SettingsData& local = _settingsSaveFile->Data();
    local.sound.SetValueAndForceNotify(settings.sound);
    local.music.SetValueAndForceNotify(settings.music);
    local.chatMessage.SetValueAndForceNotify(settings.chatMessage);
    local.tapToPlaceStriker.SetValueAndForceNotify(settings.tapToPlaceStriker);
    local.showNotificationsWhilePlaying.SetValueAndForceNotify(settings.showNotificationsWhilePlaying);
}

void DataSyncService::SetupDailyRewardData(const server::DailyRewardSyncData& dailyReward) {
    auto& rewards = _dailyRewardSaveFile->Data().Rewards;
    // The list is replaced, not merged, so an empty list from the server leaves no days. The sent
    // positions are ignored and the order received is kept.
    rewards.clear();
    for (const auto& day : dailyReward.Rewards) {
        DateDailyReward local;
        local.DateTicks = day.DateTicks;
        local.Reward.Coins = day.Coins;
        local.Reward.Gems = day.Gems;
        local.Activated = day.Activated;
        local.Collected = day.Collected;
        rewards.push_back(local);
    }
}

void DataSyncService::SetupUserData(const server::PlayerData& playerData) {
    UserData& user = _userSaveFile->Data();
    // Relies on CheckAnswer having found the profile; the same holds for stats below.
    const server::ProfileData& profile = *playerData.profile;
    user.profile.level.SetValueAndForceNotify(profile.level);
    user.profile.name.SetValueAndForceNotify(PlayerName::Cap(profile.name));
    // A missing unique name becomes an empty string. Unlike UpdateUniqueName, the pull replaces
    // the local name even if it is not the default.
    user.profile.uniqueName.SetValueAndForceNotify(PlayerName::Cap(profile.uniqueName.value_or(std::string())));
    user.profile.avatarSkin.SetValueAndForceNotify(profile.avatarSkin);
    user.profile.frameSkin.SetValueAndForceNotify(profile.frameSkin);
    user.profile.strikerSkin.SetValueAndForceNotify(profile.strikerSkin);
    user.profile.powerSkin.SetValueAndForceNotify(profile.powerSkin);
    user.profile.puckSkin.SetValueAndForceNotify(profile.puckSkin);
    user.xpAmount.SetValueAndForceNotify(playerData.xpAmount);
    user.coinsAmount.SetValueAndForceNotify(playerData.coinsAmount);
    user.gemsAmount.SetValueAndForceNotify(playerData.gemsAmount);
    // Set from the same value as profile.level, so that the two agree after a pull.
    user.levelCache = profile.level;
    user.Stats = *playerData.stats;
    user.inventoryPurchases = playerData.inventoryPurchases;
    user.equipedPurchases = playerData.equippedPurchases;
    user.availableAvatars = playerData.availableAvatars;
    user.GoldWeeklyWinnings.clear();
    // The ticks are kept and only marked as UTC, so the moment is not shifted by a time zone.
    for (const auto& winning : playerData.goldWeeklyWinnings)
        user.GoldWeeklyWinnings.push_back(
            {eng::DateTime(winning.Time.Ticks(), eng::DateTimeKind::Utc), winning.Amount});
    user.itemStatuses = StatusesFromWire(playerData.itemStatuses);
    user.powerStatuses = StatusesFromWire(playerData.powerStatuses);
    SetDeadline(user.freeLuckyShotDate, playerData.freeLuckyShotDate);
    SetDeadline(user.freeCoinsDate, playerData.freeCoinsDate);
    user.firstLaunch = playerData.firstLaunch;
    user.luckyShotsPlayed = playerData.luckyShotsPlayed;
    user.premiumShotsAmount = playerData.premiumShotsAmount;
    user.completeTutorial = playerData.completeTutorial;
}

void DataSyncService::SetupBattlePass(const server::BattlePassSyncData& battlePass) {
    BattlePassData& pass = _battlePassSaveFile->Data();
    pass.CurrentSeason = battlePass.currentSeason;
    pass.StageSaves.clear();
    for (const auto& stage : battlePass.battlePassRewards) {
        StageSave local;
        // Each record gets exactly two free and two premium flags, the reverse of what
        // CreateBattlePassData sends.
        local.FreeRewardsCollected = {stage.FirstFreeCollected, stage.SecondFreeCollected};
        local.PremiumRewardsCollected = {stage.FirstPremiumCollected, stage.SecondPremiumCollected};
        pass.StageSaves.push_back(std::move(local));
    }
    // The battle pass indexes stage records by the season's stages: a list of another length, or a
    // current stage past its end, is fitted to the season the configuration knows.
    int currentStage = std::max(battlePass.currentStage, 0);
    // With 30 stages configured, 28 records and a current stage of 35 become 30 records, the last
    // two blank, and stage 29. Blank records read as not collected when next sent. If no season
    // has the received title, the list keeps its length and the stage is only kept from being
    // negative.
    for (const Season& season : _remoteGlobalConfig->Data().BattlePassConfig.Seasons) {
        if (season.Title != battlePass.currentSeason) continue;
        pass.StageSaves.resize(season.Stages.size());
        // Without the test for an empty season the upper bound would be -1, and so would the
        // stage.
        currentStage = season.Stages.empty() ? 0 : std::min(currentStage, static_cast<int>(season.Stages.size()) - 1);
        break;
    }
    // These setters notify, so they come after the stage list has been fitted: a listener then
    // finds a current stage that matches the records.
    pass.ownsBattlePass.SetValueAndForceNotify(battlePass.ownsBattlePass);
    // Negative points are taken as 0.
    pass.SeasonPoints.SetValueAndForceNotify(std::max(battlePass.seasonPoints, 0));
    pass.CurrentStage.SetValueAndForceNotify(currentStage);
    SetDeadline(pass.SeasonEnd, battlePass.seasonEnd);
}

}  // namespace carrom
