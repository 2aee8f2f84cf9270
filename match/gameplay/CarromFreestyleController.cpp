/*
 * Runs the freestyle rules on top of the shared controller by translating between the table's
 * pieces and the engine's counts. SetupGameModel has to run first, because it builds the engine
 * that judges the shots. After that, GetTurnInfo takes each shot from the model's pocketed list,
 * lets the engine judge it and fills the side's keep and return lists, which the base class's
 * ApplyTurn then books. The points shown come from the engine, not from the pieces a side holds.
 */
#include "match/gameplay/CarromFreestyleController.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "match/gameplay/GameModel.h"
#include "match/gameplay/IFreestyleScoreView.h"
#include "match/gameplay/IGameTable.h"
#include "match/gameplay/IGameTextConfig.h"
#include "match/gameplay/IStartGameMessage.h"
#include "match/gameplay/PuckSorting.h"

namespace carrom {

FreestyleEngine& CarromFreestyleController::RequireEngine() {
    if (!_engine) throw std::logic_error("the freestyle match has not been set up");
    return *_engine;
}

void CarromFreestyleController::SetupGameModel() {
    // The base step picks the side that starts, and the board state below is read from it. Without
    // it the model would fall back to the human side even when the opponent begins.
    CarromGameController::SetupGameModel();
    carrom::GameModel& model = Model();
    IGameTable& table = Table();

    if (eng::SceneObject* scoreInfo = _scoreInfo.Get()) scoreInfo->SetActive(true);

    auto whites = static_cast<int32_t>(table.GetPuckViews(PuckType::White).size());
    auto blacks = static_cast<int32_t>(table.GetPuckViews(PuckType::Black).size());
    // The engine's settings take a single count for both colours, so the two must match. With 9
    // white and 8 black this throws before the engine is built.
    if (whites != blacks) {
        throw std::invalid_argument("Freestyle mode - wrong pucks count in arrangement - " + table.ArrangementName() +
                                    "." + "Black - " + std::to_string(blacks) + ", White - " + std::to_string(whites) +
                                    ".");
    }

    freestyle::Board board;
    board.OnBoard.White = whites;
    board.OnBoard.Black = blacks;
    board.BoardState =
        model.IsCurrentPlayer(PlayerType::Player) ? carrom::BoardState::YourTurn : carrom::BoardState::OpponentTurn;
    freestyle::Settings settings;
    settings.Setup(whites);
    _engine.emplace(board, settings);

    int32_t pointsToWin = _engine->PointsToWin();
    if (_playerScoreView) _playerScoreView->Initialize(pointsToWin);
    if (_opponentScoreView) _opponentScoreView->Initialize(pointsToWin);
    if (auto message = StartGameMessage()) {
        if (TextConfig()) message->SetDescription(TextConfig()->GetFreestyleDescription(pointsToWin));
        // No sprite hides the piece icon, as neither side owns a colour here.
        message->Setup(nullptr);
    }
}

carrom::BoardState CarromFreestyleController::BoardState() const {
    // Before setup this reports the human side's turn, so GetWinner finds no winner.
    return _engine ? _engine->Board().BoardState : carrom::BoardState::YourTurn;
}

// Call this once per shot: it changes the engine's board and the piece lists, so a second call
// would apply another shot.
TurnInfo CarromFreestyleController::GetTurnInfo() {
    FreestyleEngine& engine = RequireEngine();
    carrom::GameModel& model = Model();
    const auto& current = model.CurrentPlayer();
    auto& pocketed = model.PocketPucks;

    freestyle::Shot shot;
    shot.SunkWhitePieces = PuckSorting::Count(pocketed, PuckType::White);
    shot.SunkBlackPieces = PuckSorting::Count(pocketed, PuckType::Black);
    shot.SunkQueen = PuckSorting::Count(pocketed, PuckType::Queen) > 0;
    shot.SunkStriker = PuckSorting::Count(pocketed, PuckType::Striker) > 0;

    bool humanShot = current && current->Type() == PlayerType::Player;
    freestyle::ShotResult result = humanShot ? engine.ApplyYour(shot) : engine.ApplyOpponent(shot);

    TurnInfo turnInfo(current);
    turnInfo.NextAction = result.NextAction;
    turnInfo.FoulType = result.Foul;
    turnInfo.QueenState = result.QueenState;
    // Without a current side the engine has judged the shot as the opponent's, but there are no
    // lists to sort the pieces into.
    if (!current) return turnInfo;

    // Kept pieces leave the pocketed list first, so the return step below picks only from what
    // remains.
    PuckSorting::MoveFirst(pocketed, current->PucksForApply, PuckType::White, result.SunkWhitePieces);
    PuckSorting::MoveFirst(pocketed, current->PucksForApply, PuckType::Black, result.SunkBlackPieces);
    SortReturn(*current, PuckType::White, result.ReturnWhitePieces);
    SortReturn(*current, PuckType::Black, result.ReturnBlackPieces);
    InitTurnQueen(turnInfo, *current);
    return turnInfo;
}

// Takes the penalty from this shot's pieces first. With 3 to return and 1 of that colour left in
// the pocketed list, the other 2 come from the side's score. They are only copied here; ApplyTurn
// removes them from the score.
void CarromFreestyleController::SortReturn(PlayerModel& side, PuckType colour, int32_t returned) {
    int32_t fromPocket = PuckSorting::CopyFirst(Model().PocketPucks, side.PucksForReturn, colour, returned);
    // The penalty beyond this shot's own pieces takes the side's earliest winnings of that colour.
    PuckSorting::CopyFirst(side.Score.Pucks, side.PucksForReturn, colour, returned - fromPocket);
}

void CarromFreestyleController::UpdateScoreView() {
    if (!_engine) return;
    const freestyle::Board& board = _engine->Board();
    if (_playerScoreView) _playerScoreView->UpdateView(board.YourPieces.GetQueenState(), _engine->YourScore());
    if (_opponentScoreView)
        _opponentScoreView->UpdateView(board.OpponentPieces.GetQueenState(), _engine->OpponentScore());
}

bool CarromFreestyleController::OnlyOnePuckLeft(const PlayerController& /*controller*/) const {
    if (!TablePtr()) return false;
    constexpr std::array<PuckType, 2> colours = {PuckType::White, PuckType::Black};
    // Both colours count for either side, so one white and one black left make 2 and give false.
    // The queen is not counted.
    return TablePtr()->GetActivePucks(colours).size() == 1;
}

}  // namespace carrom
