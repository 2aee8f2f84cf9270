#pragma once
#include <string>

#include "engine/reactive/Event.h"
#include "engine/sdk/SocialAccessToken.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "server/auth/AuthenticationData.h"
#include "server/http/IHttpService.h"

namespace carrom {

// The device's account on the game server, its bearer token and the local profiles.
class IAuthenticationService {
public:
    virtual ~IAuthenticationService() = default;

    virtual eng::Event<>& SignedIn() = 0;
    virtual eng::Event<>& SignedOut() = 0;
    virtual eng::Event<>& Expired() = 0;

    virtual bool IsSignedIn() const = 0;
    virtual bool IsAuthorized() const = 0;
    virtual bool IsExpired() const = 0;
    // The current profile's stored token; empty without a current profile.
    virtual std::string AccessToken() const = 0;
    virtual std::string PlayerId() const = 0;
    // The current profile, or null.
    virtual const carrom::PlayerInfo* PlayerInfo() const = 0;
    virtual bool CurrentPlayerHasProvider(const std::string& providerKey) const = 0;
    virtual bool HasProviderIdentity(const std::string& userId) const = 0;

    virtual eng::Task<> SignInAnonymouslyAsync(eng::CancellationToken ct) = 0;
    virtual eng::Task<> SignInWithFacebookAsync(eng::SocialAccessToken accessToken, eng::CancellationToken ct) = 0;
    virtual eng::Task<> LinkWithFacebookAsync(eng::SocialAccessToken accessToken, eng::CancellationToken ct) = 0;
    virtual eng::Task<> RefreshFacebookTokenAsync(std::string accessToken, eng::CancellationToken ct) = 0;
    virtual eng::Task<> UnlinkFacebookAsync(eng::CancellationToken ct) = 0;
    // Not offered: fails at once.
    virtual eng::Task<> DeleteAccountAsync() = 0;
    virtual void SignOut() = 0;
    virtual void SwitchProfile(const std::string& profile) = 0;
    // The token request. It never fails: its errors are logged.
    virtual eng::Task<> UpdateTokenAsync(eng::CancellationToken cancellationToken) = 0;
    // The headers for the game server: "Authorization" once a token request has succeeded in this run.
    virtual const RequestHeaders& Headers() const = 0;
};

}  // namespace carrom
