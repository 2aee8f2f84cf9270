#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/CompletionSource.h"
#include "foundation/log/ILogger.h"
#include "server/hub/HubConnection.h"
#include "server/hub/ICommunicator.h"

namespace eng {
class MainThreadQueue;
}

namespace carrom {

// The hub client over the JSON hub protocol: "SendMessage" out, "ReceiveMessage" in. Connecting keeps
// trying every two seconds until the hub accepts; after a drop the protocol client reconnects by its
// retry delays and, when those are spent, a fresh connection is built and tried for as long as it
// takes. The connection's fields live on the main thread: recovery from a closed connection is handed
// there.
class SignalRCommunicator final : public ICommunicator {
public:
    static constexpr const char* SendMethodName = "SendMessage";
    static constexpr const char* ReceiveMethodName = "ReceiveMessage";
    static constexpr double RetryMilliseconds = 2000;

    struct Options {
        std::filesystem::path caFile;
        std::chrono::milliseconds keepAliveInterval{15000};
        std::chrono::milliseconds serverTimeout{30000};
        // Each try to open the connection, the protocol's handshake included, ends within this.
        std::chrono::milliseconds connectTimeout{10000};
        // 0, 2, 3, 2 and 3 seconds, then give up.
        std::vector<std::optional<std::chrono::milliseconds>> retryDelays = DefaultRetryDelays();
    };
    static std::vector<std::optional<std::chrono::milliseconds>> DefaultRetryDelays();
    static std::string WebSocketUrl(const std::string& url);

    SignalRCommunicator();
    explicit SignalRCommunicator(Options options);
    ~SignalRCommunicator() override;

    eng::Task<> ConnectAsync(std::string url, eng::CancellationToken cancellationToken) override;
    eng::Task<> DisconnectAsync(eng::CancellationToken cancellationToken) override;
    eng::Task<> SendAsync(std::string messageType, std::string message,
                          eng::CancellationToken cancellationToken) override;
    ThreadSafeEvent<>& Reconnecting() override { return _events->reconnecting; }
    ThreadSafeEvent<>& Reconnected() override { return _events->reconnected; }
    ThreadSafeEvent<std::string, std::string>& ReceivedMessage() override { return _events->received; }

private:
    // Shared with the connection's threads, which may outlive a call.
    struct Events {
        ThreadSafeEvent<> reconnecting;
        ThreadSafeEvent<> reconnected;
        ThreadSafeEvent<std::string, std::string> received;
        std::shared_ptr<ILogger> log;
    };

    eng::Task<> ConnectHubAsync(eng::CancellationToken cancellationToken);
    eng::Task<> ConnectHubInternalAsync(eng::CancellationToken cancellationToken);
    eng::Task<> StartAsync(std::shared_ptr<HubConnection> connection);
    eng::Task<> RecoverAsync();

    Options _options;
    std::shared_ptr<Events> _events;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    eng::MainThreadQueue* _mainThread;
    std::function<std::shared_ptr<HubConnection>()> _hubConnectionFactory;
    std::optional<eng::CancellationTokenSource> _hubConnectionTokenSource;
    std::shared_ptr<HubConnection> _hubConnection;
    std::optional<eng::CompletionSource<>> _startedConnectHubAsyncTask;
};

}  // namespace carrom
