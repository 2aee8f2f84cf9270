#pragma once
#include <memory>

#include "engine/di/Resolver.h"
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

// The token request goes without a bearer header, through the plain communicator. Requests are not
// merged: each answer is applied when it comes, the last one winning. It keeps the server paths that
// stood when it was made.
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
    void ChangeState(AuthenticationState state);

    ServerCommunicatorConfig _serverCommunicatorConfig;
    std::shared_ptr<DeviceInfoProvider> _deviceInfoProvider;
    std::shared_ptr<IServerCommunicator> _serverCommunicator;
    std::shared_ptr<AuthenticationSaveFile> _authenticationSaveFile;
    std::shared_ptr<BuildInfo> _buildInfo;
    std::shared_ptr<ILogger> _logger;
    RequestHeaders _headers;
    AuthenticationState _state = AuthenticationState::SignedOut;
    eng::Event<> _signedIn;
    eng::Event<> _signedOut;
    eng::Event<> _expired;
};

}  // namespace carrom
