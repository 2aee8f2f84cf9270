/*
 * Interface to open and close the silent connection, so that SilentConnectionService depends on no
 * concrete class.
 */
#pragma once
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace carrom {

class ISilentConnection {
public:
    virtual ~ISilentConnection() = default;
    virtual eng::Task<> ConnectAsync(eng::CancellationToken cancellationToken) = 0;
    virtual eng::Task<> DisconnectAsync(eng::CancellationToken cancellationToken) = 0;
};

}  // namespace carrom
