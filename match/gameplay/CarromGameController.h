#pragma once
#include <memory>
#include <string>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "match/gameplay/GameplayController.h"
#include "match/gameplay/TurnInfo.h"
#include "match/rules/BoardState.h"

namespace carrom {

class IGameTable;
class IGameTextConfig;
class IHintBubbleController;
class IHintTextConfig;
class IStartGameMessage;
class PlayerController;
class PlayerModel;

// Stands between the table and a rule set's engine: builds the engine's board from the table at the
// start, turns each shot's pocketed pieces into the turn's result and sorts them into what each side
// keeps and what goes back, books the result into the scores and shows the queen hints.
class CarromGameController : public GameplayController {
public:
    void SetStartGameMessage(std::shared_ptr<IStartGameMessage> message) { _startGameMessage = std::move(message); }
    const std::shared_ptr<IStartGameMessage>& StartGameMessage() const { return _startGameMessage; }
    void SetTableController(std::shared_ptr<IGameTable> table) { _tableController = std::move(table); }
    void SetTextConfig(std::shared_ptr<const IGameTextConfig> config) { _textConfig = std::move(config); }
    void SetHintTextConfig(std::shared_ptr<const IHintTextConfig> config) { _hintTextConfig = std::move(config); }
    void SetHintBubbleController(std::shared_ptr<IHintBubbleController> hints) {
        _hintBubbleController = std::move(hints);
    }

    // The current side becomes the human one when it moves first, else the opponent.
    void SetupGameModel() override;
    virtual carrom::BoardState BoardState() const = 0;
    // Judges the shot whose pieces are in the model's pocketed list. The engine's misuse errors pass
    // through unchanged.
    virtual TurnInfo GetTurnInfo() = 0;
    virtual void UpdateScoreView() = 0;
    virtual bool OnlyOnePuckLeft(const PlayerController& controller) const = 0;
    virtual void OnTurnStart();
    virtual void OnStrikerReleased() {}

    const std::shared_ptr<PlayerModel>& CurrentPlayer() const;
    eng::Task<> ShowStartMessage(eng::CancellationToken ct);
    // Books the turn into the sides' scores; nothing once `ct` is cancelled.
    void ApplyTurn(const TurnInfo& turnInfo, eng::CancellationToken ct);
    // The queen goes to the turn player's keep list when it is being or has been covered, to its return
    // list when it goes back.
    void InitTurnQueen(const TurnInfo& turnInfo, PlayerModel& playerModel);
    // The side that has won, or none.
    std::shared_ptr<PlayerModel> GetWinner() const;

protected:
    carrom::GameModel& Model() const;
    IGameTable& Table() const;
    const std::shared_ptr<IGameTable>& TablePtr() const { return _tableController; }
    const IGameTextConfig* TextConfig() const { return _textConfig.get(); }
    // The model's side of a controller's type, or none.
    std::shared_ptr<PlayerModel> PlayerOf(const PlayerController& controller) const;

private:
    void ShowHint(const PlayerModel& player, std::string text);

    std::shared_ptr<IStartGameMessage> _startGameMessage;
    std::shared_ptr<IGameTable> _tableController;
    std::shared_ptr<const IGameTextConfig> _textConfig;
    std::shared_ptr<const IHintTextConfig> _hintTextConfig;
    std::shared_ptr<IHintBubbleController> _hintBubbleController;
};

}  // namespace carrom
