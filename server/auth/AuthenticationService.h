#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/di/Resolver.h"
#include "engine/tasks/CompletionSource.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/ServerCommunicatorConfig.h"
#include "foundation/log/ILogger.h"
#include "framework/ui/BuildInfo.h"
#include "server/IServerCommunicator.h"
#include "server/auth/AuthenticationRequest.h"
#include "server/auth/AuthenticationSaveFile.h"
#include "server/auth/DeviceInfoProvider.h"
#include "server/auth/IAuthenticationService.h"

namespace carrom {

// The token request goes without a bearer header, through the plain communicator. One request is under
// way at a time: another for the same profile shares it, and one for another profile waits for it to
// end, so that an install never asks for a second account while its first answer is on the way, and
// every answer lands on the profile that asked. It keeps the server paths that stood when it was made.
class AuthenticationService final : public IAuthenticationService {
public:
    AuthenticationService(std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                          std::shared_ptr<AuthenticationSaveFile> authenticationSaveFile,
                          std::shared_ptr<IServerCommunicator> serverCommunicator,
                          std::shared_ptr<DeviceInfoProvider> deviceInfoProvider, std::shared_ptr<BuildInfo> buildInfo);
    static std::shared_ptr<AuthenticationService> Create(eng::Resolver& resolver);

    AuthenticationState State() const { return _state; }
    // Raised with the old and the new state.
    eng::Event<AuthenticationState, AuthenticationState> StateChanged;
    const ServerCommunicatorConfig& Config() const { return _serverCommunicatorConfig; }

    eng::Event<>& SignedIn() override { return _signedIn; }
    eng::Event<>& SignedOut() override { return _signedOut; }
    eng::Event<>& Expired() override { return _expired; }
    bool IsSignedIn() const override;
    bool IsAuthorized() const override;
    bool IsExpired() const override { return _state == AuthenticationState::Expired; }
    std::string AccessToken() const override;
    std::string PlayerId() const override { return _authenticationSaveFile->CurrentPlayerId(); }
    const carrom::PlayerInfo* PlayerInfo() const override { return _authenticationSaveFile->CurrentPlayer(); }
    bool CurrentPlayerHasProvider(const std::string& providerKey) const override;
    bool HasProviderIdentity(const std::string& userId) const override;

    eng::Task<> SignInAnonymouslyAsync(eng::CancellationToken ct) override;
    eng::Task<> SignInWithFacebookAsync(eng::SocialAccessToken accessToken, eng::CancellationToken ct) override;
    eng::Task<> LinkWithFacebookAsync(eng::SocialAccessToken accessToken, eng::CancellationToken ct) override;
    eng::Task<> RefreshFacebookTokenAsync(std::string accessToken, eng::CancellationToken ct) override;
    eng::Task<> UnlinkFacebookAsync(eng::CancellationToken ct) override;
    eng::Task<> DeleteAccountAsync() override;
    void SignOut() override;
    void SwitchProfile(const std::string& profile) override;
    eng::Task<> UpdateTokenAsync(eng::CancellationToken cancellationToken) override;
    const RequestHeaders& Headers() const override { return _headers; }

private:
    // The token request under way: the profile it asks for (by `_profileChanges` when it started) and
    // its end, which every sharer awaits.
    struct TokenRequest {
        uint64_t profile = 0;
        eng::CompletionSource<> done;
    };

    void ChangeState(AuthenticationState state);
    eng::Task<> RequestTokenAsync(eng::CancellationToken cancellationToken);

    ServerCommunicatorConfig _serverCommunicatorConfig;
    std::shared_ptr<DeviceInfoProvider> _deviceInfoProvider;
    std::shared_ptr<IServerCommunicator> _serverCommunicator;
    std::shared_ptr<AuthenticationSaveFile> _authenticationSaveFile;
    std::shared_ptr<BuildInfo> _buildInfo;
    std::shared_ptr<ILogger> _logger;
    RequestHeaders _headers;
    AuthenticationState _state = AuthenticationState::SignedOut;
    std::optional<TokenRequest> _tokenRequest;
    // Counts the changes of the current profile (a switch, a new empty one).
    uint64_t _profileChanges = 0;
    eng::Event<> _signedIn;
    eng::Event<> _signedOut;
    eng::Event<> _expired;
};

}  // namespace carrom
