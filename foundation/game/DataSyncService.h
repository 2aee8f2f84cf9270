#pragma once
#include <memory>

#include "engine/di/IDisposable.h"
#include "engine/di/Resolver.h"
#include "engine/reactive/Subscription.h"
#include "foundation/game/SettingsSaveFile.h"
#include "foundation/game/UserSaveFile.h"

namespace carrom {

// Sends the whole player state to the game server whenever the player save or the settings are
// written. The server client is not in the game yet, so the requests are only counted so far.
class DataSyncService final : public eng::IDisposable {
public:
    DataSyncService(std::shared_ptr<UserSaveFile> userSaveFile, std::shared_ptr<SettingsSaveFile> settingsSaveFile);
    static std::shared_ptr<DataSyncService> Create(eng::Resolver& resolver);
    ~DataSyncService() override;

    int UploadRequests() const { return _uploadRequests; }
    void Dispose() override;

private:
    void RequestUpload() { ++_uploadRequests; }

    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<SettingsSaveFile> _settingsSaveFile;
    eng::Subscription _userSaveChanged;
    eng::Subscription _settingsChanged;
    int _uploadRequests = 0;
};

}  // namespace carrom
