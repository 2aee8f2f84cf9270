#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "framework/scene/SceneRoot.h"
#include "match/rules/PlayerType.h"
#include "match/scene/DebugController.h"

namespace carrom {

class CarromGameController;
class GameCycleController;
class GameModel;
class GameSessionData;
class IBannerAdsService;
class ISceneNavigator;
class LevelController;
class SessionDataController;
class TableController;
class UserSaveFile;

// The match scene's root: starts the match from the stored session, hands it to the turn loop and,
// when the loop reports the winner while the scene still runs, books it and moves to the win scene.
class CarromSceneRoot final : public SceneRoot, public eng::IInjectable {
public:
    static constexpr const char* BannerPlacement = "GAME_SCREEN";

    void Construct(eng::Resolver& resolver) override;

    // Makes the table's session of the match's data (pockets, prize, table, arrangement).
    using TableSetup = std::function<void(TableController&, std::shared_ptr<GameSessionData>)>;
    void SetTableSetup(TableSetup setup) { _tableSetup = std::move(setup); }
    // The tuning window of a debug build; none in a release build.
    void SetDebugController(DebugController* debugController) { _debugController = debugController; }
    // Goes to the win scene; by default through the project's navigator, whose loader stops the
    // match's sounds first.
    void SetToWin(std::function<void()> toWin) { _toWin = std::move(toWin); }

    void UpdateStats(bool isWin, int coinsWin, const GameSessionData& sessionData);

    // Set once the match has been booked.
    bool IsBooked() const { return _booked; }

protected:
    eng::Task<> StartAsync() override;

private:
    void FinishGame(PlayerType winner, GameSessionData& sessionData);

    std::shared_ptr<GameModel> _gameModel;
    eng::Ref<GameCycleController> _gameCycleController;
    eng::Ref<SessionDataController> _sessionDataController;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    eng::Ref<CarromGameController> _gameController;
    std::shared_ptr<LevelController> _levelController;
    eng::Ref<TableController> _tableController;
    std::shared_ptr<IBannerAdsService> _adsService;
    eng::Ref<DebugController> _debugController;
    TableSetup _tableSetup;
    std::function<void()> _toWin;
    std::shared_ptr<ISceneNavigator> _sceneNavigator;
    bool _booked = false;
};

}  // namespace carrom
