/*
 * Builds the account service from the container's save file and remote configuration, and finishes
 * token updates without doing any work.
 */
#include "foundation/game/AuthenticationService.h"

#include <utility>

namespace carrom {

// The remote configuration is read right here, so it must not be null and must already hold the
// wanted server settings.
AuthenticationService::AuthenticationService(std::shared_ptr<AuthenticationSaveFile> authenticationSaveFile,
                                             std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig)
    : _authenticationSaveFile(std::move(authenticationSaveFile)),
      _config(remoteGlobalConfig->Data().ServerCommunicatorConfig) {}

std::shared_ptr<AuthenticationService> AuthenticationService::Create(eng::Resolver& resolver) {
    return std::make_shared<AuthenticationService>(resolver.Get<AuthenticationSaveFile>(),
                                                   resolver.Get<RemoteGlobalConfig>());
}

// Cancelling has no effect, as nothing is awaited.
eng::Task<> AuthenticationService::UpdateTokenAsync(eng::CancellationToken /*token*/) {
    co_return;
}

}  // namespace carrom
