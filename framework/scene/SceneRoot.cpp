/*
 * Ties a scene's asynchronous work and its disposables to the life of one component: OnStart
 * launches StartAsync, and Shutdown or OnDestroyed cancels the token that work runs under.
 */
#include "framework/scene/SceneRoot.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace carrom {

void SceneRoot::AddDisposable(std::shared_ptr<eng::IDisposable> disposable) {
    _disposableContainer.Add(std::move(disposable));
}

void SceneRoot::RemoveDisposable(const std::shared_ptr<eng::IDisposable>& disposable) {
    _disposableContainer.Remove(disposable);
}

void SceneRoot::Shutdown() {
    _destroyTokenSource.Cancel();
}

std::string SceneRoot::ScenePath() const {
    if (!_scene.empty()) return _scene;
    eng::Scene* scene = GetObject().GetScene();
    return scene ? scene->Name() : std::string();
}

void SceneRoot::OnStart() {
    eng::EngineLog::Message("[" + ScenePath() + "] scene activated.");
    eng::Forget(StartAsync());
}

void SceneRoot::OnDestroyed() {
    eng::EngineLog::Message("[" + ScenePath() + "] scene deactivated.");
    // Comes before the release below, so that tasks are told to stop before the objects they may
    // use are disposed.
    _destroyTokenSource.Cancel();
    _disposableContainer.Dispose();
}

}  // namespace carrom
