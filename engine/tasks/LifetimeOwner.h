#pragma once
#include <memory>

#include "engine/core/Ref.h"

namespace eng {

// The scene object or component whose life bounds a wait or a watch. Made from a handle, a pointer or
// a reference; an empty handle (or none at all) means no owner: the wait or watch lives for ever.
class LifetimeOwner {
public:
    LifetimeOwner() = default;
    template <class T>
    LifetimeOwner(const Ref<T>& owner) : _liveness(owner.GetLiveness()) {}  // NOLINT: implicit on purpose
    LifetimeOwner(const EngineObject* owner)                                // NOLINT
        : _liveness(owner ? owner->GetLiveness() : nullptr) {}
    LifetimeOwner(const EngineObject& owner) : _liveness(owner.GetLiveness()) {}  // NOLINT

    bool HasOwner() const { return _liveness != nullptr; }
    // False once an owner was given and has been destroyed.
    bool IsAlive() const { return !_liveness || _liveness->alive; }

private:
    std::shared_ptr<Liveness> _liveness;
};

}  // namespace eng
