#pragma once
#include <memory>

#include "engine/di/IDisposable.h"

namespace carrom {

// An object that releases what it was given when it is destroyed or disposed (actors, controllers,
// scene roots). Implementations forward to their own DisposableContainer.
class IDisposableOwner {
public:
    virtual ~IDisposableOwner() = default;
    virtual void AddDisposable(std::shared_ptr<eng::IDisposable> disposable) = 0;
    virtual void RemoveDisposable(const std::shared_ptr<eng::IDisposable>& disposable) = 0;
};

}  // namespace carrom
