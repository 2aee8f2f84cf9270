/*
 * Adds one awaitable result to a controller; the caller passes its own token, apart from the
 * controller's DisposeToken.
 */
#pragma once
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/core/IController.h"

namespace carrom {

template <class TResult>
class IControllerWithResult : public virtual IController {
public:
    virtual eng::Task<TResult> GetResultAsync(eng::CancellationToken token) = 0;
};

}  // namespace carrom
