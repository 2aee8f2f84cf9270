#include "server/leaderboard/LeaderboardService.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/tasks/CancellationToken.h"
#include "server/http/WebRequestException.h"

namespace carrom {

LeaderboardService::LeaderboardService(std::shared_ptr<IAuthenticatedServerCommunicator> serverCommunicator,
                                       std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                                       std::shared_ptr<IAuthenticationService> authenticationService)
    : _serverCommunicator(std::move(serverCommunicator)),
      _serverConfig(remoteGlobalConfig->Data().ServerCommunicatorConfig),
      _authenticationService(std::move(authenticationService)) {}

std::shared_ptr<LeaderboardService> LeaderboardService::Create(eng::Resolver& resolver) {
    return std::make_shared<LeaderboardService>(resolver.Get<IAuthenticatedServerCommunicator>(),
                                                resolver.Get<RemoteGlobalConfig>(),
                                                resolver.Get<IAuthenticationService>());
}

eng::Task<LeaderboardResponse> LeaderboardService::GetLeaderboardListsAsync(eng::CancellationToken cancellationToken) {
    eng::CompletionSource<LeaderboardResponse> source;
    // A failed request leaves the answer open (the boards then show nothing), but a caller that stops
    // waiting is let go. The registration holds itself until the token fires or its source goes; the
    // token is not captured, so nothing holds the token's state in a circle.
    auto stopWaiting = std::make_shared<eng::CancellationTokenRegistration>();
    *stopWaiting = cancellationToken.Register([source, stopWaiting]() mutable { source.TrySetCanceled(); });
    auto task = source.Task();
    eng::Forget(FetchAsync(_serverCommunicator, _authenticationService, _serverConfig.LeaderBoardDataPath, source,
                           cancellationToken));
    return task;
}

eng::Task<> LeaderboardService::FetchAsync(std::shared_ptr<IAuthenticatedServerCommunicator> communicator,
                                           std::shared_ptr<IAuthenticationService> authentication, std::string path,
                                           eng::CompletionSource<LeaderboardResponse> source,
                                           eng::CancellationToken cancellationToken) {
    bool refresh = false;
    std::string refusal;
    try {
        auto get = communicator->GetAsync<LeaderboardResponse>(path, cancellationToken);
        auto answer = co_await std::move(get);
        if (answer) source.TrySetResult(std::move(*answer));
        co_return;
    } catch (const WebRequestException& e) {
        if (e.ResponseCode() != 401) co_return;
        refresh = true;
        refusal = e.what();
    } catch (const eng::OperationCanceledException& e) {
        eng::EngineLog::Error(std::string("LeaderboardService ") + eng::ExceptionText(e));
        source.TrySetCanceled(cancellationToken);
        co_return;
    } catch (const std::exception& e) {
        eng::EngineLog::Error(std::string("LeaderboardService ") + eng::ExceptionText(e));
        co_return;
    }
    if (refresh) {
        co_await authentication->UpdateTokenAsync(cancellationToken);
        // Nobody waits on this error: it goes to the log as an unobserved one would.
        eng::EngineLog::Exception(WebRequestException(WebRequestException::Result::ProtocolError, 401, refusal));
    }
}

}  // namespace carrom
