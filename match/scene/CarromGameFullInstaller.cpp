/*
 * Wires a match in two passes, first by the session's mode and then by what the scene holds.
 * Construct picks the session holder, binds the rule controller for the session's mode and, for a
 * local match, sets up the built-in opponent behind a communicator. InstallBindings binds the
 * optional parts and texts, then Compose passes the resolved services to each part through
 * setters. The passes share _communicator and _gameController, which Construct fills and Compose
 * reads, so Construct has to run first.
 */
#include "match/scene/CarromGameFullInstaller.h"

#include <stdexcept>
#include <string>

#include "engine/di/Container.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "store/ads/IBannerAdsService.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/core/GameplayEventBus.h"
#include "framework/core/IEventBus.h"
#include "framework/ui/BackButtonListener.h"
#include "framework/ui/PopupController.h"
#include "match/chat/ChatBubbleController.h"
#include "match/chat/ChatConfig.h"
#include "match/chat/LocalChatController.h"
#include "match/communicator/LocalCommunicator.h"
#include "match/flow/GameCycleController.h"
#include "match/flow/GameLeaveTracker.h"
#include "match/flow/GameSessionData.h"
#include "match/flow/IGameFlowTextConfig.h"
#include "match/flow/ISceneNavigator.h"
#include "match/flow/PucksAnimatorAnimation.h"
#include "match/flow/SessionDataController.h"
#include "match/gameplay/CarromClassicController.h"
#include "match/gameplay/CarromGameController.h"
#include "match/gameplay/ClientPlayerController.h"
#include "match/gameplay/GameModel.h"
#include "match/gameplay/IGameTextConfig.h"
#include "match/gameplay/IHintBubbleController.h"
#include "match/gameplay/IHintTextConfig.h"
#include "match/gameplay/ISkinInfo.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/ServerPlayerController.h"
#include "match/gameplay/TurnTimerController.h"
#include "match/opponent/AiPredictionController.h"
#include "match/scene/Borrowed.h"
#include "match/table/PucksAnimator.h"
#include "match/ui/AdBannerPanelAnimator.h"
#include "match/ui/OptionController.h"

namespace carrom {

CarromGameFullInstaller::CarromGameFullInstaller(Fields fields) : _fields(std::move(fields)) {}

CarromGameFullInstaller::~CarromGameFullInstaller() = default;

// A session holder bound in the container wins over the scene's own. The scene's holder is used
// only when none is bound, and only then is it given the user's save file here; with neither, the
// match cannot start and this throws.
void CarromGameFullInstaller::Construct(eng::Resolver& resolver) {
    // Held as a shared pointer for the whole call, so that the raw pointer taken from it stays
    // valid while the session is installed.
    std::shared_ptr<SessionDataController> bound = resolver.TryGet<SessionDataController>();
    SessionDataController* sessions = bound.get();
    if (!sessions) {
        sessions = _fields.sessionDataController.Get();
        if (!sessions) throw std::logic_error("The match has no session data");
        sessions->SetUserSaveFile(resolver.TryGet<UserSaveFile>());
    }
    InstallGameSession(*sessions, resolver.GetContainer());
}

void CarromGameFullInstaller::InstallGameSession(SessionDataController& sessionDataController,
                                                 eng::Container& container) {
    auto session = sessionDataController.GetData(true, false);
    // When the scene's own holder was chosen, this makes it resolvable, so that the options in
    // Compose and the scene root work on the same session. A holder that is already bound is not
    // bound twice.
    if (!container.HasBinding<SessionDataController>())
        container.Bind<SessionDataController>().FromComponent(sessionDataController);
    InstallGameMode(*session, container);
    InstallGameController(*session, container);
}

// A session that is not local binds nothing here and leaves _communicator null, and Compose then
// passes that null on to the sides and the turn loop.
void CarromGameFullInstaller::InstallGameMode(const GameSessionData& session, eng::Container& container) {
    if (session.LocalMode) SetupLocalMode(session, container);
}

void CarromGameFullInstaller::SetupLocalMode(const GameSessionData& session, eng::Container& container) {
    AiPredictionController* ai = _fields.aiPredictionController.Get();
    if (!ai) throw std::logic_error("The match has no built-in opponent");
    // An existing bus is reused. A new one is bound at once, because Compose looks the bus up
    // again for the sides and the turn loop, and they must share it with the communicator.
    auto gameplayBus = container.TryGet<GameplayEventBus>();
    if (!gameplayBus) {
        gameplayBus = std::make_shared<GameplayEventBus>();
        container.Bind<GameplayEventBus>().FromInstance(gameplayBus);
    }
    // The built-in opponent answers the turns with its own chat.
    auto localChat = std::make_shared<LocalChatController>();
    container.Bind<LocalChatController>().FromInstance(localChat);
    // The communicator shares ownership of the bus and the chat but only borrows the opponent,
    // which the scene must keep alive. It is also stored in the member, and the factory below
    // returns that same object, so the container and Compose hand out one communicator.
    _communicator = std::make_shared<LocalCommunicator>(gameplayBus, localChat, Borrowed<IAiPredictionController>(*ai));
    // Made through a factory so that the container runs its initialise and dispose hooks.
    container.BindInterfacesAndSelfTo<LocalCommunicator, IGameplayCommunicator, eng::IInitializable, eng::IDisposable>()
        .FromFactory([communicator = _communicator](eng::Resolver&) { return communicator; })
        .AsSingle()
        .NonLazy();
    container.Bind<AiPredictionController>().FromComponent(*ai);
    // The opponent learns its puck type and the mode from the session here, ahead of Compose,
    // which gives it the game model.
    ai->SetupPuckTypes(session.GameStartData.opponentPuckType, session.GameMode);
}

// A mode missing from the dictionary and a mode whose reference is empty both end as a null
// controller and throw, so a wrongly set up scene stops here instead of inside the turn loop.
void CarromGameFullInstaller::InstallGameController(const GameSessionData& session, eng::Container& container) {
    auto found = _fields.gameControllersDict.find(session.GameMode);
    CarromGameController* controller = found == _fields.gameControllersDict.end() ? nullptr : found->second.Get();
    if (!controller)
        throw std::logic_error("The match has no rule set for the mode " +
                               std::to_string(static_cast<int>(session.GameMode)));
    // Kept for Compose, which gives the turn loop this one controller out of all those in the
    // dictionary.
    _gameController = eng::Ref<CarromGameController>(controller);
    container.Bind<CarromGameController>().FromComponent(*controller);
}

// Parts absent from the scene are skipped without an error. Compose comes last and needs
// GameModel, which CarromGameBaseInstaller binds together with the back button listener, so that
// installer's bindings have to be in place before this runs.
void CarromGameFullInstaller::InstallBindings(eng::Container& container) {
    if (GameCycleController* cycle = _fields.gameCycleController.Get())
        container.Bind<GameCycleController>().FromComponent(*cycle);
    if (TurnTimerController* timer = _fields.turnTimerController.Get())
        container.Bind<TurnTimerController>().FromComponent(*timer);
    if (_fields.hintBubbleController)
        container.Bind<IHintBubbleController>().FromInstance(_fields.hintBubbleController);
    if (ChatBubbleController* chat = _fields.chatBubbleController.Get())
        container.Bind<ChatBubbleController>().FromComponent(*chat);
    InstallConfigs(container);
    Compose(container);
}

// The bindings are keyed on the non-const types, hence the casts. They copy nothing: whoever
// resolves a text config gets the same object that Compose passes on as const.
void CarromGameFullInstaller::InstallConfigs(eng::Container& container) {
    if (_fields.gameTextConfig)
        container.Bind<IGameTextConfig>().FromInstance(
            std::const_pointer_cast<IGameTextConfig>(_fields.gameTextConfig));
    if (_fields.hintTextConfig)
        container.Bind<IHintTextConfig>().FromInstance(
            std::const_pointer_cast<IHintTextConfig>(_fields.hintTextConfig));
    if (_fields.flowTextConfig)
        container.Bind<IGameFlowTextConfig>().FromInstance(
            std::const_pointer_cast<IGameFlowTextConfig>(_fields.flowTextConfig));
    if (_fields.chatConfig) container.Bind<ChatConfig>().FromInstance(_fields.chatConfig);
}

// What the parts take from the project and from each other once everything is bound.
void CarromGameFullInstaller::Compose(eng::Container& container) {
    // The model is asked for with Get because the match cannot do without it. The services below
    // come from TryGet and may be null; most are passed on as they are, so a setter can receive
    // null.
    auto gameModel = container.Get<GameModel>();
    auto gameplayBus = container.TryGet<GameplayEventBus>();
    auto eventBus = container.TryGet<IEventBus>();
    auto userSaveFile = container.TryGet<UserSaveFile>();
    auto remoteConfig = container.TryGet<RemoteGlobalConfig>();
    std::shared_ptr<IGameplayCommunicator> communicator = _communicator;
    std::shared_ptr<const ISkinInfo> skinInfo = container.TryGet<ISkinInfo>();
    auto navigator = container.TryGet<ISceneNavigator>();
    auto ads = container.TryGet<IBannerAdsService>();

    // Every controller in the dictionary is prepared, not just the one for the session's mode.
    // Missing texts and hint bubbles are left unset rather than passed as null.
    for (const auto& [mode, ref] : _fields.gameControllersDict)
        if (CarromGameController* rules = ref.Get()) {
            rules->SetGameModel(gameModel);
            if (_fields.gameTextConfig) rules->SetTextConfig(_fields.gameTextConfig);
            if (_fields.hintTextConfig) rules->SetHintTextConfig(_fields.hintTextConfig);
            if (_fields.hintBubbleController) rules->SetHintBubbleController(_fields.hintBubbleController);
            // The skin info goes only to controllers of the classic kind, which the cast picks
            // out; for the others it yields null and the call is skipped.
            if (auto* classic = dynamic_cast<CarromClassicController*>(rules)) classic->SetSkinInfo(skinInfo);
        }
    for (const auto& ref : _fields.playerControllers)
        if (PlayerController* side = ref.Get()) {
            side->SetGameplayEventBus(gameplayBus);
            side->SetSkinInfo(skinInfo);
        }
    // Both sides talk through the same communicator, but only the client side also gets the turn
    // timer.
    if (ClientPlayerController* client = _fields.clientPlayer.Get()) {
        client->SetCommunicator(communicator);
        client->SetTurnTimerController(_fields.turnTimerController);
    }
    if (ServerPlayerController* server = _fields.serverPlayer.Get()) server->SetCommunicator(communicator);
    if (AiPredictionController* ai = _fields.aiPredictionController.Get()) {
        ai->SetGameModel(gameModel);
        ai->SetUserSaveFile(userSaveFile);
        ai->SetRemoteGlobalConfig(remoteConfig);
    }
    if (GameCycleController* cycle = _fields.gameCycleController.Get()) {
        cycle->SetGameModel(gameModel);
        // This is the controller Construct chose for the session's mode, the same one the
        // container resolves.
        cycle->SetGameController(_gameController);
        cycle->SetTurnTimerController(_fields.turnTimerController);
        cycle->SetCommunicator(communicator);
        cycle->SetEventBus(eventBus);
        cycle->SetGameplayEventBus(gameplayBus);
        cycle->SetUserSaveFile(userSaveFile);
        if (_fields.flowTextConfig) cycle->SetTextConfig(_fields.flowTextConfig);
        // The turn loop does not get the scene's animator directly but an adapter built from it
        // and the game model. Without an animator in the scene the setter is not called.
        if (PucksAnimator* animator = _fields.pucksAnimator.Get())
            cycle->SetPucksAnimator(std::make_shared<PucksAnimatorAnimation>(*animator, gameModel));
    }
    if (GameLeaveTracker* leaveTracker = _fields.gameLeaveTracker.Get()) leaveTracker->SetSceneNavigator(navigator);
    if (OptionController* options = _fields.optionController.Get()) {
        options->SetUserSaveFile(userSaveFile);
        // The options get a plain pointer, and the shared pointer behind it ends with this
        // statement, so the holder must be kept alive elsewhere for as long as the options use it.
        options->SetSessionDataController(container.TryGet<SessionDataController>().get());
        options->SetSceneNavigator(navigator);
        options->SetEventBus(eventBus);
        options->SetPopupController(_fields.popupController.Get());
        options->SetAdsService(ads);
        options->SetTurnTimerController(_fields.turnTimerController);
        options->SetBackButtonListener(container.TryGet<BackButtonListener>());
    }
    if (AdBannerPanelAnimator* banner = _fields.bannerPanel.Get()) banner->SetEventBus(eventBus);
}

}  // namespace carrom
