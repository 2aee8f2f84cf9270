/*
 * Runs game server requests under the player's bearer headers and repeats a POST once when its
 * token is refused. Both Send methods pack their request into an attempt, a callable that can be
 * started more than once, and hand it to ExecuteAsync. That method runs it, has the authentication
 * service renew the token after a 401, and runs it again. Whatever failure is left at the end is
 * logged at debug level and thrown on to the caller.
 */
#include "server/AuthenticatedServerCommunicator.h"

#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "foundation/log/LogManager.h"
#include "server/http/HttpServiceException.h"

namespace carrom {

AuthenticatedServerCommunicator::AuthenticatedServerCommunicator(
    std::shared_ptr<IServerCommunicator> serverCommunicator,
    std::shared_ptr<IAuthenticationService> authenticationService)
    : _logger(LogManager::Current().GetLogger(typeid(AuthenticatedServerCommunicator))),
      _serverCommunicator(std::move(serverCommunicator)),
      _authenticationService(std::move(authenticationService)) {}

std::shared_ptr<AuthenticatedServerCommunicator> AuthenticatedServerCommunicator::Create(eng::Resolver& resolver) {
    return std::make_shared<AuthenticatedServerCommunicator>(resolver.Get<IServerCommunicator>(),
                                                             resolver.Get<IAuthenticationService>());
}

eng::Task<> AuthenticatedServerCommunicator::SendGetAsync(std::string relativeUrl,
                                                          eng::CancellationToken cancellationToken,
                                                          JsonBodyReader read) {
    auto server = _serverCommunicator;
    auto auth = _authenticationService;
    // The headers are asked for inside the attempt, not here, so a second run picks up the token
    // the refresh has stored. The attempt holds its own shared pointers and does not touch this
    // object.
    Attempt attempt = [server, auth, relativeUrl = std::move(relativeUrl),
                       read = std::move(read)](eng::CancellationToken token) {
        return server->SendGetAsync(relativeUrl, auth->Headers(), token, read);
    };
    eng::Task<> execution = ExecuteAsync(std::move(attempt), cancellationToken);
    co_await execution;
}

eng::Task<> AuthenticatedServerCommunicator::SendPostAsync(std::string relativeUrl, JsonBodyWriter write,
                                                           eng::CancellationToken cancellationToken,
                                                           JsonBodyReader read) {
    auto server = _serverCommunicator;
    auto auth = _authenticationService;
    // The path, writer and reader are passed on as copies, since moving them out would leave the
    // repeat with nothing to send.
    Attempt attempt = [server, auth, relativeUrl = std::move(relativeUrl), write = std::move(write),
                       read = std::move(read)](eng::CancellationToken token) {
        return server->SendPostAsync(relativeUrl, write, auth->Headers(), token, read);
    };
    eng::Task<> execution = ExecuteAsync(std::move(attempt), cancellationToken);
    co_await execution;
}

// One refresh and one repetition, only for a POST answered 401: a failed GET is a bare
// WebRequestException and goes straight to the caller.
eng::Task<> AuthenticatedServerCommunicator::ExecuteAsync(Attempt attempt, eng::CancellationToken cancellationToken) {
    // C++ does not allow co_await inside a catch handler, so the handlers only note the outcome
    // here and the refresh runs after them.
    std::exception_ptr failure;
    bool refresh = false;
    try {
        eng::Task<> first = attempt(cancellationToken);
        co_await first;
        co_return;
    } catch (const HttpServiceException& e) {
        // The inner exception may be null. Such a failure is kept for the caller like any other,
        // but without the error line.
        if (const WebRequestException* inner = e.InnerWebRequest(); inner && inner->ResponseCode() == 401) {
            refresh = true;
        } else {
            if (inner) _logger->Error("Server request failed", *inner);
            failure = std::current_exception();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (refresh) {
        // An error from the refresh or from the second attempt replaces the first one. After 401,
        // refresh and 401 again, the caller gets the second 401 and no further refresh is tried.
        try {
            _logger->Debug("ResponseCode 401, refresh token...");
            eng::Task<> refreshToken = _authenticationService->UpdateTokenAsync(cancellationToken);
            co_await refreshToken;
            eng::Task<> second = attempt(cancellationToken);
            co_await second;
            _logger->Debug("Retry with refresh token...");
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Each path that gets here has set the failure. It is thrown locally just to read its text for
    // the log; the empty handler lets other exception types through to the final rethrow.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        _logger->Debug("[Server Communicator] " + eng::ExceptionText(e));
    } catch (...) {
    }
    std::rethrow_exception(failure);
}

}  // namespace carrom
