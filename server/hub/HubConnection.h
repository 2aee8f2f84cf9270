#pragma once
#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace eng {
class WebSocketClient;
}

namespace carrom {

// The JSON hub protocol over a WebSocket opened directly on the hub's address (no negotiation): the
// handshake, invocations separated by the record separator, keep-alive pings both ways, and automatic
// reconnection after a drop. It works on threads of its own: a supervisor that starts, watches and
// reconnects, and the socket's thread, which delivers messages. Its handlers run there.
class HubConnection : public std::enable_shared_from_this<HubConnection> {
public:
    struct Settings {
        std::string url;
        std::filesystem::path caFile;
        std::chrono::milliseconds keepAliveInterval{15000};
        std::chrono::milliseconds serverTimeout{30000};
        // Opening the socket and the protocol's handshake together end within this.
        std::chrono::milliseconds handshakeTimeout{15000};
        // Waits before each reconnect attempt; an empty entry gives up.
        std::vector<std::optional<std::chrono::milliseconds>> retryDelays;
    };
    struct Handlers {
        std::function<void(const std::string& target, const std::vector<std::string>& arguments)> onInvocation;
        std::function<void(const std::string& reason)> onReconnecting;
        std::function<void(const std::string& connectionId)> onReconnected;
        std::function<void(const std::string& reason)> onClosed;
    };

    static constexpr char RecordSeparator = '\x1e';

    HubConnection(Settings settings, Handlers handlers);
    ~HubConnection();
    HubConnection(const HubConnection&) = delete;
    HubConnection& operator=(const HubConnection&) = delete;

    // Starts connecting; `done` hears the outcome (null on success) on the supervisor's thread.
    void Start(std::function<void(std::exception_ptr)> done);
    // A non-blocking invocation. Throws std::logic_error while the connection does not stand.
    void Invoke(const std::string& target, const std::vector<std::string>& arguments);
    // No handler runs after this returns. Blocks until the connection's threads have ended.
    void Dispose();
    bool IsConnected() const;

private:
    enum class Phase { Idle, Connected, Lost, Disposed };

    void Supervise(std::function<void(std::exception_ptr)> done);
    // One attempt to open the socket and finish the handshake; the error text, empty on success.
    std::string Connect(std::unique_lock<std::mutex>& lock);
    void OnText(const std::string& text, uint64_t generation);
    void OnEnd(const std::string& reason, uint64_t generation);
    void SendFrame(const std::string& json);
    bool WaitFor(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds span);

    Settings _settings;
    Handlers _handlers;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::thread _supervisor;
    std::shared_ptr<eng::WebSocketClient> _socket;
    Phase _phase = Phase::Idle;
    bool _handshakeDone = false;
    std::string _handshakeError;
    std::string _lostReason;
    std::string _pending;
    uint64_t _generation = 0;
    uint64_t _connections = 0;
    std::chrono::steady_clock::time_point _lastReceived;
};

}  // namespace carrom
