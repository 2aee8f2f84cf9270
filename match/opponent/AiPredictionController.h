#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "foundation/game/AI.h"
#include "match/communicator/IAiPredictionController.h"
#include "match/communicator/StrikerMoveData.h"
#include "match/opponent/GameMode.h"
#include "match/opponent/ShotOption.h"
#include "match/rules/PuckType.h"

namespace carrom {

class GameModel;
class LocalCommunicator;
class PuckView;
class RemoteGlobalConfig;
class StrikerController;
class StrikerGameConfig;
class TableController;
class TurnTimerController;
class UserSaveFile;
struct UserStats;

// The built-in opponent. At each of its turns it leaves, lets the turn pass or shoots: it ranks the
// shots the board offers, picks one as good as the human player deserves (or a random one while the
// player is owed a win), shows it as a hand would make it and releases the striker like a player.
// Its tuning is read from the game-design configuration at every use.
class AiPredictionController final : public eng::Component, public IAiPredictionController {
public:
    // What the match scene wires.
    void SetStrikerController(StrikerController& strikerController);
    void SetGameModel(std::shared_ptr<GameModel> gameModel) { _gameModel = std::move(gameModel); }
    void SetTableController(TableController& tableController);
    void SetTurnTimerController(TurnTimerController& turnTimerController);
    void SetStrikerGameConfig(std::shared_ptr<const StrikerGameConfig> config) {
        _strikerGameConfig = std::move(config);
    }
    void SetUserSaveFile(std::shared_ptr<UserSaveFile> userSaveFile) { _userSaveFile = std::move(userSaveFile); }
    void SetRemoteGlobalConfig(std::shared_ptr<RemoteGlobalConfig> config) { _remoteGlobalConfig = std::move(config); }

    void Initialize(LocalCommunicator& localCommunicator) override;
    void SetupPuckTypes(PuckType opponentPuckType, GameMode gameMode);
    void StartAI(eng::CancellationToken ct) override;

    const std::vector<PuckType>& PuckTypes() const { return _puckTypes; }
    int NextAccuracyShot() const { return _nextAccuracyShot; }
    int SkippedTurn() const { return _skippedTurn; }
    int TurnForCalculateNextSkipped() const { return _turnForCalculateNextSkipped; }

    // The steps of a turn's choice, each usable alone.
    bool IsLeave() const;
    bool IsPlayerMustWin() const;
    bool IsCanSkipTurn(const UserStats& stats);
    void SelectNextAccuracyShot();
    std::optional<ShotOption> GenerateShot();
    std::vector<PuckView*> GetPucksForShot() const;
    // In the order they are made: slider values, then targets, then pockets.
    std::vector<ShotOption> GetShotOptions() const;
    std::optional<ShotOption> GetRandomShotOption() const;
    static float CalculateSuccess(const ShotOption& shot);
    // The slider move, then the aim move; none without a shot.
    std::vector<StrikerMoveData> GetDataList(const std::optional<ShotOption>& shot) const;
    eng::Vec2 GetReleaseVector(const ShotOption& shot) const;
    void ApplyShotSynchronously(const std::optional<ShotOption>& shot);

    // Distance of `point` from the line through `a` and `b`, in the x-y plane.
    static float CalculateDistance(eng::Vec3 point, eng::Vec3 a, eng::Vec3 b);
    // How far down the ranking of `count` options the pick starts, and how many it picks from.
    static std::pair<int, int> GetSkipAndTake(int count, float accuracy, float playerAccuracyPercent);

protected:
    void OnDestroyed() override;

private:
    const AI& Config() const;
    const UserStats& Stats() const;
    float GetAnimationDuration() const;
    eng::Task<> RunTurnAsync(eng::CancellationToken ct);
    eng::Task<> SimulateSkipTurn(eng::CancellationToken ct);
    eng::Task<> WaitDelayAsync(eng::CancellationToken ct);

    eng::Ref<StrikerController> _strikerController;
    std::vector<PuckType> _puckTypes;
    int _nextAccuracyShot = 0;
    int _skippedTurn = 0;
    int _turnForCalculateNextSkipped = 0;
    LocalCommunicator* _localCommunicator = nullptr;
    std::shared_ptr<GameModel> _gameModel;
    eng::Ref<TableController> _tableController;
    eng::Ref<TurnTimerController> _turnTimerController;
    std::shared_ptr<const StrikerGameConfig> _strikerGameConfig;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    bool _isDestroyed = false;
};

}  // namespace carrom
