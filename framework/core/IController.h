#pragma once
#include "engine/di/IDisposable.h"
#include "engine/tasks/CancellationToken.h"

namespace carrom {

// A plain object resolved from the container that ends with Dispose.
class IController : public eng::IDisposable {
public:
    virtual bool IsDisposed() const = 0;
    // Cancelled by Dispose.
    virtual eng::CancellationToken DisposeToken() const = 0;
};

}  // namespace carrom
