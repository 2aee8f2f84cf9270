/*
 * Declares the communicator that adds the player's authentication headers to requests before
 * passing them to a plain server communicator. Callers use the typed calls of the interface, which
 * end in the two Send overrides, and both of these go through ExecuteAsync.
 */
#pragma once
#include <functional>
#include <memory>

#include "engine/di/Resolver.h"
#include "foundation/log/ILogger.h"
#include "server/IAuthenticatedServerCommunicator.h"
#include "server/auth/IAuthenticationService.h"

namespace carrom {

// Every attempt carries the headers that stand when it starts, so a repeat after a refresh goes with
// the new token.
class AuthenticatedServerCommunicator final : public IAuthenticatedServerCommunicator {
public:
    AuthenticatedServerCommunicator(std::shared_ptr<IServerCommunicator> serverCommunicator,
                                    std::shared_ptr<IAuthenticationService> authenticationService);
    static std::shared_ptr<AuthenticatedServerCommunicator> Create(eng::Resolver& resolver);

    eng::Task<> SendGetAsync(std::string relativeUrl, eng::CancellationToken cancellationToken,
                             JsonBodyReader read) override;
    eng::Task<> SendPostAsync(std::string relativeUrl, JsonBodyWriter write, eng::CancellationToken cancellationToken,
                              JsonBodyReader read) override;

private:
    using Attempt = std::function<eng::Task<>(eng::CancellationToken)>;
    // The attempt must start a fresh request on each call, because it may be called twice. The
    // same cancellation token serves the first try, the refresh and the repeat.
    eng::Task<> ExecuteAsync(Attempt attempt, eng::CancellationToken cancellationToken);

    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<IServerCommunicator> _serverCommunicator;
    std::shared_ptr<IAuthenticationService> _authenticationService;
};

}  // namespace carrom
