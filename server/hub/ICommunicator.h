#pragma once
#include <string>

#include "engine/reactive/Subscription.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "server/hub/ThreadSafeEvent.h"

namespace carrom {

// A client of a real-time message hub. Calls come from the main thread; the events come on the hub
// client's own threads.
class ICommunicator {
public:
    virtual ~ICommunicator() = default;
    virtual eng::Task<> ConnectAsync(std::string url, eng::CancellationToken cancellationToken) = 0;
    virtual eng::Task<> DisconnectAsync(eng::CancellationToken cancellationToken) = 0;
    virtual eng::Task<> SendAsync(std::string messageType, std::string message,
                                  eng::CancellationToken cancellationToken) = 0;
    virtual ThreadSafeEvent<>& Reconnecting() = 0;
    virtual ThreadSafeEvent<>& Reconnected() = 0;
    virtual ThreadSafeEvent<std::string, std::string>& ReceivedMessage() = 0;
};

}  // namespace carrom
