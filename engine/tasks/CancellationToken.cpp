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

    void Cancel() {
        std::vector<std::shared_ptr<CancellationNode>> run;
        {
            std::lock_guard lock(mutex);
            if (cancelled.exchange(true)) return;
            run.swap(nodes);
        }
        for (auto& node : run) {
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
        Dispose();
        _state = std::move(other._state);
        _node = std::move(other._node);
    }
    return *this;
}

void CancellationTokenRegistration::Dispose() noexcept {
    auto node = _node.lock();
    auto state = _state.lock();
    _node.reset();
    _state.reset();
    if (!node || node->consumed.exchange(true)) return;
    if (state) {
        std::lock_guard lock(state->mutex);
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

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback) return {};
    auto node = std::make_shared<detail::CancellationNode>(std::move(callback));
    {
        std::lock_guard lock(_state->mutex);
        if (!_state->cancelled) {
            _state->nodes.push_back(node);
            return CancellationTokenRegistration(_state, node);
        }
    }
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

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}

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
        auto registration = token.Register([weak] {
            if (auto state = weak.lock()) state->Cancel();
        });
        std::lock_guard lock(source._state->mutex);
        source._state->links.push_back(std::move(registration));
    }
    return source;
}

}  // namespace eng
