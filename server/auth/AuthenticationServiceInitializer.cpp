/*
 * Starts the first token request when the container initializes its objects and lets it run
 * detached, so Initialize returns without waiting for the server's answer.
 */
#include "server/auth/AuthenticationServiceInitializer.h"

#include <exception>
#include <utility>

#include "foundation/log/LogManager.h"

namespace carrom {

AuthenticationServiceInitializer::AuthenticationServiceInitializer(
    std::shared_ptr<IAuthenticationService> authenticationService)
    : _authenticationService(std::move(authenticationService)),
      _logger(LogManager::Current().GetLogger(typeid(AuthenticationServiceInitializer))) {}

std::shared_ptr<AuthenticationServiceInitializer> AuthenticationServiceInitializer::Create(eng::Resolver& resolver) {
    return std::make_shared<AuthenticationServiceInitializer>(resolver.Get<IAuthenticationService>());
}

void AuthenticationServiceInitializer::Initialize() {
    eng::Forget(InitializeAsync(_authenticationService, _logger));
}

// Holds its own shares: the answer may come after the container is gone.
eng::Task<> AuthenticationServiceInitializer::InitializeAsync(std::shared_ptr<IAuthenticationService> service,
                                                              std::shared_ptr<ILogger> logger) {
    logger->Debug("Initialize IAuthenticationService");
    try {
        eng::CancellationToken none;
        eng::Task<> update = service->UpdateTokenAsync(none);
        co_await update;
    } catch (const std::exception& e) {
        logger->Error("IAuthenticationService could not get a token", e);
        co_return;
    }
    // Says that the call has ended, not that a token came: AuthenticationService logs a failed
    // request itself and returns normally, and it does the same without a configured server. The
    // handler above is for errors that escape it.
    logger->Debug("Initialized IAuthenticationService");
}

}  // namespace carrom
