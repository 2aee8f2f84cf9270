#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/extras/DisposableContainer.h"
#include "framework/extras/IDisposableOwner.h"

namespace carrom {

// The root of one scene's work. Before its first frame it logs the scene's activation and starts
// StartAsync without awaiting it (a failure there is logged). When it is destroyed, with its scene as a
// rule, it logs the deactivation, cancels DestroyTokenSource and releases what it was given; the scene's
// tasks take that token, or tokens linked to it, so they end with the scene.
class SceneRoot : public eng::Component, public IDisposableOwner {
public:
    ~SceneRoot() override = default;

    void AddDisposable(std::shared_ptr<eng::IDisposable> disposable) override;
    void RemoveDisposable(const std::shared_ptr<eng::IDisposable>& disposable) override;

    // Ends the scene's work before the scene ends; what it owns is released only at destruction.
    void Shutdown();

    // The scene as the builder names it; the name of the root's own scene when none was set.
    void SetScene(std::string scenePath) { _scene = std::move(scenePath); }
    std::string ScenePath() const;

protected:
    SceneRoot() = default;

    // The scene's work, written by each scene's own root.
    virtual eng::Task<> StartAsync() = 0;

    // Subclasses that override these call them.
    void OnStart() override;
    void OnDestroyed() override;

    const eng::CancellationTokenSource& DestroyTokenSource() const { return _destroyTokenSource; }

private:
    std::string _scene;
    eng::CancellationTokenSource _destroyTokenSource;
    DisposableContainer _disposableContainer;
};

}  // namespace carrom
