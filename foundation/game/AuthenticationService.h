#pragma once
#include <memory>

#include "engine/di/Resolver.h"
#include "foundation/game/AuthenticationSaveFile.h"
#include "foundation/game/IAuthenticationService.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/ServerCommunicatorConfig.h"

namespace carrom {

// The account on the game server. It keeps the server settings that stood when it was made. The
// server client is not in the game yet, so there is no token to get: the game plays offline.
class AuthenticationService final : public IAuthenticationService {
public:
    AuthenticationService(std::shared_ptr<AuthenticationSaveFile> authenticationSaveFile,
                          std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig);
    static std::shared_ptr<AuthenticationService> Create(eng::Resolver& resolver);

    eng::Task<> UpdateTokenAsync(eng::CancellationToken token) override;
    const ServerCommunicatorConfig& Config() const { return _config; }

private:
    std::shared_ptr<AuthenticationSaveFile> _authenticationSaveFile;
    ServerCommunicatorConfig _config;
};

}  // namespace carrom
