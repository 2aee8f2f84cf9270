#pragma once
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace eng {

namespace detail {
struct CancellationState;
struct CancellationSourceOwner;
struct CancellationNode;
}  // namespace detail

// A callback registered on a token. Disposing it (or destroying it) takes the callback off the token;
// a callback that already ran is not affected. Move-only.
class [[nodiscard]] CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    ~CancellationTokenRegistration() { Dispose(); }
    CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;

    void Dispose() noexcept;

private:
    friend class CancellationToken;
    CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state,
                                  std::weak_ptr<detail::CancellationNode> node);

    std::weak_ptr<detail::CancellationState> _state;
    std::weak_ptr<detail::CancellationNode> _node;
};

// The listening side of a cancellation. A default token is "none": it can never be cancelled.
// Cheap to copy; every copy watches the same source.
class CancellationToken {
public:
    CancellationToken() = default;

    static CancellationToken None() { return {}; }
    // A token that is already cancelled.
    static CancellationToken Canceled();

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return _state != nullptr; }
    // Throws OperationCanceledException carrying this token when it is cancelled.
    void ThrowIfCancellationRequested() const;

    // `callback` runs once, on the thread that cancels, in the order of registration. On a token that is
    // already cancelled it runs at once, inside this call. A callback that throws is logged; the others
    // still run. On a token that cannot be cancelled nothing is kept.
    CancellationTokenRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const { return _state == other._state; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> _state;
};

// The error a cancelled operation ends with. Awaiting a cancelled task raises it.
class OperationCanceledException : public std::exception {
public:
    explicit OperationCanceledException(CancellationToken token = {},
                                        std::string message = "The operation was canceled.")
        : _token(std::move(token)), _message(std::move(message)) {}

    const char* what() const noexcept override { return _message.c_str(); }
    const CancellationToken& Token() const { return _token; }

private:
    CancellationToken _token;
    std::string _message;
};

// The cancelling side. Copies share one source (a handle, like the tokens it gives out).
// A source kept as a member of a component and cancelled in OnDestroyed ends the component's work.
class CancellationTokenSource {
public:
    CancellationTokenSource();

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const;
    // Runs the registered callbacks inline, oldest first. Later calls do nothing.
    void Cancel();
    // Releases the links to the parents of a linked source; the source itself stays usable.
    void Dispose();

    // A source that is cancelled when any of the given tokens is, or when it is cancelled itself.
    // Linked to a token that is already cancelled, it starts cancelled.
    static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& first,
                                                           const CancellationToken& second);
    static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);

private:
    std::shared_ptr<detail::CancellationState> _state;
    // When the last copy of a source goes without cancelling, its tokens can never fire: their
    // registered callbacks are released then, and later registrations are not kept.
    std::shared_ptr<detail::CancellationSourceOwner> _owner;
};

}  // namespace eng
