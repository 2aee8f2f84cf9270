/*
 * Turns the callback-driven hub connection into awaitable connect, send and disconnect calls and
 * thread-safe events. ConnectAsync stores a factory for configured connections, ConnectHubAsync
 * lets one attempt run at a time, and ConnectHubInternalAsync builds and starts connections until
 * one stands or the attempt is canceled. When a standing connection closes for good, RecoverAsync
 * takes the same path with the stored factory. The connection fields have no lock and belong to
 * the main thread, while the events and the start outcome are shared with the connection's
 * threads.
 */
#include "server/hub/SignalRCommunicator.h"

#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/log/Log.h"
#include "engine/tasks/Frames.h"
#include "foundation/log/LogManager.h"

namespace carrom {

std::vector<std::optional<std::chrono::milliseconds>> SignalRCommunicator::DefaultRetryDelays() {
    using std::chrono::milliseconds;
    return {milliseconds(0),    milliseconds(2000), milliseconds(3000),
            milliseconds(2000), milliseconds(3000), std::nullopt};
}

SignalRCommunicator::SignalRCommunicator() : SignalRCommunicator(Options{}) {}

SignalRCommunicator::SignalRCommunicator(Options options)
    : _options(std::move(options)),
      _events(std::make_shared<Events>()),
      _mainThread(&eng::Engine::Current().MainThread()) {
    _events->log = LogManager::Current().GetLogger(typeid(SignalRCommunicator));
}

// Clearing the flag makes a recovery already posted to the main thread do nothing; Dispose then
// ends the connection's work.
SignalRCommunicator::~SignalRCommunicator() {
    *_alive = false;
    if (_hubConnection) _hubConnection->Dispose();
}

// The hub's address as a WebSocket address: http and https become ws and wss; anything else is refused
// at once rather than retried.
std::string SignalRCommunicator::WebSocketUrl(const std::string& url) {
    auto starts = [&url](const char* prefix) { return url.rfind(prefix, 0) == 0; };
    if (starts("ws://") || starts("wss://")) return url;
    if (starts("http://")) return "ws://" + url.substr(7);
    if (starts("https://")) return "wss://" + url.substr(8);
    throw std::invalid_argument("The hub address is not a web address");
}

eng::Task<> SignalRCommunicator::ConnectAsync(std::string url, eng::CancellationToken cancellationToken) {
    // Converted first, so a refused address leaves the current factory and connection as they
    // were.
    url = WebSocketUrl(url);
    auto events = _events;
    auto alive = _alive;
    auto* mainThread = _mainThread;
    Options options = _options;
    // The connection's handlers run on its threads: they touch only the shared events, and hand a
    // recovery to the main thread.
    _hubConnectionFactory = [this, url, events, alive, mainThread, options] {
        HubConnection::Settings settings{url,
                                         options.caFile,
                                         options.keepAliveInterval,
                                         options.serverTimeout,
                                         options.connectTimeout,
                                         options.retryDelays};
        HubConnection::Handlers handlers;
        handlers.onInvocation = [events](const std::string& target, const std::vector<std::string>& arguments) {
            // The first two arguments are the message type and the text, in the order SendAsync
            // sends them; further ones are ignored.
            if (target != ReceiveMethodName || arguments.size() < 2) return;
            events->received.Raise(arguments[0], arguments[1]);
            events->log->Debug("Received Message: " + arguments[0] + ": " + arguments[1]);
        };
        handlers.onReconnecting = [events](const std::string& reason) {
            events->reconnecting.Raise();
            events->log->Debug("Reconnecting " + reason);
        };
        handlers.onReconnected = [events](const std::string& id) {
            events->reconnected.Raise();
            events->log->Debug("Reconnected " + id);
        };
        handlers.onClosed = [this, events, alive, mainThread](const std::string& reason) {
            events->log->Error("HubConnectionOnClosed " + reason);
            events->reconnecting.Raise();
            // The posted call may run after this object is destroyed, so it owns a share of the
            // flag and tests it before using this.
            mainThread->Post([this, alive] {
                if (*alive) eng::Forget(RecoverAsync());
            });
        };
        return std::make_shared<HubConnection>(std::move(settings), std::move(handlers));
    };
    co_await ConnectHubAsync(cancellationToken);
}

eng::Task<> SignalRCommunicator::RecoverAsync() {
    auto events = _events;
    eng::Task<> connect = ConnectHubAsync({});
    co_await connect;
    events->reconnected.Raise();
}

// Concurrent connects share one attempt. An attempt that failed is forgotten, so a later connect
// tries afresh instead of failing with an old error for the rest of the run.
eng::Task<> SignalRCommunicator::ConnectHubAsync(eng::CancellationToken cancellationToken) {
    if (_startedConnectHubAsyncTask) {
        eng::Task<> shared = _startedConnectHubAsyncTask->Task();
        co_await shared;
        co_return;
    }
    eng::CompletionSource<> started;
    // Set before the attempt is awaited, so a connect or send that comes meanwhile finds it and
    // waits for the same result.
    _startedConnectHubAsyncTask = started;
    std::exception_ptr failure;
    try {
        eng::Task<> attempt = ConnectHubInternalAsync(cancellationToken);
        co_await attempt;
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the result is published, so a waiter resumed by it can begin a new attempt
    // and does not meet the finished one.
    _startedConnectHubAsyncTask.reset();
    if (failure) {
        started.TrySetException(failure);
        std::rethrow_exception(failure);
    }
    started.TrySetResult();
}

eng::Task<> SignalRCommunicator::ConnectHubInternalAsync(eng::CancellationToken cancellationToken) {
    if (_hubConnection) {
        co_await DisconnectAsync(cancellationToken);
        if (cancellationToken.IsCancellationRequested()) co_return;
    }
    if (!_hubConnectionFactory) throw std::logic_error("The hub has no address: connect first");
    // Canceled through the caller's token or by DisconnectAsync. The token is copied out because
    // DisconnectAsync also resets the source while the loop below may be waiting.
    _hubConnectionTokenSource = eng::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken});
    eng::CancellationToken linked = _hubConnectionTokenSource->Token();
    auto log = _events->log;
    log->Debug("Connecting...");
    for (int attempt = 1;; ++attempt) {
        log->Debug("Try " + std::to_string(attempt));
        auto connection = _hubConnectionFactory();
        // A HubConnection starts only once, so each try builds a new one. It is stored before the
        // start so that DisconnectAsync can find and dispose it.
        _hubConnection = connection;
        std::string error;
        try {
            co_await StartAsync(connection);
        } catch (const std::exception& e) {
            error = e.what();
        }
        // A changed _hubConnection means a disconnect came during the wait, so even a successful
        // start is not kept. If try 1 ends with "time-out", its connection is disposed, the error
        // is logged and try 2 follows after 2000 ms; a canceled try leaves by exception before
        // that log line.
        if (error.empty() && _hubConnection == connection) {
            log->Debug("Success try " + std::to_string(attempt));
            log->Debug("Connection finished");
            co_return;
        }
        if (_hubConnection == connection) _hubConnection.reset();
        connection->Dispose();
        linked.ThrowIfCancellationRequested();
        log->Error("Failed StartAsync. Try #" + std::to_string(attempt) + "\n" + error);
        co_await eng::DelayAsync(RetryMilliseconds, linked, eng::TimeKind::Real);
    }
}

namespace {

// What the supervisor reports of a start, read by the main thread each frame.
struct StartOutcome {
    std::mutex mutex;
    bool done = false;
    std::exception_ptr error;
};

// Made outside the coroutine: the callback goes to another thread and must be built once, whole.
std::function<void(std::exception_ptr)> ReportTo(std::shared_ptr<StartOutcome> outcome) {
    // The callback owns a share of the outcome, so a report that arrives after the waiting
    // coroutine has ended still has a place to write.
    return [outcome](std::exception_ptr error) {
        std::lock_guard lock(outcome->mutex);
        outcome->error = error;
        outcome->done = true;
    };
}

std::function<bool()> IsDone(std::shared_ptr<StartOutcome> outcome) {
    return [outcome] {
        std::lock_guard lock(outcome->mutex);
        return outcome->done;
    };
}

}  // namespace

eng::Task<> SignalRCommunicator::StartAsync(std::shared_ptr<HubConnection> connection) {
    auto outcome = std::make_shared<StartOutcome>();
    std::function<void(std::exception_ptr)> report = ReportTo(outcome);
    connection->Start(std::move(report));
    eng::CancellationToken linked = _hubConnectionTokenSource->Token();
    std::function<bool()> done = IsDone(outcome);
    eng::Task<> wait = eng::WaitUntilAsync(std::move(done), linked);
    co_await wait;
    std::exception_ptr error;
    {
        std::lock_guard lock(outcome->mutex);
        error = outcome->error;
    }
    // Rethrown on the awaiting side, so the supervisor's failure reaches the try loop as an
    // ordinary exception.
    if (error) std::rethrow_exception(error);
}

eng::Task<> SignalRCommunicator::SendAsync(std::string messageType, std::string message,
                                           eng::CancellationToken /*cancellationToken*/) {
    if (!_hubConnection) throw std::logic_error("HubConnection is not connected.");
    if (_startedConnectHubAsyncTask) {
        eng::Task<> shared = _startedConnectHubAsyncTask->Task();
        co_await shared;
    }
    // Tested again because a disconnect or a failed attempt may have cleared it during the wait.
    // Invoke still throws while the connection is reconnecting, since nothing is queued.
    if (!_hubConnection) throw std::logic_error("HubConnection is not connected.");
    _hubConnection->Invoke(SendMethodName, {std::move(messageType), std::move(message)});
}

eng::Task<> SignalRCommunicator::DisconnectAsync(eng::CancellationToken /*cancellationToken*/) {
    if (!_hubConnection) co_return;
    // Emptied before the cancel, so a connect loop that wakes from it sees that its connection is
    // no longer the current one. Nothing here is awaited: Dispose blocks the calling thread.
    auto connection = std::exchange(_hubConnection, nullptr);
    if (_hubConnectionTokenSource) _hubConnectionTokenSource->Cancel();
    _hubConnectionTokenSource.reset();
    auto log = _events->log;
    log->Debug("Stopping...");
    try {
        connection->Dispose();
    } catch (const std::exception& e) {
        log->Error("Stopping Error", e);
        throw;
    }
    log->Debug("Stopped!");
}

}  // namespace carrom
