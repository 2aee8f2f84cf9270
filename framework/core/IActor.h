#pragma once
#include "engine/core/Transform.h"
#include "framework/extras/IDisposableOwner.h"

namespace carrom {

// Something that lives in a scene: its transform, its active state, its place in the hierarchy, and the
// disposables that die with it.
class IActor : public virtual IDisposableOwner {
public:
    virtual eng::Transform& Transform() = 0;
    // Active in the hierarchy: its own flag and all its parents'.
    virtual bool IsActive() const = 0;
    // Sets the object's own flag only.
    virtual void SetActive(bool value) = 0;
    virtual void SetParent(eng::Transform* parent, bool worldPositionStays) = 0;
    // Destroys the scene object, if it still exists.
    virtual void Destroy() = 0;
};

}  // namespace carrom
