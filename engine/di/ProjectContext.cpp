/*
 * Starts the project's container and ties it to scene activation. The constructor builds an
 * inactive root object in the persistent scene and registers a hook that calls StartScene; this
 * calls Run, which takes effect once, then hands the scene to its own context or injects it from
 * the project's container. Disposal is reached from the host component or the destructor,
 * whichever comes first.
 */
#include "engine/di/ProjectContext.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/di/SceneContext.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

// Ends the project's container with the persistent scene, before the engine's services go.
class ProjectContextHost final : public Component {
public:
    explicit ProjectContextHost(Container& container) : _container(container) {}

protected:
    void OnDestroyed() override { _container.Dispose(); }

private:
    Container& _container;
};

SceneContext* FindSceneContext(Scene& scene) {
    SceneContext* found = nullptr;
    for (const auto& root : scene.RootObjects()) {
        SceneContext* context = root->GetComponentInChildren<SceneContext>(true);
        if (!context) continue;
        if (!found)
            found = context;
        else
            EngineLog::Warning("scene '" + scene.Name() + "' has more than one scene context; the first one serves");
    }
    return found;
}

}  // namespace

ProjectContext::ProjectContext(Engine& engine) : _engine(engine), _container(std::make_unique<Container>()) {
    SceneObject& root = SceneObject::Create("ProjectContext", engine.Scenes().PersistentScene());
    root.SetActive(false);
    root.AddComponent<ProjectContextHost>(*_container);
    _root = Ref<SceneObject>(&root);
    _container->SetObjectParent(&root);

    // The hook captures this and may outlive it, so it checks the weak pointer before touching the
    // context.
    std::weak_ptr<bool> alive = _alive;
    engine.Scenes().AddActivationHook([this, alive](Scene& scene) {
        if (!alive.expired()) StartScene(scene);
    });
}

ProjectContext::~ProjectContext() {
    // Dropped first, so an activation during disposal no longer starts a scene.
    _alive.reset();
    _container->Dispose();
}

SceneObject& ProjectContext::Root() const {
    SceneObject* root = _root.Get();
    if (!root) throw std::logic_error("the project context's root object was destroyed");
    return *root;
}

void ProjectContext::CheckNotRun() const {
    if (_ran) throw std::logic_error("the project context has already installed its bindings");
}

void ProjectContext::AddInstaller(std::shared_ptr<Installer> installer) {
    CheckNotRun();
    _installers.Add(std::move(installer));
}

void ProjectContext::Run() {
    if (_ran) return;
    // Marked first: a failed start-up is reported once, not repeated at every scene activation.
    _ran = true;
    // Injection needs the bindings the installers add, and the root stays inactive until Finish is
    // through, so creation hooks find initialised services.
    _installers.InstallAll(*_container);
    _container->InjectGameObject(Root());
    _container->Finish();
    Root().SetActive(true);
}

void ProjectContext::StartScene(Scene& scene) {
    Run();
    if (SceneContext* context = FindSceneContext(scene)) {
        context->StartUp(scene);
        return;
    }
    // By index, since a Construct may add root objects while the loop runs.
    for (size_t i = 0; i < scene.RootObjects().size(); ++i) _container->InjectGameObject(*scene.RootObjects()[i]);
}

}  // namespace eng
