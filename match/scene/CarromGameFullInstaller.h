#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/Installer.h"
#include "match/opponent/GameMode.h"

namespace carrom {

class AdBannerPanelAnimator;
class AiPredictionController;
class ChatBubbleController;
class ChatConfig;
class OptionController;
class PopupController;
class CarromGameController;
class ClientPlayerController;
class GameCycleController;
class GameLeaveTracker;
class GameSessionData;
class IGameFlowTextConfig;
class IGameTextConfig;
class IHintBubbleController;
class IHintTextConfig;
class LocalCommunicator;
class PlayerController;
class PucksAnimator;
class ServerPlayerController;
class SessionDataController;
class TurnTimerController;

// The match's run: the turn loop and its timer, the hint bubbles, the texts, the rule set's controller
// of the session's mode and, against the built-in opponent, the local communicator and the opponent.
// It also hands the scene's parts the services of the project they work with.
class CarromGameFullInstaller final : public eng::Installer {
public:
    struct Fields {
        std::map<GameMode, eng::Ref<CarromGameController>> gameControllersDict;
        eng::Ref<GameCycleController> gameCycleController;
        eng::Ref<TurnTimerController> turnTimerController;
        std::shared_ptr<IHintBubbleController> hintBubbleController;
        eng::Ref<AiPredictionController> aiPredictionController;
        std::shared_ptr<const IGameTextConfig> gameTextConfig;
        std::shared_ptr<const IHintTextConfig> hintTextConfig;
        std::shared_ptr<const IGameFlowTextConfig> flowTextConfig;
        // The sides, in the order of the game model.
        std::vector<eng::Ref<PlayerController>> playerControllers;
        eng::Ref<ClientPlayerController> clientPlayer;
        eng::Ref<ServerPlayerController> serverPlayer;
        eng::Ref<PucksAnimator> pucksAnimator;
        eng::Ref<GameLeaveTracker> gameLeaveTracker;
        eng::Ref<ChatBubbleController> chatBubbleController;
        std::shared_ptr<ChatConfig> chatConfig;
        eng::Ref<OptionController> optionController;
        eng::Ref<AdBannerPanelAnimator> bannerPanel;
        eng::Ref<PopupController> popupController;
        // The scene's own session holder, for a project that binds none.
        eng::Ref<SessionDataController> sessionDataController;
    };

    explicit CarromGameFullInstaller(Fields fields);
    ~CarromGameFullInstaller() override;

    // Injection: the session's mode decides what the container gets before InstallBindings.
    void Construct(eng::Resolver& resolver) override;
    void InstallGameSession(SessionDataController& sessionDataController, eng::Container& container);

    void InstallBindings(eng::Container& container) override;

private:
    void InstallGameMode(const GameSessionData& session, eng::Container& container);
    void SetupLocalMode(const GameSessionData& session, eng::Container& container);
    void InstallGameController(const GameSessionData& session, eng::Container& container);
    void InstallConfigs(eng::Container& container);
    void Compose(eng::Container& container);

    Fields _fields;
    std::shared_ptr<LocalCommunicator> _communicator;
    eng::Ref<CarromGameController> _gameController;
};

}  // namespace carrom
