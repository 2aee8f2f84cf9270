/*
 * Starts the project the way a test needs it and then answers questions about the running game.
 * The constructor works in a fixed order: asset root, project install, context run, scene
 * registration, menu load. Tests then act through `driver` and read results from the active scene,
 * the save data or the recorded analytics.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/di/ProjectContext.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/root/GameProject.h"
#include "menus/road/RoadScenes.h"
#include "tests/foundation/game/AnalyticsRecorder.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {

// The whole game on a fresh data folder: the project as the application starts it, every scene of a
// round, and the main menu shown.
struct Game {
    template <class T>
    std::shared_ptr<T> Service() {
        return engine.Service<eng::ProjectContext>().GetContainer().Get<T>();
    }

    explicit Game(const fs::path& data, eng::Backend backend = eng::Backend::Headless)
        : engine(MenuScreen::Options(data, backend)), driver(engine) {
        // The built assets: the shipped ones with the synthesised sounds.
        engine.Service<eng::AssetCatalog>().SetRoot(eng::AssetCatalog::DefaultRoot());
        ProjectInstaller& project = GameProject::Install(engine, eng::AssetCatalog::DefaultRoot() / "config");
        engine.Service<eng::ProjectContext>().Run();
        save = project.Configured().userSaveFile;
        recorder = AnalyticsRecorder::Attach();
        RegisterRoadScenes(engine);
        engine.Scenes().LoadSceneImmediate(MainMenuScene::Name);
        driver.Frames(3);
    }

    std::string Scene() { return engine.Scenes().ActiveScene().Name(); }
    bool Shown(const std::string& path) {
        // False covers both a path that finds nothing and an object that is inactive itself or
        // under an inactive parent.
        auto* object = driver.Find(path);
        return object && object->ActiveInHierarchy();
    }
    template <class T>
    T* InScene() {
        // Searches the roots in order and returns the first match, or null when no root holds a T.
        for (const auto& object : engine.Scenes().ActiveScene().RootObjects())
            if (auto* found = object->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }
    std::vector<int> TutorialIds() const { return recorder->IntValues("tutorial_step_complete", "id"); }
    static bool SavedComplete() {
        // Loads into a separate UserSaveFile, so the answer does not come from the object held in
        // `save`.
        UserSaveFile reread;
        reread.Load();
        return reread.Data().completeTutorial;
    }

    // Must stay above `driver`, which is constructed from it; members are built in this order and
    // destroyed in reverse.
    eng::Engine engine;
    UiDriver driver;
    std::shared_ptr<UserSaveFile> save;
    std::shared_ptr<AnalyticsRecorder> recorder;
};

}  // namespace carrom::testing
