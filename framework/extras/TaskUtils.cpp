#include "framework/extras/TaskUtils.h"

#include "engine/tasks/CompletionSource.h"

namespace carrom {

eng::Task<> TaskUtils::FromCancellationToken(eng::CancellationToken cancellationToken) {
    eng::CompletionSource<> source;
    // Lives until the token fires: the source never ends any other way.
    auto registration = cancellationToken.Register([source]() mutable { source.TrySetCanceled(); });
    co_await source.Task();
}

}  // namespace carrom
