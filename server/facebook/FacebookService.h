#pragma once
#include <functional>
#include <memory>

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Resolver.h"
#include "engine/reactive/Subscription.h"
#include "engine/sdk/SocialSignIn.h"
#include "foundation/game/DailyRewardSaveFile.h"
#include "foundation/game/FacebookConfig.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/log/ILogger.h"
#include "menus/skins/SkinInfo.h"
#include "server/auth/IAuthenticationService.h"
#include "server/facebook/AvatarSaveFile.h"
#include "server/sync/DataSyncService.h"

namespace carrom {

// Social sign-in: logs in with the provider, imports the first name and picture of a new identity,
// signs in on the game server with it and pulls the server's copy; logout resets all local progress
// and starts a fresh anonymous account. It keeps the sign-in settings that stood when it was made.
class FacebookService final : public eng::IInitializable,
                              public eng::IDisposable,
                              public std::enable_shared_from_this<FacebookService> {
public:
    static constexpr const char* IdentityAvatar = "IdentityAvatar";

    // Starting local progress afresh at logout, one step per owner of that progress.
    struct ProgressResets {
        std::function<void()> ClearAllChests;
        std::function<void()> SetInitialMissions;
        std::function<void()> SetInitialSeason;
    };

    struct Services {
        std::shared_ptr<eng::ISocialSignIn> sdk;
        std::shared_ptr<IAuthenticationService> authenticationService;
        std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig;
        std::shared_ptr<UserSaveFile> userSaveFile;
        std::shared_ptr<DailyRewardSaveFile> dailyRewardSaveFile;
        std::shared_ptr<AvatarSaveFile> avatarSaveFile;
        std::shared_ptr<DataSyncService> dataSyncService;
        ProgressResets resets;
        // The sprite catalogue that shows the imported picture as an avatar; none in a run without menus.
        std::shared_ptr<SkinInfo> skinInfo;
    };

    explicit FacebookService(Services services);
    static std::shared_ptr<FacebookService> Create(eng::Resolver& resolver);

    const FacebookConfig& Config() const { return _config; }

    void Initialize() override;
    void Dispose() override;

    // True while the current player has no social identity.
    bool ShowLoginOffers() const;
    // A login asked for now goes to the provider; otherwise it only starts the game account it needs.
    bool CanLogIn() const { return _services.authenticationService->IsSignedIn(); }
    void Login(std::function<void()> optionalCallback = {}, std::function<void()> implicitCallback = {});
    void Logout();

    // The picture imported at the last login, until logout.
    std::shared_ptr<eng::Texture> IdentityAvatarTexture() const { return _identityAvatar; }

private:
    void RefreshToken();
    void OnLogin(const eng::SocialLoginResult& result, std::function<void()> optionalCallback,
                 std::function<void()> implicitCallback);
    void OnPicture(const eng::SocialGraphResult& result);
    void OnName(const eng::SocialGraphResult& result);
    static eng::Task<> SignInAndPullAsync(std::shared_ptr<IAuthenticationService> authentication,
                                          std::shared_ptr<DataSyncService> dataSync,
                                          std::shared_ptr<UserSaveFile> userSave, eng::SocialAccessToken accessToken);
    eng::Task<> UnlinkAsync();

    Services _services;
    FacebookConfig _config;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<eng::Texture> _identityAvatar;
    eng::Subscription _signedInAfterLogout;
};

}  // namespace carrom
