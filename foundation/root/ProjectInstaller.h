#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "chests/luckyshot/LuckyShotConfig.h"
#include "engine/di/Installer.h"
#include "engine/sdk/ads/AdNetworkSettings.h"
#include "engine/sdk/store/IStore.h"
#include "server/auth/AuthenticationSaveFile.h"
#include "server/facebook/AvatarSaveFile.h"
#include "foundation/game/ChestsSaveFile.h"
#include "foundation/game/ConfigAsset.h"
#include "foundation/game/DailyRewardSaveFile.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/SettingsSaveFile.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/save/local/UserFilesConfig.h"
#include "framework/sound/ISoundController.h"
#include "framework/ui/BuildInfo.h"
#include "menus/navigation/SceneNavigator.h"
#include "match/flow/ProfileCreatorConfig.h"
#include "match/flow/SessionDataController.h"
#include "menus/navigation/SceneNavigator.h"
#include "menus/skins/SkinInfo.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "season/leagues/LeagueConfig.h"
#include "season/levels/LevelConfig.h"
#include "season/missions/MissionsSaveFile.h"
#include "store/billing/BillingConfig.h"
#include "store/shop/ProductInfo.h"

namespace carrom {

// The game's project-wide installer: every long-lived service, bound in one fixed order of steps, with
// the few things done on the way (logging, analytics, the sound controller, reading every save, the
// start-up statistics). Eager services are made by the container once the last step has bound its
// services, so a service bound early may take one bound later, and the services that copy settings in
// their constructors copy what the configuration carried before the stored document was applied.
//
// Each subsystem puts its bindings in its own step. The steps of subsystems that are not in the game
// yet bind nothing so far.
class ProjectInstaller final : public eng::Installer {
public:
    enum class Step {
        Logging,
        RemoteConfiguration,
        Billing,
        SocialSignIn,
        ApplicationSupport,
        Analytics,
        Sound,
        SceneNavigation,
        Saves,
        ConfigurationAssets,
        FriendNotifications,
        Level,
        Statistics,
        Server,
        RealTimeCommunication,
        Missions,
        Chests,
        Advertisements,
        DataProviders,
        Authentication,
        Friends,
        BattlePass,
    };
    static constexpr int StepCount = static_cast<int>(Step::BattlePass) + 1;
    static std::string_view StepName(Step step);

    // What the project is configured with: its save files, configuration assets and scene objects.
    struct References {
        std::shared_ptr<UserFilesConfig> userFilesConfig;
        std::shared_ptr<UserSaveFile> userSaveFile;
        std::shared_ptr<SettingsSaveFile> settingsSaveFile;
        std::shared_ptr<DailyRewardSaveFile> dailyRewardSaveFile;
        std::shared_ptr<MissionsSaveFile> missionsSaveFile;
        std::shared_ptr<ChestsSaveFile> chestsSaveFile;
        std::shared_ptr<AuthenticationSaveFile> authenticationSaveFile;
        std::shared_ptr<BattlePassSaveFile> battlePassSaveFile;
        std::shared_ptr<AvatarSaveFile> avatarSaveFile;
        // A component of the project's objects; it must outlive the run's sounds.
        ISoundController* soundController = nullptr;
        std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig;
        std::shared_ptr<BillingConfig> billingConfig;
        // The store to buy from; the desktop store when none is given.
        std::shared_ptr<eng::sdk::IPurchasing> purchasing;
        std::shared_ptr<LuckyShotConfig> luckyShotConfig;
        // The shop's gem and coin packs; none leaves the shop to its own.
        std::shared_ptr<ProductConfig> productConfig;
        std::shared_ptr<LeagueConfig> leagueConfig;
        std::shared_ptr<LevelConfig> levelConfig;
        std::shared_ptr<BuildInfo> buildInfo;
        std::shared_ptr<SkinInfo> skinInfo;
        // A component of the project's objects, injected by the project context.
        SceneNavigator* sceneNavigator = nullptr;
        // The opponents' profiles and the application's match session.
        std::shared_ptr<ProfileCreatorConfig> profileCreatorConfig;
        SessionDataController* sessionDataController = nullptr;
    };

    // Called as each step begins, with the container as the earlier steps left it.
    using StepHook = std::function<void(Step, eng::Container&)>;

    explicit ProjectInstaller(References references);

    const References& Configured() const { return _references; }
    void SetStepHook(StepHook hook) { _stepHook = std::move(hook); }

    void InstallBindings(eng::Container& container) override;

    // The desktop network's fill and timings from the shipped settings; none are filled when those
    // cannot be read.
    static eng::sdk::AdNetworkSettings DesktopAdNetworkSettings(
        const std::filesystem::path& configFolder = ConfigAsset::Folder());

private:
    void Run(Step step, eng::Container& container);
    void InstallLogging();
    void InstallRemoteConfiguration(eng::Container& container);
    void InstallBilling(eng::Container& container);
    void InstallSocialSignIn(eng::Container& container);
    void InstallApplicationSupport(eng::Container& container);
    void InstallAnalytics();
    void InstallSound(eng::Container& container);
    void InstallSceneNavigation(eng::Container& container);
    void InstallSaves(eng::Container& container);
    void InstallConfigurationAssets(eng::Container& container);
    void InstallLevel(eng::Container& container);
    void TrackStart();
    void InstallServer(eng::Container& container);
    void InstallRealTimeCommunication(eng::Container& container);
    void InstallMissions(eng::Container& container);
    void InstallChests(eng::Container& container);
    void InstallAdvertisements(eng::Container& container);
    void InstallDataProviders(eng::Container& container);
    void InstallAuthentication(eng::Container& container);
    void InstallBattlePass(eng::Container& container);

    References _references;
    StepHook _stepHook;
};

}  // namespace carrom
