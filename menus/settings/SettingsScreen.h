#pragma once
#include <filesystem>

#include "engine/core/SceneObject.h"
#include "match/ui/ISettingsOverlay.h"
#include "menus/settings/SettingsViewController.h"

namespace eng {
class Scene;
}

namespace carrom {

// Where the settings panel stands: its height as a share of the full one (the rows closer together,
// each as high as ever) and how far above the middle, in reference pixels.
struct SettingsFit {
    float squeeze = 1;
    float lift = 0;
};

// Builds the settings screen under a canvas object: a screen of its own canvas, switched off until it
// is shown. The packed policy texts are read from the texts folder beside the art.
class SettingsScreen {
public:
    static SettingsViewController& Build(eng::SceneObject& parent, const std::filesystem::path& assetsFolder,
                                         SettingsFit fit = {});
    // The screen on a canvas of its own over the scene's others, with its own popups above it (the
    // scene's may be drawn under it).
    static SettingsViewController& BuildOverlay(eng::Scene& scene, const std::filesystem::path& assetsFolder,
                                                SettingsFit fit = {});
};

// The settings as the match opens them from its options menu: the overlay, with the catalogue's texts.
class MatchSettingsOverlay final : public ISettingsOverlay {
public:
    std::function<void()> BuildInto(eng::Scene& scene) override;
};

}  // namespace carrom
