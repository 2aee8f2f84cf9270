#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "foundation/game/ConfigAsset.h"
#include "foundation/root/ProjectInstaller.h"
#include "framework/sound/ISoundSettings.h"

namespace eng {
class Engine;
class ProjectContext;
}  // namespace eng

namespace carrom {

class SoundController;

// The project as the game ships it: the save files and configuration assets it is configured with; on
// the project's own objects the mixer and the sound controller, the application settings and the
// play-time tracker; and the installers of the project context (the framework's core bindings and
// asset loader, then the game's project installer).
class GameProject {
public:
    // The mixer groups; a sound goes out on the group its model names.
    static constexpr std::string_view MasterGroup = "Master";
    static constexpr std::string_view MainGroup = "Main";
    static constexpr std::string_view MusicGroup = "Music";
    static constexpr std::string_view EffectsGroup = "Effects";
    static constexpr std::string_view UiGroup = "Ui";

    // Adds the installers to the engine's project context; the context runs them when it is run (at the
    // latest when the first scene is activated). Returns the project installer, whose references are
    // the run's save files and assets.
    static ProjectInstaller& Install(eng::Engine& engine,
                                     const std::filesystem::path& configFolder = ConfigAsset::Folder());

    // The save files (listed for loading in this order) and the configuration assets, over the
    // configuration documents in `configFolder`.
    static ProjectInstaller::References CreateReferences(const std::filesystem::path& configFolder);

    // Master > Main > {Music, Effects}, Master > Ui, with the three volumes exposed; a controller with a
    // pool channel for effects, a music channel and a one-shot channel for the interface, following the
    // player's sound switches, on an object under the project context's root.
    static SoundController& CreateSound(eng::Engine& engine, eng::ProjectContext& context,
                                        std::shared_ptr<const ISoundSettings> settings);
};

}  // namespace carrom
