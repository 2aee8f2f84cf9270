#pragma once
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/di/InstallerList.h"

namespace eng {

class Component;
class Engine;
class Scene;
class SceneObject;

// The context of the whole run: the root container and the objects that outlive every scene. One per
// engine: `engine.Service<eng::ProjectContext>()`.
//
// Start-up, in Run(), the same order as a scene's: the installers in the order they were added (each
// injected first), injection of every component under Root(), eager instances, initialise hooks, then
// Root() becomes active (creation hooks, then enable hooks). Run() happens at the latest when the first
// scene is activated, before that scene's own work; the app calls it earlier to have the services at hand.
//
// Every scene activation then starts the scene's SceneContext (see there). A scene without one is
// injected from this container, with no installers of its own.
//
// The container is disposed when Root() is destroyed, that is when the engine unloads the persistent
// scene, while the engine's other services still stand.
class ProjectContext {
public:
    explicit ProjectContext(Engine& engine);
    ~ProjectContext();
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    Container& GetContainer() { return *_container; }
    // The persistent object that holds the project's components; inactive until Run().
    SceneObject& Root() const;

    void AddInstaller(std::shared_ptr<Installer> installer);
    template <class T, class... Args>
    requires(!std::is_base_of_v<Component, T>) T& AddInstaller(Args&&... args) {
        auto installer = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *installer;
        AddInstaller(std::shared_ptr<Installer>(std::move(installer)));
        return ref;
    }
    // An installer that is a component (of an object under Root(), usually).
    template <class T>
    requires(std::is_base_of_v<Component, T>&& std::is_base_of_v<Installer, T>) void AddInstallerComponent(
        T& installer) {
        CheckNotRun();
        _installers.Add(installer, installer);
    }

    void Run();
    bool HasRun() const { return _ran; }

private:
    void CheckNotRun() const;
    void StartScene(Scene& scene);

    Engine& _engine;
    std::unique_ptr<Container> _container;
    InstallerList _installers;
    Ref<SceneObject> _root;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _ran = false;
};

}  // namespace eng
