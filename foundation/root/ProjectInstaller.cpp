/*
 * Fills the project's container with the long-lived services and does the start-up work that has
 * to happen between bindings. The constructor checks the configured references, then
 * InstallBindings walks the steps in enum order and hands each one to Run, which calls the
 * matching private method. The methods share one set of references, so a save or configuration
 * object captured in one step is the same object another step binds. Factories copy the shared
 * pointers they need instead of the installer itself. The order matters where a step works at
 * once: the saves are read before the avatar picture is added and before the start is counted.
 */
#include "foundation/root/ProjectInstaller.h"

#include <stdexcept>
#include <utility>

#include "chests/ChestEngine.h"
#include "chests/ChestsTemplates.h"
#include "chests/luckyshot/LuckyShotInfo.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Folders.h"
#include "engine/di/Container.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/sdk/SocialSignIn.h"
#include "engine/sdk/ads/DesktopAdNetwork.h"
#include "engine/sdk/ads/HouseAdPresenter.h"
#include "engine/sdk/desktop/DesktopOpener.h"
#include "engine/tasks/Task.h"
#include "foundation/analytics/CloudAnalyticsFacadeExtension.h"
#include "foundation/analytics/TarnwickAnalytics.h"
#include "foundation/game/CommunicationSettings.h"
#include "foundation/game/ConfigAsset.h"
#include "foundation/game/RemoteConfigInstaller.h"
#include "foundation/game/Saturating.h"
#include "foundation/log/LogManager.h"
#include "framework/extras/ApplicationSupport.h"
#include "framework/serialize/JsonTextSerializer.h"
#include "framework/sound/SoundLoadSceneHandler.h"
#include "framework/sound/SoundManager.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/items/UpgradeEngine.h"
#include "menus/notifications/CarromNotificator.h"
#include "menus/settings/SettingsScreen.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/daily/DailyRewardService.h"
#include "season/levels/LevelController.h"
#include "season/missions/IMissionsSaveHandler.h"
#include "season/missions/MissionsEngine.h"
#include "season/missions/MissionsSaveHandler.h"
#include "server/AuthenticatedServerCommunicator.h"
#include "server/ServerCommunicator.h"
#include "server/auth/AuthenticationService.h"
#include "server/auth/AuthenticationServiceInitializer.h"
#include "server/auth/DeviceInfoProvider.h"
#include "server/facebook/FacebookService.h"
#include "server/http/HttpService.h"
#include "server/hub/SignalRCommunicator.h"
#include "server/leaderboard/LeaderboardService.h"
#include "server/silent/SilentConnection.h"
#include "server/silent/SilentConnectionService.h"
#include "server/sync/DataSyncService.h"
#include "social/FriendsService.h"
#include "social/notifications/FriendsNotificationsEngine.h"
#include "social/share/ShareService.h"
#include "store/ads/AdsConfigCreator.h"
#include "store/ads/AdsService.h"
#include "store/billing/BillingInstaller.h"
#include "store/billing/GrantedPurchases.h"
#include "store/billing/StoreGoodsDelivery.h"

namespace carrom {
namespace {

// Accepts shared pointers only, so a reference held as a raw pointer needs its own check. The name
// ends up in the exception text and should tell the reader which reference to supply.
template <class T>
void Require(const std::shared_ptr<T>& reference, const char* name) {
    if (!reference) throw std::invalid_argument(std::string("The project installer is not configured with ") + name);
}

}  // namespace

// There is no default case, so a compiler that checks enum switches can point out a step without a
// name. The views refer to string literals and stay valid for the whole run.
std::string_view ProjectInstaller::StepName(Step step) {
    switch (step) {
        case Step::Logging:
            return "logging";
        case Step::RemoteConfiguration:
            return "remote configuration";
        case Step::Billing:
            return "billing";
        case Step::SocialSignIn:
            return "social sign-in";
        case Step::ApplicationSupport:
            return "application support";
        case Step::Analytics:
            return "analytics";
        case Step::Sound:
            return "sound";
        case Step::SceneNavigation:
            return "scene navigation and notifications";
        case Step::Saves:
            return "saves";
        case Step::ConfigurationAssets:
            return "configuration assets";
        case Step::FriendNotifications:
            return "friend notifications";
        case Step::Level:
            return "level";
        case Step::Statistics:
            return "statistics";
        case Step::Server:
            return "server";
        case Step::RealTimeCommunication:
            return "real-time communication";
        case Step::Missions:
            return "missions";
        case Step::Chests:
            return "chests";
        case Step::Advertisements:
            return "advertisements";
        case Step::DataProviders:
            return "data providers";
        case Step::Authentication:
            return "authentication";
        case Step::Friends:
            return "friends";
        case Step::BattlePass:
            return "battle pass";
    }
    // Reached only with a value outside the enumerators, such as StepCount cast to a Step: the
    // enumerators run from 0 to 21 and StepCount is 22.
    return "";
}

// Rejects an incomplete configuration before anything is bound; the first missing reference
// throws. The checks read the member, as the parameter has been moved from by then. The sound
// controller, the store, the product and profile configurations and the session controller are not
// checked, because the steps that use them cope with their absence. A new reference that a step
// dereferences unconditionally belongs in this list.
ProjectInstaller::ProjectInstaller(References references) : _references(std::move(references)) {
    Require(_references.userFilesConfig, "the user-files list");
    Require(_references.userSaveFile, "the player save");
    Require(_references.settingsSaveFile, "the settings save");
    Require(_references.dailyRewardSaveFile, "the daily-reward save");
    Require(_references.missionsSaveFile, "the missions save");
    Require(_references.chestsSaveFile, "the chests save");
    Require(_references.authenticationSaveFile, "the authentication save");
    Require(_references.battlePassSaveFile, "the battle-pass save");
    Require(_references.avatarSaveFile, "the avatar picture file");
    Require(_references.remoteGlobalConfig, "the game-design configuration");
    Require(_references.billingConfig, "the billing configuration");
    Require(_references.luckyShotConfig, "the lucky-shot configuration");
    Require(_references.leagueConfig, "the league configuration");
    Require(_references.levelConfig, "the level configuration");
    Require(_references.buildInfo, "the build information");
    Require(_references.skinInfo, "the sprite catalogue");
    // A raw pointer, which Require cannot take. InstallSceneNavigation dereferences it without a
    // further test and relies on this one.
    if (!_references.sceneNavigator)
        throw std::invalid_argument("The project installer is not configured with the scene navigator");
}

// An exception from the hook or from a step leaves the loop, so the later steps do not run and the
// container keeps what was bound up to then.
void ProjectInstaller::InstallBindings(eng::Container& container) {
    // Turning the index into a Step works because the enumerators are numbered from zero without
    // gaps. StepCount is taken from BattlePass, so a step appended after it is skipped until
    // StepCount follows the new last one.
    for (int i = 0; i < StepCount; ++i) {
        auto step = static_cast<Step>(i);
        // The hook comes before the step, so a binding it adds is already there when the step
        // looks. InstallAdvertisements, for instance, keeps an ad network that was bound this way.
        if (_stepHook) _stepHook(step, container);
        Run(step, container);
    }
}

// A new step needs a case here as well as in StepName; without one the loop passes over it and
// nothing is bound. Steps with only a binding or two are written out in place.
void ProjectInstaller::Run(Step step, eng::Container& container) {
    switch (step) {
        case Step::Logging:
            return InstallLogging();
        case Step::RemoteConfiguration:
            return InstallRemoteConfiguration(container);
        case Step::Billing:
            return InstallBilling(container);
        case Step::SocialSignIn:
            return InstallSocialSignIn(container);
        case Step::ApplicationSupport:
            return InstallApplicationSupport(container);
        case Step::Analytics:
            return InstallAnalytics();
        case Step::Sound:
            return InstallSound(container);
        case Step::SceneNavigation:
            return InstallSceneNavigation(container);
        case Step::Saves:
            return InstallSaves(container);
        case Step::ConfigurationAssets:
            return InstallConfigurationAssets(container);
        case Step::FriendNotifications:
            // Not eager: the engine is made when something first asks for it.
            container.Bind<FriendsNotificationsEngine>().AsSingle();
            return;
        case Step::Level:
            return InstallLevel(container);
        case Step::Statistics:
            return TrackStart();
        case Step::Server:
            return InstallServer(container);
        case Step::RealTimeCommunication:
            return InstallRealTimeCommunication(container);
        case Step::Missions:
            return InstallMissions(container);
        case Step::Chests:
            return InstallChests(container);
        case Step::Advertisements:
            return InstallAdvertisements(container);
        case Step::DataProviders:
            return InstallDataProviders(container);
        case Step::Authentication:
            return InstallAuthentication(container);
        case Step::Friends:
            container.Bind<IFriendsService>().To<FriendsService>().AsSingle();
            // Made at start-up, so it hears the first focus change.
            container.Bind<ShareService>().FromNewComponentOnNewObject().AsSingle().NonLazy();
            return;
        case Step::BattlePass:
            return InstallBattlePass(container);
    }
}

// First in the order, so logging is initialized before another step runs.
void ProjectInstaller::InstallLogging() {
    LogManager::Initialize();
}

// Nothing is applied to the consumers here. The step only collects what has to be called and gives
// the list to the RemoteConfigInstaller, so the saves need not be loaded yet. Each consumer holds
// its own shared pointer and keeps its target alive.
void ProjectInstaller::InstallRemoteConfiguration(eng::Container& container) {
    auto config = _references.remoteGlobalConfig;
    // Applied in this order each time: the player save first, as its first-launch grant reads the
    // start balance, then the configuration assets.
    std::vector<RemoteConfigInstaller::Consumer> consumers{
        [save = _references.userSaveFile](RemoteGlobalConfig& c) { save->SetupConfig(c); },
        [products = _references.productConfig](RemoteGlobalConfig& c) {
            // The product configuration is optional. Its consumer stays in the list either way and
            // does nothing without one, so the order of the others is unaffected.
            if (products) products->SetupConfig(c);
        },
        [luckyShot = _references.luckyShotConfig](RemoteGlobalConfig& c) { luckyShot->SetupConfig(c); },
        [leagues = _references.leagueConfig](RemoteGlobalConfig& c) { leagues->SetupConfig(c); },
        [levels = _references.levelConfig](RemoteGlobalConfig& c) { levels->SetupConfig(c); },
    };
    // Eager, so the configuration is taken care of at start-up even if no service asks for this
    // one.
    container.BindInterfacesAndSelfTo<RemoteConfigInstaller, eng::IInitializable>()
        .FromFactory([config, consumers = std::move(consumers)](eng::Resolver&) {
            // The lambda is not mutable, so the list is passed on as a constant and the factory
            // keeps its own copy.
            return std::make_shared<RemoteConfigInstaller>(config, consumers);
        })
        .AsSingle()
        .NonLazy();
    // The same object that the RemoteConfigInstaller is built with, so a service that injects it
    // sees later changes to its data.
    container.Bind<RemoteGlobalConfig>().FromInstance(config);
}

void ProjectInstaller::InstallBilling(eng::Container& container) {
    // Binds the facade before it first waits; the store starts in the background.
    auto purchasing = _references.purchasing ? _references.purchasing : BillingInstaller::DesktopPurchasing();
    // A purchase paid in an earlier run and never granted is granted as the store brings it again.
    auto delivery = std::make_shared<StoreGoodsDelivery>(_references.userSaveFile, _references.remoteGlobalConfig);
    // Local copies for the delivery callback, which can be called long after this method has
    // returned.
    auto pass = _references.battlePassSaveFile;
    auto config = _references.remoteGlobalConfig;
    // The callback picks who grants a product. If its id equals the configured
    // PremiumPassProductId, the battle-pass save takes it; any other id goes to the goods
    // delivery, which writes to the player save. The id is read from the configuration on each
    // call, so a value applied after start-up counts for the next product delivered.
    eng::Forget(BillingInstaller::Install(
        container, *_references.billingConfig, _references.remoteGlobalConfig, purchasing,
        [delivery, pass, config](BillingProduct& product) {
            // A premium pass paid while nobody waited (the game went during the purchase) is the running
            // season's, as if bought now.
            if (pass && config && product.Definition().Id() == config->Data().BattlePassConfig.PremiumPassProductId)
                return BattlePassSaveFile::GrantPremiumPass(*pass);
            return delivery->Deliver(product);
        },
        std::make_shared<UserSaveGrantedPurchases>(_references.userSaveFile)));
}

void ProjectInstaller::InstallSocialSignIn(eng::Container& container) {
    // On a desktop the provider is emulated by local accounts.
    container.Bind<eng::ISocialSignIn>()
        .FromFactory([](eng::Resolver&) {
            auto provider = std::make_shared<eng::EmulatedSocialSignIn>(eng::Engine::Current());
            // Added before the provider is handed out, so whoever receives it finds the account
            // there.
            provider->AddAccount({"local-player", "Player", ""});
            return provider;
        })
        .AsSingle();
    // Bound under its own type and both lifecycle interfaces as one single, so start-up and
    // disposal reach the same instance that other services inject.
    container.BindInterfacesAndSelfTo<FacebookService, eng::IInitializable, eng::IDisposable>().AsSingle().NonLazy();
}

void ProjectInstaller::InstallApplicationSupport(eng::Container& container) {
    // One component answers for the whole list of interfaces. Splitting this into separate
    // bindings could give callers different objects for updates, routines and application events.
    container
        .BindInterfacesAndSelfTo<ApplicationSupport, IApplicationSupport, IApplicationObserver, IUpdate, ILateUpdate,
                                 IRoutineRunner>()
        .FromNewComponentOnNewObject()
        .AsSingle();
}

void ProjectInstaller::InstallAnalytics() {
    // Registered through a static call and not through the container, which is why the method
    // takes none.
    CloudAnalyticsFacadeExtension::AddCloudModule(TarnwickAnalytics::Current());
}

void ProjectInstaller::InstallSound(eng::Container& container) {
    if (_references.soundController)
        SoundManager::Setup(_references.soundController);
    else
        eng::EngineLog::Warning("The project has no sound controller: the game plays no sound");
    // Bound with or without a sound controller; a missing controller costs only the warning above.
    container.Bind<SoundLoadSceneHandler>().AsSingle().NonLazy();
}

// The navigator already exists as a component, so the container hands out that object under both
// types instead of making one.
void ProjectInstaller::InstallSceneNavigation(eng::Container& container) {
    // The local notificator comes with the notifications.
    container.BindInterfacesAndSelfTo<SceneNavigator, ISceneNavigator>().FromComponent(*_references.sceneNavigator);
    // The match opens the menus' settings through its own interface.
    container.Bind<ISettingsOverlay>().To<MatchSettingsOverlay>().AsSingle();
}

// The order inside this step counts: load, settle, then bind. Settling compares the daily-reward
// save with the player save, so both must hold their stored contents first. Steps that read or
// change save data while they run, such as TrackStart, have to come after this one.
void ProjectInstaller::InstallSaves(eng::Container& container) {
    // Every user file is read before anything can ask for one.
    _references.userFilesConfig->LoadFiles();
    // A daily reward the player's file took as the game ended shows collected before anyone reads the day.
    DailyRewardService::Settle(*_references.dailyRewardSaveFile, *_references.userSaveFile);
    // The bound objects are the ones just loaded. The authentication and battle-pass saves are
    // missing from this group because their own steps bind them.
    container.Bind<UserFilesConfig>().FromInstance(_references.userFilesConfig);
    container.Bind<UserSaveFile>().FromInstance(_references.userSaveFile);
    container.Bind<SettingsSaveFile>().FromInstance(_references.settingsSaveFile);
    container.Bind<DailyRewardSaveFile>().FromInstance(_references.dailyRewardSaveFile);
    container.Bind<MissionsSaveFile>().FromInstance(_references.missionsSaveFile);
    container.Bind<ChestsSaveFile>().FromInstance(_references.chestsSaveFile);
    container.Bind<AvatarSaveFile>().FromInstance(_references.avatarSaveFile);
    // Local reminders, kept by the desktop notifier in the files folder; the daily one is set up once.
    auto dailyReward = _references.dailyRewardSaveFile;
    container.BindInterfacesAndSelfTo<CarromNotificator, eng::IInitializable>()
        .FromFactory([dailyReward](eng::Resolver&) {
            // The engine's folders are looked up when the factory runs, not while the step binds.
            auto notifier =
                std::make_shared<eng::sdk::DesktopNotifier>(eng::Engine::Current().Service<eng::Folders>().FilesDir());
            return std::make_shared<CarromNotificator>(dailyReward, std::move(notifier));
        })
        .AsSingle()
        .NonLazy();
}

void ProjectInstaller::InstallConfigurationAssets(eng::Container& container) {
    // The player's own picture is an avatar before any screen opens. The opponent profiles come with
    // the match.
    auto skins = _references.skinInfo;
    // Two tests, as a file that exists can still yield no picture; in that case the catalogue is
    // left as it was. The avatar is added to the shared catalogue before it is bound, so nobody
    // can inject it without the picture.
    if (_references.avatarSaveFile->AvatarExists())
        if (auto picture = _references.avatarSaveFile->Load()) skins->AddAvatar(std::move(picture));
    container.BindInterfacesAndSelfTo<SkinInfo, ISkinInfo>().FromInstance(skins);
    // Bound only when configured. A service that needs it must allow for the binding being absent,
    // and the same goes for the two optional bindings below.
    if (_references.productConfig) container.Bind<ProductConfig>().FromInstance(_references.productConfig);
    container.Bind<LuckyShotConfig>().FromInstance(_references.luckyShotConfig);
    container.Bind<LuckyShotInfo>().AsSingle();
    container.Bind<LeagueConfig>().FromInstance(_references.leagueConfig);
    if (_references.profileCreatorConfig)
        container.Bind<ProfileCreatorConfig>().FromInstance(_references.profileCreatorConfig);
    if (SessionDataController* sessions = _references.sessionDataController)
        container.Bind<SessionDataController>().FromComponent(*sessions);
}

void ProjectInstaller::InstallLevel(eng::Container& container) {
    // Also the object on which the remote-configuration consumers call SetupConfig, so values
    // applied there reach whoever holds this instance.
    container.Bind<LevelConfig>().FromInstance(_references.levelConfig);
    // Eager, so the controller exists from start-up even when no screen has asked for it.
    container.Bind<LevelController>().AsSingle().NonLazy();
}

// Sessions, days played and the first start, counted on the local calendar.
void ProjectInstaller::TrackStart() {
    // A reference into the save's own data: the changes below are made in place and reach the file
    // with the single Save at the end.
    UserStats& stats = _references.userSaveFile->Data().Stats;
    CountUp(stats.gameSessions);
    // Date drops the time of day, so each start on one calendar day gives the same number.
    int64_t today = eng::Clock::LocalNow().Date().Ticks();
    // With 4 sessions and 2 days stored and yesterday as the last day, the first start today gives
    // 5 and 3, and a second start today gives 6 and 3. The test is for a different day, not a
    // later one, so a clock set back to an earlier date counts a day too.
    if (today != stats.lastDayPlayedTicks) {
        stats.lastDayPlayedTicks = today;
        CountUp(stats.daysPlayed);
    }
    // Zero means that no first start has been recorded. Once set, the date is kept by later
    // starts.
    if (stats.firstStartDateTicks == 0) stats.firstStartDateTicks = today;
    _references.userSaveFile->Save();
}

// Callers depend on the interfaces, so an implementation can be exchanged here alone. None of
// these is eager; each is made once, when first needed.
void ProjectInstaller::InstallServer(eng::Container& container) {
    container.Bind<IHttpService>().To<HttpService>().AsSingle();
    // The advertisement configuration also takes its serializer from this binding.
    container.Bind<ISerializer>().To<JsonTextSerializer>().AsSingle();
    container.Bind<IServerCommunicator>().To<ServerCommunicator>().AsSingle();
    container.Bind<ILeaderboardService>().To<LeaderboardService>().AsSingle();
    container.Bind<IAuthenticatedServerCommunicator>().To<AuthenticatedServerCommunicator>().AsSingle();
}

void ProjectInstaller::InstallRealTimeCommunication(eng::Container& container) {
    // The settings as they stand when the hub first asks for them.
    auto config = _references.remoteGlobalConfig;
    container.Bind<CommunicationSettings>()
        .FromFactory([config](eng::Resolver&) {
            // Makes a separate object from the configuration's current values. As it is a single,
            // a configuration applied after the first request no longer changes it.
            return std::make_shared<CommunicationSettings>(config->Data().CommunicationSettings);
        })
        .AsSingle();
    container.Bind<ICommunicator>().To<SignalRCommunicator>().AsSingle();
    container.Bind<ISilentConnection>().To<SilentConnection>().AsSingle();
    // Known to the container only as something to initialize; a service cannot ask for it by its
    // own type.
    container.Bind<eng::IInitializable>().To<SilentConnectionService>().AsSingle().NonLazy();
}

void ProjectInstaller::InstallMissions(eng::Container& container) {
    // Listing the eager engine before the save handler does no harm, since the container makes it
    // only after the last step.
    container.Bind<MissionsEngine>().AsSingle().NonLazy();
    container.Bind<IMissionsSaveHandler>().To<MissionsSaveHandler>().AsSingle();
}

// The presence of the HomeChestsKey template stands for the whole set. The catalogue is reached
// through a static call and not through this container, so the templates may already be there from
// an earlier installation; then they are not registered again.
void ProjectInstaller::InstallChests(eng::Container& container) {
    container.BindInterfacesAndSelfTo<ChestEngine, eng::IDisposable>().AsSingle().NonLazy();
    // The chest slots and popups are templates of the asset catalogue; the main menu places the slots.
    if (!eng::AssetCatalog::Current().HasTemplate(HomeChestsKey)) RegisterChestsTemplates();
}

eng::sdk::AdNetworkSettings ProjectInstaller::DesktopAdNetworkSettings(const std::filesystem::path& configFolder) {
    eng::sdk::AdNetworkSettings settings;
    // On success the values go back exactly as read, and the fallback below is skipped.
    if (ConfigAsset::ReadInto(settings, "AdNetwork.json", configFolder)) return settings;
    // Settings that cannot be read are logged, and the game starts without advertisements.
    for (auto* unit : {&settings.banner, &settings.interstitial, &settings.rewardedVideo}) {
        // Set on each of the three units whatever the failed read may have left in them. The loop
        // runs over pointers, so the changes land in the settings that are returned.
        unit->fill = false;
        unit->retryDelayMs = 0;
    }
    return settings;
}

// A network bound earlier, by the step hook for example, takes precedence over the desktop one.
void ProjectInstaller::InstallAdvertisements(eng::Container& container) {
    // The desktop network shows house advertisements; its fill and timings are its own settings.
    if (!container.HasBinding<eng::sdk::IAdNetwork>())
        container.Bind<eng::sdk::IAdNetwork>()
            .FromFactory([](eng::Resolver&) -> std::shared_ptr<eng::sdk::IAdNetwork> {
                // The settings file is read when the network is first made, from the default
                // configuration folder. The factory's return type is spelled out because the
                // binding is for the interface and not for the desktop class.
                return std::make_shared<eng::sdk::DesktopAdNetwork>(DesktopAdNetworkSettings(),
                                                                    std::make_shared<eng::sdk::HouseAdPresenter>());
            })
            .AsSingle();
    container
        .BindInterfacesAndSelfTo<AdsService, IAdsService, IBannerAdsService, IInterstitialAdsService, IRewardAdsService,
                                 eng::IDisposable>()
        .FromFactory([](eng::Resolver& resolver) {
            // Create draws what it needs from the resolver, so it can use services bound in later
            // steps.
            auto service = AdsService::Create(resolver);
            // Started but not awaited: the service is handed out while its configuration may still
            // be on the way. Code that injects it must not assume that the setup has finished.
            eng::Forget(service->SetupConfigAsync());
            return service;
        })
        .AsSingle()
        .NonLazy();
    container.Bind<AdsConfigCreator>()
        .FromFactory([](eng::Resolver& resolver) {
            // Resolved on first use; the serializer comes from the server step.
            return std::make_shared<AdsConfigCreator>(resolver.Get<ISerializer>(), AdsConfigCreator::HttpFetch());
        })
        .AsSingle();
}

void ProjectInstaller::InstallDataProviders(eng::Container& container) {
    // The item and upgrade look-ups come with the menus.
    container.Bind<DeviceInfoProvider>().AsSingle();
    // The only eager service of this step. The build information and the URL opener are ready-made
    // objects, and the others wait for their first request.
    container.Bind<DataSyncService>().AsSingle().NonLazy();
    container.Bind<BuildInfo>().FromInstance(_references.buildInfo);
    container.BindInterfacesAndSelfTo<ItemDataProvider, IItemDataProvider>().AsSingle();
    container.Bind<UpgradeEngine>().AsSingle();
    // Policy pages and the support mail go to the desktop's browser and mail program.
    container.Bind<eng::IUrlOpener>().FromInstance(std::make_shared<eng::DesktopOpener>());
}

// The service is eager and its save is bound after it, which works because construction waits for
// the last step.
void ProjectInstaller::InstallAuthentication(eng::Container& container) {
    container.Bind<IAuthenticationService>().To<AuthenticationService>().AsSingle().NonLazy();
    // IInitializable is bound by several steps. These bindings add up to a list of things to start
    // and do not replace one another.
    container.Bind<eng::IInitializable>().To<AuthenticationServiceInitializer>().AsSingle();
    container.Bind<AuthenticationSaveFile>().FromInstance(_references.authenticationSaveFile);
}

void ProjectInstaller::InstallBattlePass(eng::Container& container) {
    container.Bind<BattlePassEngine>().AsSingle();
    // The same save that the billing callback writes a premium pass to, so a pass delivered by the
    // store and the one the engine works with share their data.
    container.Bind<BattlePassSaveFile>().FromInstance(_references.battlePassSaveFile);
}

}  // namespace carrom
