/*
 * Builds the objects that last for the whole run and hands them to the dependency-injection
 * installers. Install obtains the save files and configurations from CreateReferences, then the
 * sound objects from CreateSound, and adds further scene objects under the project root. One
 * References value is filled along the way and finally moved into ProjectInstaller, so whatever
 * reads or sets it must come before that move.
 */
#include "foundation/root/GameProject.h"

#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "generated/BuildRevision.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ProjectContext.h"
#include "engine/json/PlainJson.h"
#include "engine/log/Log.h"
#include "foundation/game/ApplicationSettings.h"
#include "foundation/game/ConfigAsset.h"
#include "foundation/game/TimeTracker.h"
#include "framework/assets/AssetsInstaller.h"
#include "framework/core/CoreInstaller.h"
#include "framework/sound/AudioPoolChannel.h"
#include "framework/sound/MusicChannel.h"
#include "framework/sound/PlayOneShotChannel.h"
#include "framework/sound/SoundController.h"
#include "framework/sound/SoundSettingsFollower.h"
#include "menus/popups/GamePopups.h"
#include "menus/skins/SkinArt.h"
#include "season/ui/SeasonPopups.h"
#include "social/sprites/SpriteCashInstaller.h"
#include "store/billing/BillingInstaller.h"
#include "store/offers/OffersPopup.h"
#include "store/purchase/ConversionPopup.h"
#include "store/shop/ShopBuilder.h"

namespace carrom {

namespace {

// What the league assets carry beside the configuration's numbers: their music, the number of pieces on
// their board and the names of the opponents met there, in league order (assets/config/Leagues.json).
struct LeagueAssets {
    struct League {
        std::string music;
        // Zero means the document gave no count, and the league then keeps the one it has.
        int pucksAmount = 0;
        std::vector<std::string> maleNames;
        std::vector<std::string> femaleNames;

        // Pairs each member with its name in the document; a member that the document lacks keeps
        // the value set above.
        template <class V>
        void Fields(V& v) {
            v("music", music);
            v("pucksAmount", pucksAmount);
            v("maleNames", maleNames);
            v("femaleNames", femaleNames);
        }
    };
    std::vector<League> leagues;

    template <class V>
    void Fields(V& v) {
        v("leagues", leagues);
    }
};

// Matches leagues to document entries by position, not by name, so both must be in the same order.
// With five leagues and three entries, the first three are changed and the last two stay as they
// are. The sounds come from the current asset catalogue, not from configFolder.
void SetupLeagueAssets(const std::vector<std::shared_ptr<LeagueInfo>>& leagues,
                       const std::filesystem::path& configFolder) {
    LeagueAssets assets;
    try {
        eng::PlainJson::FromJsonOverwrite(assets, ConfigAsset::ReadText("Leagues.json", configFolder));
    } catch (const std::exception& e) {
        // A missing or unreadable document is not fatal: the function returns before it has
        // touched any league.
        eng::EngineLog::Warning(std::string("The leagues keep their built-in look: ") + e.what());
        return;
    }
    for (size_t i = 0; i < leagues.size() && i < assets.leagues.size(); ++i) {
        const auto& asset = assets.leagues[i];
        if (asset.pucksAmount > 0) leagues[i]->SetPucksAmount(asset.pucksAmount);
        // Unlike the piece count, the names are handed over even when the entry lists none.
        leagues[i]->SetMaleNames(asset.maleNames);
        leagues[i]->SetFemaleNames(asset.femaleNames);
        // Sounds are synthesised into the game's own asset folder at build time.
        const auto file = eng::AssetCatalog::Current().Root() / "sounds" / (asset.music + ".wav");
        // The try block is inside the loop, so a clip that fails to load costs only its own league
        // the music. A null clip is passed over without a warning.
        try {
            if (auto clip = eng::AudioClip::Load(file))
                leagues[i]->SetMusic(std::make_shared<AudioModel>(clip, std::string(GameProject::MusicGroup), 1.0f));
        } catch (const std::exception& e) {
            eng::EngineLog::Warning("The league " + leagues[i]->Title() + " plays no music: " + e.what());
        }
    }
}

}  // namespace

// Makes everything that needs no scene object; Install adds the rest. The pictures are looked for
// in the "art" folder beside configFolder, so pass the folder without a trailing slash:
// "assets/config" leads to "assets/art", while "assets/config/" would lead to "assets/config/art".
ProjectInstaller::References GameProject::CreateReferences(const std::filesystem::path& configFolder) {
    ProjectInstaller::References references;
    references.userSaveFile = std::make_shared<UserSaveFile>();
    references.settingsSaveFile = std::make_shared<SettingsSaveFile>();
    references.dailyRewardSaveFile = std::make_shared<DailyRewardSaveFile>();
    references.missionsSaveFile = std::make_shared<MissionsSaveFile>();
    references.chestsSaveFile = std::make_shared<ChestsSaveFile>();
    references.authenticationSaveFile = std::make_shared<AuthenticationSaveFile>();
    references.battlePassSaveFile = std::make_shared<BattlePassSaveFile>();
    references.avatarSaveFile = std::make_shared<AvatarSaveFile>();

    std::vector<std::shared_ptr<UserFileBase>> files{
        references.userSaveFile,       references.settingsSaveFile, references.dailyRewardSaveFile,
        references.missionsSaveFile,   references.chestsSaveFile,   references.authenticationSaveFile,
        references.battlePassSaveFile,
    };
    std::vector<std::string> names;
    // Collected before the files are moved away on the next statement, so both lists have the same
    // length and order.
    for (const auto& file : files) names.push_back(file->FileName());
    references.userFilesConfig = std::make_shared<UserFilesConfig>(std::move(files), std::move(names));

    // The configuration assets carry the shipped document's values until a document is applied.
    references.remoteGlobalConfig = RemoteGlobalConfig::CreateShipped(configFolder);
    // A reference into the remote configuration's data, not a copy; the leagues and levels below
    // are read through it, so remoteGlobalConfig must not be replaced in between.
    const GlobalConfig& shipped = references.remoteGlobalConfig->Data();
    std::vector<std::shared_ptr<LeagueInfo>> leagues;
    // Keeps the document's league order, which SetupLeagueAssets relies on.
    for (const auto& league : shipped.Leagues) leagues.push_back(std::make_shared<LeagueInfo>(league));
    // Has to run before the next line moves the vector into LeagueConfig.
    SetupLeagueAssets(leagues, configFolder);
    references.leagueConfig = std::make_shared<LeagueConfig>(std::move(leagues));
    references.levelConfig = std::make_shared<LevelConfig>(shipped.Levels.ExpToLevel);
    references.productConfig = ShopBuilder::DefaultProducts();
    references.luckyShotConfig = std::make_shared<LuckyShotConfig>();
    // Reads the shipped values, so remoteGlobalConfig must already exist.
    references.luckyShotConfig->SetupConfig(*references.remoteGlobalConfig);
    references.billingConfig = std::make_shared<BillingConfig>();
    // The desktop store sells what the documents beside the others list.
    references.purchasing = BillingInstaller::DesktopPurchasing(configFolder);
    references.buildInfo = std::make_shared<BuildInfo>();
    references.buildInfo->Construct(CARROM_VERSION_MAJOR, CARROM_VERSION_MINOR, CARROM_VERSION_BUILD,
                                    CARROM_BUILD_REVISION);
    // The sprite catalogue's pictures sit beside the configuration documents.
    references.skinInfo = SkinArt::Load(configFolder.parent_path() / "art");
    // Opponents wear the catalogue's avatars and frames as it stands when each match is made.
    references.profileCreatorConfig = std::make_shared<ProfileCreatorConfig>(
        [skins = references.skinInfo] {
            // The lambda has its own shared hold on the skins, so it still works after the
            // references have been moved into the installer. The lists are built anew at each
            // call, which is how later changes to the catalogue show up.
            ProfileCreatorConfig::SkinNames names;
            for (const auto& avatar : skins->Avatars()) names.avatars.push_back(avatar->Name());
            for (const auto& frame : skins->Frames()) names.frames.push_back(frame->Name());
            return names;
        },
        references.remoteGlobalConfig);
    return references;
}

// Builds the mixer groups first, then one scene object for each channel, and gives the channels to
// the controller last, when their outputs and sources are set. The settings may be null, and the
// volumes then follow no settings.
SoundController& GameProject::CreateSound(eng::Engine& engine, eng::ProjectContext& context,
                                          std::shared_ptr<const ISoundSettings> settings) {
    auto& mixer = engine.Service<eng::AudioMixer>();
    // Parents are made before their children because each child is given its parent's address.
    // Music and effects sit under main, while the interface sounds hang directly from master, so
    // lowering main leaves them alone.
    eng::AudioMixerGroup& master = mixer.AddGroup(std::string(MasterGroup));
    eng::AudioMixerGroup& main = mixer.AddGroup(std::string(MainGroup), &master);
    eng::AudioMixerGroup& music = mixer.AddGroup(std::string(MusicGroup), &main);
    eng::AudioMixerGroup& effects = mixer.AddGroup(std::string(EffectsGroup), &main);
    eng::AudioMixerGroup& ui = mixer.AddGroup(std::string(UiGroup), &master);
    // Only these three groups get a name for outside control; effects and interface sounds have
    // none of their own.
    mixer.Expose("VolumeMaster", master);
    mixer.Expose("VolumeMainChannel", main);
    mixer.Expose("VolumeMusicChannel", music);

    auto& root = eng::SceneObject::Create("SoundController", &context.Root());
    auto& controller = root.AddComponent<SoundController>();
    controller.SetMixer(&mixer);

    auto& effectsObject = eng::SceneObject::Create("Effects", &root);
    auto& pattern = effectsObject.AddComponent<eng::AudioSource>();
    pattern.SetOutput(&effects);
    // This source is only the template that the pool is given, so it is disabled and does not play
    // itself.
    pattern.SetEnabled(false);
    auto& pool = effectsObject.AddComponent<AudioPoolChannel>();
    pool.SetOutput(&effects);
    pool.SetAudioSourceTemplate(&pattern);

    auto& musicObject = eng::SceneObject::Create("Music", &root);
    auto& musicSource = musicObject.AddComponent<eng::AudioSource>();
    musicSource.SetOutput(&music);
    // Music starts over when its clip ends.
    musicSource.SetLoop(true);
    auto& musicChannel = musicObject.AddComponent<MusicChannel>();
    musicChannel.SetOutput(&music);
    musicChannel.SetAudioSource(&musicSource);

    auto& uiObject = eng::SceneObject::Create("Ui", &root);
    auto& uiSource = uiObject.AddComponent<eng::AudioSource>();
    uiSource.SetOutput(&ui);
    auto& oneShot = uiObject.AddComponent<PlayOneShotChannel>();
    oneShot.SetOutput(&ui);
    oneShot.SetAudioSource(&uiSource);

    controller.AddChannel(pool);
    controller.AddChannel(musicChannel);
    controller.AddChannel(oneShot);

    // The follower sits on the controller's own scene object.
    if (settings) root.AddComponent<SoundSettingsFollower>().SetSettings(std::move(settings));
    return controller;
}

// Sets up the project context of the given engine. The steps depend on each other: references
// first, then the components whose addresses they carry, then the installers.
ProjectInstaller& GameProject::Install(eng::Engine& engine, const std::filesystem::path& configFolder) {
    auto& context = engine.Service<eng::ProjectContext>();
    ProjectInstaller::References references = CreateReferences(configFolder);
    // The settings save file doubles as the sound settings, so the sound objects can be made only
    // after CreateReferences. The references keep just the address of the controller, which
    // belongs to its scene object.
    references.soundController = &CreateSound(engine, context, references.settingsSaveFile);
    references.sceneNavigator =
        &eng::SceneObject::Create("SceneNavigator", &context.Root()).AddComponent<SceneNavigator>();
    eng::SceneObject::Create("ApplicationSettings", &context.Root()).AddComponent<ApplicationSettings>();
    // Play time counts for the whole run, whatever scene is shown.
    auto playerSave = references.userSaveFile;
    // The tracker gets the player's save file together with the statistics held in that same
    // file's data.
    eng::SceneObject::Create("TimeTracker", &context.Root())
        .AddComponent<TimeTracker>(playerSave, playerSave->Data().Stats);
    // The match session the menus fill and the match and win scenes read; with no league chosen yet
    // a match plays the first one.
    auto& sessions =
        eng::SceneObject::Create("SessionDataController", &context.Root()).AddComponent<SessionDataController>();
    // Calling front() on an empty list is undefined, so without leagues no default is set.
    if (!references.leagueConfig->Leagues().empty())
        sessions.SetDefaultLeagueInfo(references.leagueConfig->Leagues().front());
    sessions.SetUserSaveFile(references.userSaveFile);
    sessions.SetProfileCreatorConfig(references.profileCreatorConfig);
    // Must be set before the references are moved into ProjectInstaller below.
    references.sessionDataController = &sessions;
    // The game's popups are templates of the asset catalogue; each scene lists those it shows.
    auto& catalog = engine.Service<eng::AssetCatalog>();
    // One popup stands for its whole group: if QuitPopup is there, the group counts as registered.
    // The check keeps templates already in the catalogue from being registered again.
    if (!catalog.HasTemplate(GamePopups::KeyOf("QuitPopup"))) GamePopups::RegisterTemplates(catalog);
    // The key is formed by GamePopups, although SeasonPopups does the registering.
    if (!catalog.HasTemplate(GamePopups::KeyOf("MissionsPopup"))) SeasonPopups::RegisterTemplates(catalog);
    if (!catalog.HasTemplate(ConversionPopup::Key())) ConversionPopup::RegisterTemplate(catalog);
    if (!catalog.HasTemplate(OffersPopup::Key())) OffersPopup::RegisterTemplate(catalog);
    context.AddInstaller<CoreInstaller>();
    context.AddInstaller<AssetsInstaller>();
    // The references are empty after this move, so nothing below may read them.
    ProjectInstaller& project = context.AddInstaller<ProjectInstaller>(std::move(references));
    // The avatar pictures that the friends screens download, kept for the whole run.
    auto& sprites = eng::SceneObject::Create("SpriteCash", &context.Root());
    // This installer is a component on a scene object, so it is added by reference and not created
    // by the context like the three above.
    auto& spriteCashInstaller = sprites.AddComponent<SpriteCashInstaller>();
    // The installer gets its SpriteCash, a component of the same object, before the context
    // receives the installer.
    spriteCashInstaller.SetSpriteCash(&sprites.AddComponent<SpriteCash>());
    context.AddInstallerComponent(spriteCashInstaller);
    return project;
}

}  // namespace carrom
