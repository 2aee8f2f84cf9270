/*
 * Turns each change notice from the player save or the settings into one upload request, from
 * construction until Dispose.
 */
#include "foundation/game/DataSyncService.h"

#include <utility>

namespace carrom {

DataSyncService::DataSyncService(std::shared_ptr<UserSaveFile> userSaveFile,
                                 std::shared_ptr<SettingsSaveFile> settingsSaveFile)
    : _userSaveFile(std::move(userSaveFile)), _settingsSaveFile(std::move(settingsSaveFile)) {
    // The callbacks hold a bare `this`, so both subscriptions must end before the object does; the
    // destructor sees to that by calling Dispose.
    _userSaveChanged = _userSaveFile->OnDataChanged.Subscribe([this] { RequestUpload(); });
    _settingsChanged = _settingsSaveFile->OnDataChanged.Subscribe([this] { RequestUpload(); });
}

std::shared_ptr<DataSyncService> DataSyncService::Create(eng::Resolver& resolver) {
    return std::make_shared<DataSyncService>(resolver.Get<UserSaveFile>(), resolver.Get<SettingsSaveFile>());
}

DataSyncService::~DataSyncService() {
    Dispose();
}

void DataSyncService::Dispose() {
    _userSaveChanged.Dispose();
    _settingsChanged.Dispose();
}

}  // namespace carrom
