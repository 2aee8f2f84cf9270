/*
 * Keeps one hub connection going on a supervisor thread, from the first handshake through pings
 * and loss to reconnection. Start launches Supervise, which calls Connect for the first attempt
 * and for later ones. The socket's callbacks, OnText and OnEnd, record what happened under _mutex
 * and notify _wake, and the supervisor decides what follows. OnText also delivers invocations
 * itself. The phase, the socket and the receive state are guarded by _mutex, and the handlers run
 * with it released.
 */
#include "server/hub/HubConnection.h"

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/net/WebSocketClient.h"

namespace carrom {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

HubConnection::HubConnection(Settings settings, Handlers handlers)
    : _settings(std::move(settings)), _handlers(std::move(handlers)) {}

HubConnection::~HubConnection() {
    Dispose();
}

bool HubConnection::IsConnected() const {
    std::lock_guard lock(_mutex);
    return _phase == Phase::Connected;
}

void HubConnection::Start(std::function<void(std::exception_ptr)> done) {
    std::lock_guard lock(_mutex);
    // The thread stays joinable after a failed first attempt or a final close, so an instance can
    // be started once and the caller builds a new one to try again. The lock is held during the
    // assignment, so Supervise, which begins by taking it, waits until _supervisor is set.
    if (_supervisor.joinable() || _phase == Phase::Disposed)
        throw std::logic_error("The hub connection was started already");
    _supervisor = std::thread([this, done = std::move(done)]() mutable { Supervise(std::move(done)); });
}

void HubConnection::Invoke(const std::string& target, const std::vector<std::string>& arguments) {
    // Type 1 is an invocation, and without an invocationId the hub sends no completion for it.
    // Target "SendMessage" with a and b goes out as
    // {"arguments":["a","b"],"target":"SendMessage","type":1} and the separator.
    Json message = {{"type", 1}, {"target", target}, {"arguments", arguments}};
    std::lock_guard lock(_mutex);
    if (_phase != Phase::Connected || !_socket) throw std::logic_error("The hub connection is not active.");
    _socket->Send(message.dump() + RecordSeparator);
}

void HubConnection::Dispose() {
    std::shared_ptr<eng::WebSocketClient> socket;
    {
        std::lock_guard lock(_mutex);
        if (_phase == Phase::Disposed && !_supervisor.joinable()) return;
        // The supervisor's waits test this phase, so setting it and then notifying cuts short a
        // retry delay, a handshake or a ping wait.
        _phase = Phase::Disposed;
        socket = std::exchange(_socket, nullptr);
        // Stale socket events carry an old generation and are ignored.
        ++_generation;
    }
    _wake.notify_all();
    if (socket) {
        // A closing handshake, so the hub sees a clean goodbye.
        socket->Send(Json{{"type", 7}}.dump() + RecordSeparator);
        socket->Close();
    }
    if (_supervisor.joinable()) {
        // Dispose may be called from a handler on the supervisor's own thread. A thread cannot
        // join itself, so it is detached and leaves at its next phase check.
        if (_supervisor.get_id() == std::this_thread::get_id())
            _supervisor.detach();
        else
            _supervisor.join();
    }
}

bool HubConnection::WaitFor(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds span) {
    return _wake.wait_for(lock, span, [this] { return _phase == Phase::Disposed; });
}

std::string HubConnection::Connect(std::unique_lock<std::mutex>& lock) {
    // Entered and left with the lock held, though it is released in between. The new number makes
    // callbacks of earlier sockets fail their generation test, so late text cannot disturb this
    // attempt.
    uint64_t generation = ++_generation;
    _handshakeDone = false;
    _handshakeError.clear();
    _pending.clear();
    _lostReason.clear();
    auto self = weak_from_this();
    auto socket = std::make_shared<eng::WebSocketClient>(
        eng::WebSocketClient::Options{_settings.caFile, _settings.handshakeTimeout},
        [this, generation](const std::string& text) { OnText(text, generation); },
        [this, generation](const std::string& reason) { OnEnd(reason, generation); });
    _socket = socket;
    std::string openError;
    bool opened = false;
    lock.unlock();
    try {
        socket->Open(_settings.url, [this, generation, &openError, &opened](const std::string& error) {
            std::lock_guard guard(_mutex);
            if (generation != _generation) return;
            opened = true;
            openError = error;
            if (error.empty()) _pending.clear();
            _wake.notify_all();
        });
    } catch (const std::exception& e) {
        lock.lock();
        _socket.reset();
        return e.what();
    }
    lock.lock();
    // One deadline serves both waits: with 15000 ms, an opening that takes 9000 ms from here
    // leaves 6000 ms for the handshake answer.
    auto deadline = Clock::now() + _settings.handshakeTimeout;
    _wake.wait_until(lock, deadline, [&] { return opened || _phase == Phase::Disposed; });
    std::string error = _phase == Phase::Disposed ? "disposed" : !opened ? "time-out" : openError;
    if (error.empty()) {
        // The handshake: the protocol and its version; the hub answers with an empty record.
        socket->Send(Json{{"protocol", "json"}, {"version", 1}}.dump() + RecordSeparator);
        _wake.wait_until(lock, deadline, [&] {
            return _handshakeDone || !_handshakeError.empty() || !_lostReason.empty() || _phase == Phase::Disposed;
        });
        if (_phase == Phase::Disposed)
            error = "disposed";
        else if (!_handshakeError.empty())
            error = _handshakeError;
        else if (!_lostReason.empty())
            error = _lostReason;
        else if (!_handshakeDone)
            error = "the hub did not answer the handshake";
    }
    if (!error.empty()) {
        _socket.reset();
        lock.unlock();
        socket->Close();
        lock.lock();
        return error;
    }
    // The lock is not released between the last phase test and this return, so the caller can set
    // Connected without overwriting a Disposed.
    _lastReceived = Clock::now();
    return {};
}

void HubConnection::OnText(const std::string& text, uint64_t generation) {
    std::vector<Json> messages;
    {
        std::lock_guard lock(_mutex);
        if (generation != _generation) return;
        _lastReceived = Clock::now();
        _pending += text;
        size_t end;
        // A text may hold several records or part of one. From {} and {"type":6}, each with its
        // separator, then {"ty, the first completes the handshake, the second matches no case and
        // is dropped, and {"ty stays in _pending for the next text.
        while ((end = _pending.find(RecordSeparator)) != std::string::npos) {
            std::string record = _pending.substr(0, end);
            _pending.erase(0, end + 1);
            Json message = Json::parse(record, nullptr, false);
            if (!message.is_object()) continue;
            if (!_handshakeDone) {
                if (message.contains("error"))
                    _handshakeError = message["error"].dump();
                else
                    _handshakeDone = true;
                _wake.notify_all();
                continue;
            }
            int type = message.value("type", 0);
            if (type == 7) {
                _lostReason = message.contains("error") ? message["error"].dump() : "closed by the hub";
                _wake.notify_all();
                continue;
            }
            if (type == 1) messages.push_back(std::move(message));
        }
    }
    for (const auto& message : messages) {
        std::vector<std::string> arguments;
        if (message.contains("arguments") && message["arguments"].is_array())
            for (const auto& argument : message["arguments"])
                arguments.push_back(argument.is_string() ? argument.get<std::string>() : argument.dump());
        if (_handlers.onInvocation) _handlers.onInvocation(message.value("target", ""), arguments);
    }
}

void HubConnection::OnEnd(const std::string& reason, uint64_t generation) {
    std::lock_guard lock(_mutex);
    if (generation != _generation) return;
    // Connect reads the reason during a handshake, the Supervise loop afterwards. It must not be
    // empty, because an empty _lostReason means the connection still stands.
    _lostReason = reason.empty() ? "connection lost" : reason;
    _wake.notify_all();
}

void HubConnection::Supervise(std::function<void(std::exception_ptr)> done) {
    std::unique_lock lock(_mutex);
    std::string error = Connect(lock);
    // A failed first attempt is reported and not repeated here; the retry delays apply only after
    // a connection has stood.
    if (!error.empty()) {
        lock.unlock();
        done(std::make_exception_ptr(std::runtime_error(error)));
        return;
    }
    _phase = Phase::Connected;
    ++_connections;
    lock.unlock();
    done(nullptr);
    lock.lock();

    auto nextPing = Clock::now() + _settings.keepAliveInterval;
    while (_phase != Phase::Disposed) {
        auto timeout = _lastReceived + _settings.serverTimeout;
        // Wakes at the nearer of ping and timeout. With 15000 and 30000 ms and a silent hub, a
        // ping goes out at about 15 s and the loss is declared at 30 s. OnText does not notify
        // when text arrives, so the timeout is worked out again from _lastReceived after waking.
        _wake.wait_until(lock, std::min(nextPing, timeout),
                         [this] { return _phase == Phase::Disposed || !_lostReason.empty(); });
        if (_phase == Phase::Disposed) return;
        auto now = Clock::now();
        if (_lostReason.empty() && now >= _lastReceived + _settings.serverTimeout)
            _lostReason = "the hub sent nothing for " + std::to_string(_settings.serverTimeout.count()) + " ms";
        if (_lostReason.empty()) {
            if (now >= nextPing) {
                if (_socket) _socket->Send(Json{{"type", 6}}.dump() + RecordSeparator);
                nextPing = now + _settings.keepAliveInterval;
            }
            continue;
        }
        // Lost: reconnect by the retry delays, then give up and report the connection closed.
        std::string reason = _lostReason;
        _phase = Phase::Lost;
        auto dead = std::exchange(_socket, nullptr);
        // Outdates the old socket before the lock is dropped, so its closing event cannot pass for
        // the loss of the next connection.
        ++_generation;
        lock.unlock();
        if (dead) dead->Close();
        if (_handlers.onReconnecting) _handlers.onReconnecting(reason);
        lock.lock();
        bool recovered = false;
        for (const auto& delay : _settings.retryDelays) {
            if (!delay || _phase == Phase::Disposed) break;
            if (WaitFor(lock, *delay)) return;
            if (Connect(lock).empty()) {
                recovered = true;
                break;
            }
        }
        if (_phase == Phase::Disposed) return;
        if (!recovered) {
            _phase = Phase::Idle;
            lock.unlock();
            // The saved reason is that of the original drop; Connect clears _lostReason, and
            // failed attempts may have rewritten it.
            if (_handlers.onClosed) _handlers.onClosed(reason);
            return;
        }
        _phase = Phase::Connected;
        std::string id = "connection-" + std::to_string(++_connections);
        nextPing = Clock::now() + _settings.keepAliveInterval;
        lock.unlock();
        if (_handlers.onReconnected) _handlers.onReconnected(id);
        lock.lock();
    }
}

}  // namespace carrom
