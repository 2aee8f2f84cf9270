#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "framework/core/IActor.h"
#include "framework/extras/DisposableContainer.h"

namespace carrom {

// The base of the framework's scene components. What is handed to AddDisposable is released when the
// object is destroyed, by Destroy() or with its scene.
class MonoActor : public eng::Component, public virtual IActor {
public:
    eng::Transform& Transform() override;
    bool IsActive() const override;
    void SetActive(bool value) override;
    // Destroys the whole scene object, not only this component.
    void Destroy() override;
    void AddDisposable(std::shared_ptr<eng::IDisposable> disposable) override;
    void RemoveDisposable(const std::shared_ptr<eng::IDisposable>& disposable) override;

    // With `worldPositionStays` the object keeps its place in the world, otherwise its local values.
    void SetParent(eng::Transform* parent, bool worldPositionStays) override;

protected:
    // Subclasses that override this call it.
    void OnDestroyed() override;

private:
    DisposableContainer _disposableContainer;
};

}  // namespace carrom
