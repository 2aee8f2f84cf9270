/*
 * Gets a bearer token for the current profile from the game server and moves the sign-in state
 * along with it. The Facebook calls first edit the save file and then go on to UpdateTokenAsync,
 * which shares or queues requests and leaves the exchange itself to RequestTokenAsync. A good
 * answer goes into the save file, then into `_headers`, then through ChangeState to the listeners.
 * `_profileChanges` ties an answer to its profile, so code that changes the current profile has to
 * raise it before asking for a token.
 */
#include "server/auth/AuthenticationService.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/log/LogManager.h"
#include "server/auth/ProviderKeys.h"

namespace carrom {

const char* AuthenticationStateName(AuthenticationState state) {
    switch (state) {
        case AuthenticationState::SignedOut:
            return "SignedOut";
        case AuthenticationState::SigningIn:
            return "SigningIn";
        case AuthenticationState::Authorized:
            return "Authorized";
        case AuthenticationState::Refreshing:
            return "Refreshing";
        case AuthenticationState::Expired:
            return "Expired";
    }
    // The switch has no default, so a compiler that checks enum switches can report a state added
    // without a name; this line serves values outside the enumeration.
    return "";
}

AuthenticationService::AuthenticationService(std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                                             std::shared_ptr<AuthenticationSaveFile> authenticationSaveFile,
                                             std::shared_ptr<IServerCommunicator> serverCommunicator,
                                             std::shared_ptr<DeviceInfoProvider> deviceInfoProvider,
                                             std::shared_ptr<BuildInfo> buildInfo)
    : _serverCommunicatorConfig(remoteGlobalConfig->Data().ServerCommunicatorConfig),
      _deviceInfoProvider(std::move(deviceInfoProvider)),
      _serverCommunicator(std::move(serverCommunicator)),
      _authenticationSaveFile(std::move(authenticationSaveFile)),
      _buildInfo(std::move(buildInfo)),
      _logger(LogManager::Current().GetLogger(typeid(AuthenticationService))) {}

std::shared_ptr<AuthenticationService> AuthenticationService::Create(eng::Resolver& resolver) {
    return std::make_shared<AuthenticationService>(
        resolver.Get<RemoteGlobalConfig>(), resolver.Get<AuthenticationSaveFile>(), resolver.Get<IServerCommunicator>(),
        resolver.Get<DeviceInfoProvider>(), resolver.Get<BuildInfo>());
}

// Expired still counts as signed in, though IsAuthorized is false for it. FacebookService::Login
// relies on this to go straight to the social login instead of asking for an anonymous account
// first.
bool AuthenticationService::IsSignedIn() const {
    return _state == AuthenticationState::Authorized || _state == AuthenticationState::Refreshing ||
           _state == AuthenticationState::Expired;
}

bool AuthenticationService::IsAuthorized() const {
    return _state == AuthenticationState::Authorized || _state == AuthenticationState::Refreshing;
}

// Reads the save file and not `_state`: a token stored earlier comes back even while the state is
// SignedOut.
std::string AuthenticationService::AccessToken() const {
    const std::string* token = _authenticationSaveFile->CurrentPlayerToken();
    return token ? *token : std::string();
}

bool AuthenticationService::CurrentPlayerHasProvider(const std::string& providerKey) const {
    return _authenticationSaveFile->CurrentPlayerHasProviderIdentity(providerKey);
}

bool AuthenticationService::HasProviderIdentity(const std::string& userId) const {
    return _authenticationSaveFile->HasProviderIdentity(userId) != nullptr;
}

eng::Task<> AuthenticationService::UpdateTokenAsync(eng::CancellationToken cancellationToken) {
    // Without a configured server the game plays offline: there is nobody to ask, and nothing went wrong.
    if (_serverCommunicatorConfig.BaseUrl.empty()) {
        _logger->Info("No game server is configured; the game plays offline");
        co_return;
    }
    // A loop, because one request can have several waiters. Say the request for profile 0 is out,
    // the profile switches, and B and C arrive: B wakes, finds the slot empty and starts the
    // request for profile 1; C then finds that one, sees that the profiles match, and shares it.
    while (_tokenRequest) {
        // Copied: the request under way ends (and is cleared) while this waits.
        TokenRequest running = *_tokenRequest;
        // Compared before the wait: what counts is the profile that was current when this caller
        // asked. A sharer returns without a retry even when the shared request failed, and its own
        // cancellation token plays no part.
        bool sameProfile = running.profile == _profileChanges;
        co_await running.done.Task();
        if (sameProfile) co_return;
    }
    _tokenRequest = TokenRequest{_profileChanges, {}};
    eng::CompletionSource<> done = _tokenRequest->done;
    co_await RequestTokenAsync(cancellationToken);
    // Cleared before the signal: a waiter resumed inside TrySetResult would otherwise find the
    // finished request still in the slot and take it for one under way. `done` was copied out
    // above because this line destroys the original.
    _tokenRequest.reset();
    done.TrySetResult();
}

eng::Task<> AuthenticationService::RequestTokenAsync(eng::CancellationToken cancellationToken) {
    AuthenticationRequest request;
    request.UserId = _authenticationSaveFile->CurrentPlayerId();
    request.AppVersion = _buildInfo ? _buildInfo->GetFullVersionName() : std::string();
    request.DeviceInfo = _deviceInfoProvider->GetInfo();
    // Taken before the first suspension. If it is 3 and SwitchProfile runs while the answer is on
    // its way, the counter reads 4 afterwards and the answer is dropped.
    const uint64_t asked = _profileChanges;
    try {
        RequestHeaders noBearer;
        auto post = _serverCommunicator->PostAsync<AuthenticationRequest, AuthenticationResponse>(
            _serverCommunicatorConfig.AuthenticationPath, std::move(request), std::move(noBearer), cancellationToken);
        auto answer = co_await std::move(post);
        // Both throws land in the handler below, before anything has been stored, so a bad answer
        // leaves the save file, the headers and the state as they were.
        if (!answer) throw std::runtime_error("The token request was answered with nothing");
        if (answer->Token.empty()) throw std::runtime_error("The token request was answered without a token");
        // The profile switched while the request was out: this account is not the current profile's, whose
        // own request waits behind this one.
        if (asked != _profileChanges) {
            _logger->Debug("A token answer came for a profile that is no longer current; it is left unused");
            co_return;
        }
        const std::string* providerToken = _authenticationSaveFile->CurrentPlayerProviderToken();
        _authenticationSaveFile->ChangeCredentials(answer->UserId, answer->Token,
                                                   providerToken ? *providerToken : std::string());
        // Set before ChangeState, so that a listener which reacts to the sign-in by calling the
        // server already finds the new header and the stored credentials.
        SetHeader(_headers, "Authorization", "Bearer " + answer->Token);
        _logger->Debug("Token update succeeded");
        ChangeState(AuthenticationState::Authorized);
    } catch (const std::exception& e) {
        _logger->Error("UpdateTokenAsync error", e);
    }
}

void AuthenticationService::ChangeState(AuthenticationState state) {
    // A token renewed while already Authorized stops here and raises no event.
    if (state == _state) return;
    AuthenticationState old = _state;
    _logger->Debug(std::string("Moved from state [") + AuthenticationStateName(old) + "] to [" +
                   AuthenticationStateName(state) + "]");
    _state = state;
    StateChanged.Raise(old, state);
    // SignedOut to Authorized raises StateChanged and then `_signedIn`; Refreshing to Authorized
    // raises StateChanged alone, since the player was signed in all along. In the same way
    // SigningIn to SignedOut is no sign-out, as no sign-in had been completed.
    if (state == AuthenticationState::SignedOut && old != AuthenticationState::SigningIn)
        _signedOut.Raise();
    else if (state == AuthenticationState::Expired)
        _expired.Raise();
    else if (state == AuthenticationState::Authorized && old != AuthenticationState::Refreshing)
        _signedIn.Raise();
}

// A call in another state is logged and dropped, not reported to the caller as a failure.
eng::Task<> AuthenticationService::SignInAnonymouslyAsync(eng::CancellationToken ct) {
    if (_state != AuthenticationState::SignedOut && _state != AuthenticationState::Expired) {
        _logger->Debug(std::string("Incorrect state for authentication: ") + AuthenticationStateName(_state));
        co_return;
    }
    co_await UpdateTokenAsync(ct);
}

eng::Task<> AuthenticationService::SignInWithFacebookAsync(eng::SocialAccessToken accessToken,
                                                           eng::CancellationToken ct) {
    if (const carrom::PlayerInfo* known = _authenticationSaveFile->HasProviderIdentity(accessToken.UserId)) {
        // The switch comes first because the next call acts on the current profile, and
        // RequestTokenAsync later reads the provider token from that profile too.
        SwitchProfile(known->Id);
        _authenticationSaveFile->SetCurrentPlayerProviderToken(ProviderKeys::Facebook);
        co_await UpdateTokenAsync(ct);
        co_return;
    }
    // If the current profile is linked to Facebook user A and the unknown user B logs in, B gets a
    // new empty profile rather than a place beside A. A profile without a Facebook identity is
    // kept and linked, so its account carries over.
    if (_authenticationSaveFile->CurrentPlayerHasProviderIdentity(ProviderKeys::Facebook)) SignOut();
    co_await LinkWithFacebookAsync(std::move(accessToken), ct);
}

eng::Task<> AuthenticationService::LinkWithFacebookAsync(eng::SocialAccessToken accessToken,
                                                         eng::CancellationToken ct) {
    _authenticationSaveFile->AddCurrentPlayerIdentity(accessToken);
    _authenticationSaveFile->SetCurrentPlayerProviderToken(ProviderKeys::Facebook);
    co_await UpdateTokenAsync(ct);
}

// The token is taken by value because callers start this with eng::Forget: the coroutine needs its
// own copy once the SDK callback has returned.
eng::Task<> AuthenticationService::RefreshFacebookTokenAsync(std::string accessToken, eng::CancellationToken ct) {
    carrom::PlayerInfo* player = _authenticationSaveFile->CurrentPlayer();
    Identity* identity = nullptr;
    if (player) {
        for (auto& candidate : player->Identities) {
            if (candidate.TypeId == ProviderKeys::Facebook) {
                identity = &candidate;
                break;
            }
        }
    }
    if (!identity) {
        _logger->Debug("No facebook identity to refresh in current user data");
        co_return;
    }
    // Stored before the request, so the fresh social token is kept even if the game server does
    // not answer. `identity` points into the player's list and is not used after the suspension.
    identity->Token = std::move(accessToken);
    _authenticationSaveFile->Save();
    co_await UpdateTokenAsync(ct);
}

// Coming from Authorized, the state has to leave that value, or ChangeState would see no change
// and SignedIn would stay silent. FacebookService waits for that event after a logout to release
// its uploads.
eng::Task<> AuthenticationService::UnlinkFacebookAsync(eng::CancellationToken ct) {
    SignOut();
    // Set directly: the next successful token request signs in afresh and says so.
    _state = AuthenticationState::SignedOut;
    co_await UpdateTokenAsync(ct);
}

eng::Task<> AuthenticationService::DeleteAccountAsync() {
    throw std::logic_error("Deleting the account is not implemented");
    co_return;
}

void AuthenticationService::SignOut() {
    // Makes a request still under way stale: its answer is left unused instead of being written
    // into the new profile.
    ++_profileChanges;
    _authenticationSaveFile->AddNewPlayer();
    _authenticationSaveFile->SetCurrentPlayerId("");
    _authenticationSaveFile->Save();
}

// Asks for no token itself; the caller follows with UpdateTokenAsync. Switching to the profile
// that is already current counts as a change too.
void AuthenticationService::SwitchProfile(const std::string& profile) {
    ++_profileChanges;
    _authenticationSaveFile->SetCurrentPlayerId(profile);
    _authenticationSaveFile->Save();
}

}  // namespace carrom
