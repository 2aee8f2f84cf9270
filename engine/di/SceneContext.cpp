/*
 * Gives a scene a container whose lookups fall back to the project's, and starts it once when
 * ProjectContext handles the scene's activation.
 */
#include "engine/di/SceneContext.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ProjectContext.h"

namespace eng {

SceneContext::SceneContext()
    : _container(std::make_unique<Container>(&Engine::Current().Service<ProjectContext>().GetContainer())) {}

SceneContext::~SceneContext() {
    // Normally done by OnDestroyed; a context whose object never came alive ends here.
    _container->Dispose();
}

void SceneContext::OnDestroyed() {
    _container->Dispose();
}

void SceneContext::CheckNotStarted() const {
    if (_started) throw std::logic_error("the scene context has already started");
}

void SceneContext::AddInstaller(std::shared_ptr<Installer> installer) {
    CheckNotStarted();
    _installers.Add(std::move(installer));
}

void SceneContext::StartUp(Scene& scene) {
    if (_started) return;
    // Set first, so an installer that tries to add another one while installing gets the
    // logic_error.
    _started = true;
    // Comes before the installers, since one of them may already resolve a component that needs a
    // new object in this scene.
    _container->SetObjectScene(&scene);
    _installers.InstallAll(*_container);
    for (size_t i = 0; i < scene.RootObjects().size(); ++i) _container->InjectGameObject(*scene.RootObjects()[i]);
    _container->Finish();
}

}  // namespace eng
