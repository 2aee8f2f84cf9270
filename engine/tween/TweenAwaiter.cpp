#include "engine/tween/TweenAwaiter.h"

namespace eng {

Task<> AwaitTweenAsync(std::shared_ptr<TweenNode> node, CancellationToken token) {
    if (token.IsCancellationRequested()) {
        if (node && !node->IsNested()) node->Kill(false);
        throw OperationCanceledException(token);
    }
    if (!node || !node->IsActive()) co_return;
    bool canceled = false;
    TweenAwaiter awaiter(node);
    // The kill resumes this coroutine, which may end and free this frame before the callback returns:
    // the callback touches nothing after it.
    auto registration = token.Register([&canceled, &awaiter, node] {
        canceled = true;
        if (node->IsNested())
            awaiter.ResumeNow();
        else
            node->Kill(false);
    });
    co_await awaiter;
    if (canceled) throw OperationCanceledException(token);
}

}  // namespace eng
