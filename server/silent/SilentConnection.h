#pragma once
#include <atomic>
#include <memory>

#include "engine/core/DateTime.h"
#include "engine/di/Resolver.h"
#include "engine/reactive/Subscription.h"
#include "foundation/game/CommunicationSettings.h"
#include "server/hub/ICommunicator.h"
#include "server/silent/ISilentConnection.h"

namespace carrom {

// A presence connection to the hub that carries no game traffic: a ping every interval, counts of
// pings, messages received and reconnections, and its life reported to analytics. The counters and
// flags are written by the hub's threads and read on the main thread, so they are atomic.
class SilentConnection final : public ISilentConnection, public std::enable_shared_from_this<SilentConnection> {
public:
    SilentConnection(std::shared_ptr<CommunicationSettings> settings, std::shared_ptr<ICommunicator> communicator);
    static std::shared_ptr<SilentConnection> Create(eng::Resolver& resolver);
    ~SilentConnection() override;

    eng::Task<> ConnectAsync(eng::CancellationToken cancellationToken) override;
    eng::Task<> DisconnectAsync(eng::CancellationToken cancellationToken) override;

    // An interval of 0 or less would ping without pause: it counts as one second.
    int PingIntervalSeconds() const;
    int Pings() const { return _pings; }
    int Pongs() const { return _pongs; }
    int Reconnections() const { return _reconnections; }
    bool IsConnected() const { return _isConnected; }

private:
    static eng::Task<> PingLoopAsync(std::shared_ptr<SilentConnection> self);
    double ElapsedSeconds() const;
    void Unsubscribe();

    std::shared_ptr<CommunicationSettings> _settings;
    std::shared_ptr<ICommunicator> _communicator;
    bool _wasEnabled = false;
    std::atomic<bool> _isConnected{false};
    std::atomic<bool> _isReconnecting{false};
    std::atomic<int> _reconnections{0};
    std::atomic<int> _pings{0};
    std::atomic<int> _pongs{0};
    eng::DateTime _connectionStartTime;
    eng::Subscription _reconnecting;
    eng::Subscription _reconnected;
    eng::Subscription _received;
};

}  // namespace carrom
