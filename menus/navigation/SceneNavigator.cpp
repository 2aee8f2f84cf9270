#include "menus/navigation/SceneNavigator.h"

#include <stdexcept>

#include "engine/di/Resolver.h"

namespace carrom {

void SceneNavigator::Construct(eng::Resolver& resolver) {
    _loadSceneController = resolver.Get<ILoadSceneController>();
}

eng::Task<> SceneNavigator::Load(const std::string& scene) {
    if (!_loadSceneController) throw std::logic_error("the scene navigator has no scene loader");
    return _loadSceneController->LoadAsync(scene, eng::LoadSceneMode::Single);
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

}  // namespace carrom
