/*
 * Ties a button's click to a scene load: Construct supplies the loader, OnCreated subscribes
 * LoadScene to the click, and OnDestroyed removes that subscription.
 */
#include "framework/scene/SceneButton.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "engine/log/Log.h"

namespace carrom {

void SceneButton::Construct(eng::Resolver& resolver) {
    _loadSceneController = resolver.Get<ILoadSceneController>();
}

void SceneButton::OnCreated() {
    auto& button = GetObject().GetOrAddComponent<eng::Button>();
    _button = &button;
    _clickListener = button.OnClick().AddListener([this] { LoadScene(); });
}

void SceneButton::OnDestroyed() {
    // The button may have been destroyed before this component; then there is no listener left to
    // remove.
    if (eng::Button* button = _button.Get()) button->OnClick().RemoveListener(_clickListener);
    _clickListener = 0;
}

void SceneButton::LoadScene() {
    if (!_loadSceneController) {
        eng::EngineLog::Error("[" + _scene + "] scene button pressed before it was injected");
        return;
    }
    eng::Forget(_loadSceneController->LoadAsync(_scene, eng::LoadSceneMode::Single));
}

}  // namespace carrom
