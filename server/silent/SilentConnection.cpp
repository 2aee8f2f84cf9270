/*
 * Keeps a hub connection open and pings it until told to stop. ConnectAsync opens the hub, resets
 * the counters, subscribes to the hub's events and starts PingLoopAsync, which runs detached. The
 * event handlers and the loop update the shared flags and counters, and DisconnectAsync reports
 * them. Failures of the hub are caught and sent to analytics, so callers do not see them as
 * exceptions.
 */
#include "server/silent/SilentConnection.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/tasks/Frames.h"
#include "server/silent/SilentConnectionAnalytics.h"

namespace carrom {

SilentConnection::SilentConnection(std::shared_ptr<CommunicationSettings> settings,
                                   std::shared_ptr<ICommunicator> communicator)
    : _settings(std::move(settings)), _communicator(std::move(communicator)) {}

std::shared_ptr<SilentConnection> SilentConnection::Create(eng::Resolver& resolver) {
    return std::make_shared<SilentConnection>(resolver.Get<CommunicationSettings>(), resolver.Get<ICommunicator>());
}

SilentConnection::~SilentConnection() {
    Unsubscribe();
}

// The setting is read at each call, so a changed interval counts from the ping loop's next wait.
int SilentConnection::PingIntervalSeconds() const {
    return std::max(_settings->PingInterval, 1);
}

double SilentConnection::ElapsedSeconds() const {
    return (eng::Clock::LocalNow() - _connectionStartTime).TotalSeconds();
}

// After a normal disconnect the destructor disposes the same subscriptions a second time.
void SilentConnection::Unsubscribe() {
    _reconnecting.Dispose();
    _reconnected.Dispose();
    _received.Dispose();
}

eng::Task<> SilentConnection::ConnectAsync(eng::CancellationToken cancellationToken) {
    // Remembered for DisconnectAsync, which goes by the value at connect time even if the setting
    // has changed since.
    _wasEnabled = _settings->IsEnabled;
    if (!_wasEnabled) co_return;
    _connectionStartTime = eng::Clock::LocalNow();
    std::string error;
    try {
        co_await _communicator->ConnectAsync(_settings->Url, cancellationToken);
    } catch (const std::exception& e) {
        error = e.what();
        if (error.empty()) error = "connect failed";
    }
    if (!error.empty()) {
        SilentConnectionAnalytics::ReportConnectError(ElapsedSeconds(), error);
        co_return;
    }
    SilentConnectionAnalytics::ReportConnect(ElapsedSeconds());
    // Zeroed before the subscriptions exist, so that no event of this connection is wiped out.
    _reconnections = 0;
    _pings = 0;
    _pongs = 0;
    _isConnected = true;
    _isReconnecting = false;
    // These run on the hub's threads, possibly while this connection goes away.
    std::weak_ptr<SilentConnection> weak = weak_from_this();
    _reconnecting = _communicator->Reconnecting().Subscribe([weak] {
        if (auto self = weak.lock()) self->_isReconnecting = true;
    });
    _reconnected = _communicator->Reconnected().Subscribe([weak] {
        if (auto self = weak.lock()) {
            self->_isReconnecting = false;
            ++self->_reconnections;
        }
    });
    // The message's content is not looked at: whatever arrives counts as a pong.
    _received = _communicator->ReceivedMessage().Subscribe([weak](const std::string&, const std::string&) {
        if (auto self = weak.lock()) ++self->_pongs;
    });
    // The loop ends at its first check unless _isConnected is already set. It holds a strong
    // reference, so the object lives until the loop returns.
    eng::Forget(PingLoopAsync(shared_from_this()));
}

eng::Task<> SilentConnection::PingLoopAsync(std::shared_ptr<SilentConnection> self) {
    while (true) {
        eng::CancellationToken none;
        // Seconds to milliseconds: an interval of 5 waits 5000.0. The wait comes first, so the
        // first ping leaves one interval after connecting.
        eng::Task<> wait = eng::DelayAsync(self->PingIntervalSeconds() * 1000.0, none, eng::TimeKind::Real);
        co_await wait;
        // Checked after the wait, so a disconnect ends the loop at its next wake-up, up to one
        // interval later.
        if (!self->_isConnected) co_return;
        if (self->_isReconnecting) continue;
        std::string error;
        try {
            eng::Task<> ping = self->_communicator->SendAsync("PingMessageType", "PingMessage", none);
            co_await ping;
        } catch (const std::exception& e) {
            error = e.what();
            if (error.empty()) error = "ping failed";
        }
        // A failed ping is reported but not counted, and the loop goes on.
        if (error.empty())
            ++self->_pings;
        else
            SilentConnectionAnalytics::ReportPingError(error);
    }
}

eng::Task<> SilentConnection::DisconnectAsync(eng::CancellationToken cancellationToken) {
    if (!_wasEnabled) co_return;
    // Taken before the hub closes, so the time that closing needs is not included.
    double elapsed = ElapsedSeconds();
    // Also the case after a failed connect; the hub is then not asked to disconnect.
    if (!_isConnected) {
        SilentConnectionAnalytics::ReportDisconnectBeforeConnect(elapsed);
        co_return;
    }
    // Cleared before the await so that the loop sends no further ping, and unsubscribed so that
    // closing the hub does not alter the counts reported below.
    _isConnected = false;
    Unsubscribe();
    std::string error;
    try {
        co_await _communicator->DisconnectAsync(cancellationToken);
    } catch (const std::exception& e) {
        error = e.what();
        if (error.empty()) error = "disconnect failed";
    }
    if (error.empty())
        SilentConnectionAnalytics::ReportDisconnect(_reconnections, _pings, _pongs, elapsed);
    else
        SilentConnectionAnalytics::ReportDisconnectError(_reconnections, _pings, _pongs, elapsed, error);
}

}  // namespace carrom
