/*
 * Runs the Facebook login and logout and keeps the local saves in step with the account. A login
 * goes from the SDK to OnLogin, which books the reward for a new identity and asks for picture and
 * name, then to SignInAndPullAsync, which signs in, pulls the server's saves and settles the
 * reward. Logout wipes the local progress and holds uploads until a new account has its token. SDK
 * callbacks that need the service hold it weakly, so an answer that comes after its end is
 * ignored.
 */
#include "server/facebook/FacebookService.h"

#include <exception>
#include <span>
#include <utility>

#include "chests/ChestEngine.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "foundation/game/ChestsSaveFile.h"
#include "foundation/log/LogManager.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "season/missions/IMissionsSaveHandler.h"
#include "season/missions/MissionsSaveFile.h"
#include "server/auth/ProviderKeys.h"

namespace carrom {

// `_config` reads from `_services` because the parameter has already been moved from; `_services`
// therefore has to be declared before `_config` in the class.
FacebookService::FacebookService(Services services)
    : _services(std::move(services)),
      _config(_services.remoteGlobalConfig->Data().FacebookConfig),
      _logger(LogManager::Current().GetLogger(typeid(FacebookService))) {}

std::shared_ptr<FacebookService> FacebookService::Create(eng::Resolver& resolver) {
    // The owners of chests, missions and the season, made here as the start-up order has it; their
    // progress starts afresh from their own saves.
    resolver.Get<IMissionsSaveHandler>();
    resolver.Get<ChestEngine>();
    resolver.Get<BattlePassEngine>();
    auto chests = resolver.Get<ChestsSaveFile>();
    auto missions = resolver.Get<MissionsSaveFile>();
    auto battlePass = resolver.Get<BattlePassSaveFile>();
    // Filled by position, so the order has to match the fields of ProgressResets. The lambdas
    // share ownership of the save files, which keeps them alive for Logout.
    ProgressResets resets{
        [chests] { chests->Reset(); },
        [missions] { missions->Reset(); },
        [battlePass] { battlePass->Reset(); },
    };
    return std::make_shared<FacebookService>(Services{
        resolver.Get<eng::ISocialSignIn>(),
        resolver.Get<IAuthenticationService>(),
        resolver.Get<RemoteGlobalConfig>(),
        resolver.Get<UserSaveFile>(),
        resolver.Get<DailyRewardSaveFile>(),
        resolver.Get<AvatarSaveFile>(),
        resolver.Get<DataSyncService>(),
        std::move(resets),
        resolver.TryGet<SkinInfo>(),
    });
}

void FacebookService::Initialize() {
    // A reward owed by a game that ended after the link and before the server's copy came: no copy comes
    // for a linked account any more, so the reward is due now. Unlinked, it waits for the next login's.
    if (_services.authenticationService->CurrentPlayerHasProvider(ProviderKeys::Facebook))
        _services.userSaveFile->SettleLoginRewards();
    // Needs an owning shared_ptr, which does not exist yet during construction; this is why the
    // SDK is set up here and not in the constructor.
    std::weak_ptr<FacebookService> weak = weak_from_this();
    auto sdk = _services.sdk;
    if (sdk->IsInitialized()) {
        sdk->Init(
            [weak, sdk] {
                // Needs only the SDK, so it runs even when the service is gone.
                sdk->ActivateApp();
                if (auto self = weak.lock()) self->RefreshToken();
            },
            {});
        return;
    }
    // The first callback checks IsInitialized again, because being called does not prove success.
    // The second stops the game's clock while the game is hidden: false sets the time scale to 0,
    // true sets it back to 1.
    sdk->Init(
        [weak, sdk] {
            auto self = weak.lock();
            if (!self) return;
            if (sdk->IsInitialized())
                self->RefreshToken();
            else
                self->_logger->Debug("Failed to Initialize the Facebook SDK");
        },
        [](bool gameShown) { eng::Time::SetTimeScale(gameShown ? 1.0f : 0.0f); });
}

void FacebookService::Dispose() {
    // Drops the listener that UnlinkAsync leaves behind while no token request has succeeded since
    // the logout.
    _signedInAfterLogout.Dispose();
}

void FacebookService::RefreshToken() {
    if (!_services.sdk->IsLoggedIn()) return;
    auto authentication = _services.authenticationService;
    // Captures the authentication service and not this object, so the renewed token is still
    // stored if this service ends before the SDK answers.
    _services.sdk->RefreshCurrentAccessToken([authentication](const eng::SocialAccessToken& token) {
        eng::Forget(authentication->RefreshFacebookTokenAsync(token.TokenString, {}));
    });
}

// Goes by the identity stored in the current profile, not by whether the SDK is logged in.
bool FacebookService::ShowLoginOffers() const {
    return !_services.authenticationService->CurrentPlayerHasProvider(ProviderKeys::Facebook);
}

void FacebookService::Login(std::function<void()> optionalCallback, std::function<void()> implicitCallback) {
    if (!_services.authenticationService->IsSignedIn()) {
        // Only starts the anonymous account: neither callback runs, and the login has to be asked
        // for again once the state allows it.
        eng::Forget(_services.authenticationService->SignInAnonymouslyAsync({}));
        _logger->Debug("Initial anonymous authentication required for Facebook login");
        return;
    }
    std::weak_ptr<FacebookService> weak = weak_from_this();
    _services.sdk->LogInWithReadPermissions(
        _config.Permissions, [weak, optionalCallback = std::move(optionalCallback),
                              implicitCallback = std::move(implicitCallback)](const eng::SocialLoginResult& result) {
            if (auto self = weak.lock()) self->OnLogin(result, optionalCallback, implicitCallback);
        });
}

void FacebookService::OnLogin(const eng::SocialLoginResult& result, std::function<void()> optionalCallback,
                              std::function<void()> implicitCallback) {
    if (!_services.sdk->IsLoggedIn()) {
        _logger->Debug("User cancelled login");
        return;
    }
    // Runs for new and known identities alike, while `optionalCallback` runs only if the reward
    // was newly owed. A returning user thus loses the login button but is shown no reward.
    if (implicitCallback) implicitCallback();
    const std::string& socialUserId = result.AccessToken.UserId;
    // Has to be asked before SignInAndPullAsync, which adds the identity to the save file; after
    // that, a first login would look like a known one and get no reward, picture or name.
    if (!_services.authenticationService->HasProviderIdentity(socialUserId)) {
        // The identity is linked only once the game server has answered: the reward is booked against the
        // identity itself, in the write that owes it, so a game ended before the link rewards nobody twice.
        const CurrencyData& reward = _services.remoteGlobalConfig->Data().FacebookConfig.LoginReward;
        if (_services.userSaveFile->OweLoginReward(socialUserId, reward) && optionalCallback) optionalCallback();
        std::weak_ptr<FacebookService> weak = weak_from_this();
        // Picture and name are separate requests, so one can fail without costing the other.
        _services.sdk->GraphRequest(_config.AvatarQuery, [weak](const eng::SocialGraphResult& answer) {
            if (auto self = weak.lock()) self->OnPicture(answer);
        });
        _services.sdk->GraphRequest(_config.NameQuery, [weak](const eng::SocialGraphResult& answer) {
            if (auto self = weak.lock()) self->OnName(answer);
        });
    }
    eng::Forget(SignInAndPullAsync(_services.authenticationService, _services.dataSyncService, _services.userSaveFile,
                                   result.AccessToken));
}

// Works on its own shares of the services, so a login under way still settles its reward if this
// service goes first.
eng::Task<> FacebookService::SignInAndPullAsync(std::shared_ptr<IAuthenticationService> authentication,
                                                std::shared_ptr<DataSyncService> dataSync,
                                                std::shared_ptr<UserSaveFile> userSave,
                                                eng::SocialAccessToken accessToken) {
    eng::CancellationToken none;
    eng::Task<> signIn = authentication->SignInWithFacebookAsync(std::move(accessToken), none);
    // Comes before the pull, so that the saves are asked for under the account the login chose. A
    // failed token request does not show here, since UpdateTokenAsync logs it and returns; the
    // pull is tried all the same.
    co_await signIn;
    // The server's copy replaces the balances: an owed reward goes on top of it, whether it came or not.
    std::exception_ptr failure;
    try {
        eng::Task<> pull = dataSync->UpdateSavesAsync(none);
        co_await pull;
    } catch (...) {
        failure = std::current_exception();
    }
    // With 500 coins here, 800 in the server's copy and a reward of 100, settling before the pull
    // would end at 800 and lose the reward; settling here gives 900. The caught error is rethrown
    // only afterwards, so a failed pull does not cost the reward either.
    userSave->SettleLoginRewards();
    if (failure) std::rethrow_exception(failure);
}

void FacebookService::OnPicture(const eng::SocialGraphResult& result) {
    if (!result.Error.empty()) {
        _logger->Debug(result.Error);
        return;
    }
    auto bytes = std::span(reinterpret_cast<const uint8_t*>(result.Picture.data()), result.Picture.size());
    auto texture = eng::Texture::FromImage(bytes, IdentityAvatar);
    // Null when the bytes cannot be decoded; the earlier picture then stays in place.
    if (!texture) {
        _logger->Debug("The profile picture is not a picture");
        return;
    }
    _services.avatarSaveFile->Save(*texture);
    if (_services.skinInfo) _services.skinInfo->AddAvatar(texture);
    // Moved last, because the save and the skin list above still need the pointer.
    _identityAvatar = std::move(texture);
    // The skin's name is the same for every downloaded picture, so a second one would not change
    // the value; the forced notification makes the views redraw.
    _services.userSaveFile->Data().profile.avatarSkin.SetValueAndForceNotify(IdentityAvatar);
}

void FacebookService::OnName(const eng::SocialGraphResult& result) {
    if (!result.Error.empty()) {
        _logger->Debug(result.Error);
        return;
    }
    auto entry = result.Entries.find("first_name");
    // An answer without a first name leaves the player's name as it is.
    if (entry == result.Entries.end()) return;
    _services.userSaveFile->Data().profile.name.SetValueAndForceNotify(entry->second);
    _services.userSaveFile->Save();
}

void FacebookService::Logout() {
    _services.sdk->LogOut();
    // The wiped state must never reach the social account: uploads wait for the new anonymous token.
    _services.dataSyncService->HoldUploads();
    auto& userSave = *_services.userSaveFile;
    userSave.Reset();
    userSave.Load();
    // Set after Load, which could overwrite it, and before Save, so that the wiped profile does
    // not start the tutorial again.
    userSave.Data().completeTutorial = true;
    userSave.Save();
    _services.dailyRewardSaveFile->Reset();
    // The resets may be empty when the service is built without Create, so each is checked before
    // the call.
    if (_services.resets.ClearAllChests) _services.resets.ClearAllChests();
    if (_services.resets.SetInitialMissions) _services.resets.SetInitialMissions();
    if (_services.resets.SetInitialSeason) _services.resets.SetInitialSeason();
    if (_services.skinInfo) _services.skinInfo->RemoveAvatar();
    _identityAvatar.reset();
    _services.avatarSaveFile->Reset();
    // Comes last because the token it asks for releases the uploads: by then the saves must
    // already hold the wiped state.
    eng::Forget(UnlinkAsync());
}

// A request still out for the social profile cannot release the uploads: SignOut raises the
// profile counter, and that late answer is dropped before it can raise SignedIn.
eng::Task<> FacebookService::UnlinkAsync() {
    std::weak_ptr<FacebookService> weak = weak_from_this();
    auto authentication = _services.authenticationService;
    auto dataSync = _services.dataSyncService;
    // Whichever token request first gives the new account its token releases the uploads: this one,
    // or a later one if this one fails.
    _signedInAfterLogout = authentication->SignedIn().Subscribe([dataSync, weak] {
        if (auto self = weak.lock()) self->_signedInAfterLogout.Dispose();
        dataSync->ReleaseUploads();
    });
    eng::CancellationToken none;
    // Started only after the subscription is in place, or a quick answer could raise SignedIn with
    // nobody listening. Nothing after the wait touches `this`, so the service may be gone by then.
    eng::Task<> unlink = authentication->UnlinkFacebookAsync(none);
    co_await unlink;
}

}  // namespace carrom
