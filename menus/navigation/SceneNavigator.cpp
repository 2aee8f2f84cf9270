#include "menus/navigation/SceneNavigator.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/di/Resolver.h"
#include "engine/log/Log.h"

namespace carrom {

void SceneNavigator::Construct(eng::Resolver& resolver) {
    _loadSceneController = resolver.Get<ILoadSceneController>();
}

eng::Task<> SceneNavigator::Load(const std::string& scene) {
    if (!_loadSceneController) throw std::logic_error("the scene navigator has no scene loader");
    // A build that lacks one of the scenes (the game opens on a match until the main menu is built)
    // stays where it is instead of failing the loader.
    if (!eng::Engine::Current().Scenes().IsRegistered(scene)) {
        eng::EngineLog::Warning("The scene \"" + scene + "\" is not in this build; the game stays in its scene");
        return NoLoad();
    }
    return _loadSceneController->LoadAsync(scene, eng::LoadSceneMode::Single);
}

eng::Task<> SceneNavigator::NoLoad() {
    co_return;
}

void SceneNavigator::ToMainMenu() {
    eng::Forget(ToMainMenuAsync());
}
void SceneNavigator::ToGame() {
    eng::Forget(ToGameAsync());
}
void SceneNavigator::ToLuckyShot() {
    eng::Forget(ToLuckyShotAsync());
}
void SceneNavigator::ToPreGame() {
    eng::Forget(ToPreGameAsync());
}
void SceneNavigator::ToWin() {
    eng::Forget(ToWinAsync());
}

void SceneNavigator::ToTutorial() {
    eng::Forget(ToTutorialAsync());
}

}  // namespace carrom
