#pragma once
// The game's match scene as the application opens it, in an engine of its own over a data folder of the
// run's own: the project installed from the shipped configuration, a session of the chosen mode, the
// scene loaded, on a hand-driven clock.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/root/GameProject.h"
#include "framework/core/GameplayEventBus.h"
#include "match/flow/GameSessionData.h"
#include "match/flow/SessionDataController.h"
#include "match/scene/CarromSceneRoot.h"
#include "match/scene/MatchScene.h"

namespace match_bench {

namespace fs = std::filesystem;

struct DataFolder {
    explicit DataFolder(const std::string& name)
        : path(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~DataFolder() { fs::remove_all(path); }
    fs::path path;
};

inline eng::EngineOptions Options(const fs::path& dataDir, eng::Backend backend, uint64_t seed) {
    eng::EngineOptions options;
    options.backend = backend;
    options.dataDir = dataDir;
    options.seed = seed;
    options.hasSeed = true;
    return options;
}

struct MatchRig {
    MatchRig(carrom::GameMode mode, eng::Backend backend, uint64_t seed = 11)
        : folder("carrom_match_bench"), engine(Options(folder.path, backend, seed)) {
        engine.Service<eng::Clock>().SetSource(clock);
        auto& context = engine.Service<eng::ProjectContext>();
        project = &carrom::GameProject::Install(engine, fs::path(CARROM_SOURCE_DIR) / "assets" / "config");
        // The project makes and binds the session the menus would fill; the rig fills it instead.
        sessions = project->Configured().sessionDataController;
        context.Run();
        bus = context.GetContainer().Get<carrom::GameplayEventBus>();
        session = sessions->GetData(true, false);
        session->GameMode = mode;
        carrom::MatchScene::Register(engine);
        engine.Scenes().LoadSceneImmediate(carrom::MatchScene::Name);
        for (const auto& object : engine.Scenes().ActiveScene().RootObjects())
            if (auto* found = object->GetComponent<carrom::CarromSceneRoot>()) root = found;
    }

    DataFolder folder;
    std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>();
    eng::Engine engine;
    eng::FramePump pump{engine};
    carrom::ProjectInstaller* project = nullptr;
    carrom::SessionDataController* sessions = nullptr;
    std::shared_ptr<carrom::GameplayEventBus> bus;
    std::shared_ptr<carrom::GameSessionData> session;
    carrom::CarromSceneRoot* root = nullptr;
};

}  // namespace match_bench
