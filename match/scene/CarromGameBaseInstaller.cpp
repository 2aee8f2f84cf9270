#include "match/scene/CarromGameBaseInstaller.h"

#include <stdexcept>
#include <string>

#include "engine/core/Screen.h"
#include "engine/di/Container.h"
#include "engine/di/IDisposable.h"
#include "framework/ui/BackButtonListener.h"
#include "menus/notifications/NotificationsEngine.h"
#include "match/gameplay/GameModel.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/PlayerModel.h"
#include "match/gameplay/TableGameModel.h"
#include "match/striker/StrikerGameConfig.h"
#include "match/table/PhysicsFramePlayer.h"
#include "match/table/PhysicsFrameRecorder.h"
#include "match/table/TableController.h"

namespace carrom {
namespace {

template <class T>
T& Required(const eng::Ref<T>& ref, const char* what) {
    T* target = ref.Get();
    if (!target) throw std::logic_error(std::string("The match scene has no ") + what);
    return *target;
}

}  // namespace

void CarromGameBaseInstaller::InstallBindings(eng::Container& container) {
    // A match is watched more than touched: the screen stays on for the rest of the run.
    eng::Screen::SetSleepTimeout(eng::Screen::NeverSleep);
    SetupSceneData();
    InstallGameModel(container);
    container.Bind<TableController>().FromComponent(Required(_fields.tableController, "table"));
    container.Bind<PhysicsFrameRecorder>().FromComponent(Required(_fields.physicsFrameRecorder, "shot recorder"));
    container.Bind<PhysicsFramePlayer>().FromComponent(Required(_fields.physicsFramePlayer, "shot player"));
    if (!_fields.strikerGameConfig) throw std::logic_error("The match scene has no striker configuration");
    container.Bind<StrikerGameConfig>().FromInstance(_fields.strikerGameConfig);
    // The back key answers the newest popup or the options' exit question.
    container.BindInterfacesAndSelfTo<BackButtonListener, eng::IDisposable>().AsSingle().NonLazy();
    // Missions advanced by this match's pots are told on the match's own popups.
    NotificationsEngine::BindTo(container);
}

void CarromGameBaseInstaller::SetupSceneData() {
    for (const auto& ref : _fields.playerControllers) {
        PlayerController& controller = Required(ref, "side");
        const PlayerSceneData* found = nullptr;
        for (const auto& sceneData : _fields.playerSceneDataArray)
            if (sceneData.playerType == controller.Type()) {
                found = &sceneData;
                break;
            }
        if (!found)
            throw std::logic_error("No scene data for the side " + std::to_string(static_cast<int>(controller.Type())));
        controller.SetupSceneData(*found);
    }
}

void CarromGameBaseInstaller::InstallGameModel(eng::Container& container) {
    GameModel::PlayerList players;
    for (const auto& ref : _fields.playerControllers) players.push_back(std::make_shared<PlayerModel>(ref));
    auto gameModel = std::make_shared<GameModel>(std::move(players));
    container.Bind<GameModel>().FromInstance(gameModel);
    // The table books pocketed pieces and finds the strikers through the model.
    if (TableController* table = _fields.tableController.Get())
        table->SetGameModel(std::make_shared<TableGameModel>(gameModel));
}

}  // namespace carrom
