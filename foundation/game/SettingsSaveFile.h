#pragma once
#include <string>
#include <utility>

#include "foundation/game/SettingsData.h"
#include "foundation/save/local/UserFile.h"
#include "framework/sound/ISoundSettings.h"

namespace carrom {

// The player's settings, "SettingsData". The two sound switches are what the mixer follows.
class SettingsSaveFile final : public UserFile<SettingsData>, public ISoundSettings {
public:
    explicit SettingsSaveFile(SettingsData data = {}, std::string fileName = {})
        : UserFile<SettingsData>(std::move(data), std::move(fileName)) {}

    const eng::ReactiveProperty<bool>& Sound() const override { return Data().sound; }
    const eng::ReactiveProperty<bool>& Music() const override { return Data().music; }
};

}  // namespace carrom
