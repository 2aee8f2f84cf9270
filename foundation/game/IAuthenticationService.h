#pragma once
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace carrom {

// The player's account on the game server.
class IAuthenticationService {
public:
    virtual ~IAuthenticationService() = default;
    // Signs in (or refreshes the bearer token) once.
    virtual eng::Task<> UpdateTokenAsync(eng::CancellationToken token) = 0;
};

}  // namespace carrom
