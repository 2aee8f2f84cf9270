/*
 * Sources and tokens share one state, made of a cancelled flag and a list of callback nodes behind
 * a mutex. Registering adds a node; cancelling sets the flag and takes the whole list under the
 * lock, then runs the callbacks with the lock released, so they may use the same token.
 * Registrations hold weak pointers and keep neither the state nor the callback alive. A node's
 * consumed flag settles races between running and disposing, and a separate owner object detects
 * when the last source is gone.
 */
#include "engine/tasks/CancellationToken.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/log/Log.h"

namespace eng {
namespace detail {

struct CancellationNode {
    explicit CancellationNode(std::function<void()> fn) : callback(std::move(fn)) {}
    std::function<void()> callback;
    std::atomic<bool> consumed{false};  // ran, or was disposed: whoever flips it first wins
};

struct CancellationState {
    std::mutex mutex;
    std::atomic<bool> cancelled{false};
    std::vector<std::shared_ptr<CancellationNode>> nodes;
    // A linked source's registrations on its parents, released with it.
    std::vector<CancellationTokenRegistration> links;

    bool orphaned = false;  // every source is gone: the token can never fire

    // No source is left to cancel this: the callbacks can never run, so they and what they hold go now
    // (a wait tied only to this token is then dropped instead of kept for ever).
    void Orphan() {
        // Both lists are declared outside the locked block so that they die after the mutex is
        // released. Destroying a callback can destroy a registration it captured, whose Dispose
        // may lock this same non-recursive mutex.
        std::vector<std::shared_ptr<CancellationNode>> drop;
        std::vector<CancellationTokenRegistration> dropLinks;
        {
            std::lock_guard lock(mutex);
            if (cancelled || orphaned) return;
            orphaned = true;
            drop.swap(nodes);
            dropLinks.swap(links);
        }
        for (auto& node : drop)
            if (!node->consumed.exchange(true)) node->callback = nullptr;
    }

    void Cancel() {
        std::vector<std::shared_ptr<CancellationNode>> run;
        {
            std::lock_guard lock(mutex);
            // The flag flips under the mutex that Register holds while it checks it. A callback is
            // therefore either in the list taken here or sees the flag and runs inside Register,
            // so none falls between the two.
            if (cancelled.exchange(true)) return;
            run.swap(nodes);
        }
        for (auto& node : run) {
            // A node can still be disposed after the swap, for instance by an earlier callback in
            // this loop; it is skipped then.
            if (node->consumed.exchange(true)) continue;
            try {
                node->callback();
            } catch (const std::exception& e) {
                EngineLog::Exception(e);
            } catch (...) {
                EngineLog::Error("unknown exception in a cancellation callback");
            }
            node->callback = nullptr;
        }
    }
};

}  // namespace detail

CancellationTokenRegistration::CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state,
                                                             std::weak_ptr<detail::CancellationNode> node)
    : _state(std::move(state)), _node(std::move(node)) {}

CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
    : _state(std::move(other._state)), _node(std::move(other._node)) {}

CancellationTokenRegistration& CancellationTokenRegistration::operator=(
    CancellationTokenRegistration&& other) noexcept {
    if (this != &other) {
        // The old callback has to come off its token first. Overwriting the weak pointers alone
        // would leave it registered with no handle to remove it.
        Dispose();
        _state = std::move(other._state);
        _node = std::move(other._node);
    }
    return *this;
}

// Whoever flips consumed first owns the callback. If it has already started, this returns at once
// without waiting, so a callback can dispose its own registration, but one running on another
// thread may still be busy afterwards. A second call finds an empty handle and does nothing.
void CancellationTokenRegistration::Dispose() noexcept {
    auto node = _node.lock();
    auto state = _state.lock();
    _node.reset();
    _state.reset();
    if (!node || node->consumed.exchange(true)) return;
    if (state) {
        std::lock_guard lock(state->mutex);
        // Finds nothing when Cancel has already swapped the list out; the consumed flag then keeps
        // the callback from running.
        std::erase(state->nodes, node);
    }
    node->callback = nullptr;
}

CancellationToken CancellationToken::Canceled() {
    auto state = std::make_shared<detail::CancellationState>();
    state->cancelled = true;
    return CancellationToken(std::move(state));
}

bool CancellationToken::IsCancellationRequested() const {
    return _state && _state->cancelled.load();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException(*this);
}

// An empty registration comes back whenever nothing is left to remove: no state, no callback, an
// orphaned state, or a callback that ran right here.
CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback) return {};
    auto node = std::make_shared<detail::CancellationNode>(std::move(callback));
    {
        std::lock_guard lock(_state->mutex);
        if (_state->orphaned) return {};
        if (!_state->cancelled) {
            _state->nodes.push_back(node);
            return CancellationTokenRegistration(_state, node);
        }
    }
    // The lock is released by now, so the callback may register on or query this token without
    // deadlock.
    node->consumed = true;
    try {
        node->callback();
    } catch (const std::exception& e) {
        EngineLog::Exception(e);
    } catch (...) {
        EngineLog::Error("unknown exception in a cancellation callback");
    }
    return {};
}

namespace detail {
// Shared by the copies of one source; the last copy to go orphans the state.
struct CancellationSourceOwner {
    explicit CancellationSourceOwner(std::shared_ptr<CancellationState> s) : state(std::move(s)) {}
    CancellationSourceOwner(const CancellationSourceOwner&) = delete;
    CancellationSourceOwner& operator=(const CancellationSourceOwner&) = delete;
    ~CancellationSourceOwner() { state->Orphan(); }
    // Tokens hold the state as well, so its reference count cannot tell when the sources are gone.
    // Only sources hold the owner, and its count can.
    std::shared_ptr<CancellationState> state;
};
}  // namespace detail

CancellationTokenSource::CancellationTokenSource()
    : _state(std::make_shared<detail::CancellationState>()),
      _owner(std::make_shared<detail::CancellationSourceOwner>(_state)) {}

bool CancellationTokenSource::IsCancellationRequested() const {
    return _state->cancelled.load();
}

void CancellationTokenSource::Cancel() {
    auto keep = _state;  // a callback may drop the last handle on this source
    keep->Cancel();
}

void CancellationTokenSource::Dispose() {
    std::vector<CancellationTokenRegistration> links;
    {
        std::lock_guard lock(_state->mutex);
        links.swap(_state->links);
    }
    // Each registration locks its parent's mutex as it goes, which happens here after this state's
    // own lock is released.
    links.clear();
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const CancellationToken& first,
                                                                         const CancellationToken& second) {
    return CreateLinkedTokenSource({first, second});
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    std::initializer_list<CancellationToken> tokens) {
    CancellationTokenSource source;
    std::weak_ptr<detail::CancellationState> weak = source._state;
    for (const auto& token : tokens) {
        if (!token.CanBeCanceled()) continue;
        // The weak pointer keeps a long-lived parent from holding the linked state alive.
        auto registration = token.Register([weak] {
            if (auto state = weak.lock()) state->Cancel();
        });
        // Locked only after Register returns: on a parent that is already cancelled, Register runs
        // the lambda inline, and its Cancel takes this same mutex.
        std::lock_guard lock(source._state->mutex);
        source._state->links.push_back(std::move(registration));
    }
    return source;
}

}  // namespace eng
