#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/di/IInjectable.h"
#include "engine/tasks/Task.h"
#include "framework/scene/ILoadSceneController.h"
#include "match/flow/ISceneNavigator.h"

namespace carrom {

// The one place that knows the game's scenes: each move loads its scene through the scene loader in
// single mode, so the scene left behind is unloaded with everything it owns. A component of the
// project's own objects, so a load started from a scene that it unloads still completes. No guard: a
// call while a load runs starts a second load.
//
// The Async forms give the loader's task (done when the new scene is about to become active); the
// plain forms start the load and leave it, as every caller does. A scene missing from the build is not
// loaded: the navigator says so in the log and the game stays where it is.
class SceneNavigator final : public eng::Component, public ISceneNavigator, public eng::IInjectable {
public:
    // The main-menu scene must be called "Main": the back key offers to quit only there.
    static constexpr const char* MainMenuSceneName = "Main";

    struct Scenes {
        std::string mainMenu = MainMenuSceneName;
        std::string game = "Game";
        std::string luckyShot = "LuckyShot";
        std::string preGame = "PreGame";
        std::string win = "Win";
        std::string tutorial = "Tutorial";
    };

    void Construct(eng::Resolver& resolver) override;
    void SetLoadSceneController(std::shared_ptr<ILoadSceneController> controller) {
        _loadSceneController = std::move(controller);
    }
    void SetScenes(Scenes scenes) { _scenes = std::move(scenes); }
    const Scenes& GetScenes() const { return _scenes; }

    eng::Task<> ToMainMenuAsync() { return Load(_scenes.mainMenu); }
    eng::Task<> ToGameAsync() { return Load(_scenes.game); }
    eng::Task<> ToLuckyShotAsync() { return Load(_scenes.luckyShot); }
    eng::Task<> ToPreGameAsync() { return Load(_scenes.preGame); }
    eng::Task<> ToWinAsync() { return Load(_scenes.win); }
    eng::Task<> ToTutorialAsync() { return Load(_scenes.tutorial); }

    void ToMainMenu() override;
    void ToGame();
    void ToLuckyShot();
    void ToPreGame();
    void ToWin() override;
    void ToTutorial();

private:
    eng::Task<> Load(const std::string& scene);
    static eng::Task<> NoLoad();

    Scenes _scenes;
    std::shared_ptr<ILoadSceneController> _loadSceneController;
};

}  // namespace carrom
