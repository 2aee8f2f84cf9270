/*
 * Ties the first token request to the container's initialization step: the object keeps the
 * service and the logger until Initialize hands both to a detached coroutine.
 */
#pragma once
#include <memory>

#include "engine/di/IInitializable.h"
#include "engine/di/Resolver.h"
#include "foundation/log/ILogger.h"
#include "server/auth/IAuthenticationService.h"

namespace carrom {

// Gets the server token once at start-up, without holding up the start.
class AuthenticationServiceInitializer final : public eng::IInitializable {
public:
    explicit AuthenticationServiceInitializer(std::shared_ptr<IAuthenticationService> authenticationService);
    static std::shared_ptr<AuthenticationServiceInitializer> Create(eng::Resolver& resolver);

    void Initialize() override;

private:
    // Static, so the coroutine has no `this` that could dangle after the initializer is destroyed.
    static eng::Task<> InitializeAsync(std::shared_ptr<IAuthenticationService> service,
                                       std::shared_ptr<ILogger> logger);

    std::shared_ptr<IAuthenticationService> _authenticationService;
    std::shared_ptr<ILogger> _logger;
};

}  // namespace carrom
