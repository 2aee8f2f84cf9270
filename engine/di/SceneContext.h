#pragma once
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/di/InstallerList.h"

namespace eng {

class Scene;

// The context of one scene; its container's parent is the project's. Put it on an object of the scene
// in the scene's builder and list the installers there.
//
// When the scene is activated its objects are still inactive, and the context starts in this order:
// the installers in listed order (each injected before its InstallBindings), injection of every
// component of the scene depth first, eager instances, initialise hooks; then the engine activates the
// objects (creation hooks, then enable hooks) and start hooks run before the first update.
// Objects instantiated later are injected by whoever makes them (InjectGameObject), after their
// creation hooks when they were made active.
//
// The container is disposed when this component is destroyed with the scene's objects.
class SceneContext final : public Component {
public:
    SceneContext();
    ~SceneContext() override;

    Container& GetContainer() { return *_container; }
    bool IsStarted() const { return _started; }

    void AddInstaller(std::shared_ptr<Installer> installer);
    template <class T, class... Args>
    requires(!std::is_base_of_v<Component, T>) T& AddInstaller(Args&&... args) {
        auto installer = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *installer;
        AddInstaller(std::shared_ptr<Installer>(std::move(installer)));
        return ref;
    }
    // An installer that is itself a component of the scene.
    template <class T>
    requires(std::is_base_of_v<Component, T>&& std::is_base_of_v<Installer, T>) void AddInstallerComponent(
        T& installer) {
        CheckNotStarted();
        _installers.Add(installer, installer);
    }

protected:
    void OnDestroyed() override;

private:
    friend class ProjectContext;

    void CheckNotStarted() const;
    void StartUp(Scene& scene);

    std::unique_ptr<Container> _container;
    InstallerList _installers;
    bool _started = false;
};

}  // namespace eng
