#pragma once
#include <filesystem>

#include "engine/core/SceneObject.h"
#include "menus/settings/SettingsViewController.h"

namespace carrom {

// Builds the settings screen under a canvas object: a screen of its own canvas, switched off until it
// is shown. The packed policy texts are read from the texts folder beside the art.
class SettingsScreen {
public:
    static SettingsViewController& Build(eng::SceneObject& parent, const std::filesystem::path& assetsFolder);
};

}  // namespace carrom
