/*
 * Judges a shot by the colours it pocketed and moves the pieces between the shared table and the
 * shooter's set. Judge picks the verdict from the state before the shot, Apply books it, and the
 * score is then compared with the target, which can turn the verdict into a win. Both entries
 * check the turn first and share this path; for the opponent only the resulting action and board
 * state are flipped to the human's side.
 */
#include "match/rules/FreestyleEngine.h"

#include <stdexcept>
#include <utility>

#include "match/rules/AfterShotActionExtensions.h"
#include "match/rules/BoardStateExtensions.h"
#include "match/rules/InvalidOperationException.h"

namespace carrom {
namespace {

using freestyle::PiecesSet;
using freestyle::PlayerPiecesSet;
using freestyle::Shot;
using freestyle::ShotResult;

// Passes on only a covered queen; one still waiting for its cover is left out.
int32_t Score(const PlayerPiecesSet& pieces) {
    return freestyle::Settings::CalculatePoints(pieces.Black, pieces.White, pieces.CoveredQueen);
}

// The rules from the side that shoots ("you").
ShotResult Judge(const PlayerPiecesSet& you, const PlayerPiecesSet& other, const PiecesSet& onBoard, const Shot& shot) {
    const bool youCovering = you.CoveringQueen;
    // A queen held by either side, covered or not, counts as taken. That refuses a second
    // pocketing and switches off the last-piece foul below.
    const bool queenTaken = you.CoveringQueen || you.CoveredQueen || other.CoveringQueen || other.CoveredQueen;
    const int32_t w = shot.SunkWhitePieces;
    const int32_t b = shot.SunkBlackPieces;
    // Both colours count together, as either side may sink them: with 2 white and 1 black left,
    // only w = 2 and b = 1 clear the table.
    const bool nothingLeft = w + b == onBoard.White + onBoard.Black;
    // A foul costs one kept piece, the more valuable colour first.
    const int32_t whitePenalty = you.White > 0 ? 1 : 0;
    // Black pays only when no white is kept: 0 white and 3 black cost one black, 2 white and 3
    // black cost one white, and an empty set costs nothing.
    const int32_t blackPenalty = whitePenalty == 0 && you.Black > 0 ? 1 : 0;

    if (shot.SunkQueen && queenTaken) throw InvalidOperationException("Invalid Queen state.");

    ShotResult result;
    if (shot.SunkStriker) {
        result.NextAction = AfterShotAction::LooseTurn;
        result.Foul = FoulType::Striker;
        result.QueenState = (youCovering || shot.SunkQueen) ? QueenState::Return : QueenState::Unchanged;
        // Everything sunk goes back along with the penalty. With w = 1 and 4 white kept earlier, 2
        // return, and Apply takes the shooter down to 3.
        result.ReturnWhitePieces = w + whitePenalty;
        result.ReturnBlackPieces = b + blackPenalty;
        return result;
    }
    // Clearing the table is a foul only while the queen is untaken, and sinking the queen in the
    // same shot does not help. Once it is taken, the same shot falls through to the normal branch
    // below.
    if (!queenTaken && nothingLeft) {
        result.NextAction = AfterShotAction::LooseTurn;
        result.Foul = FoulType::LastBeforeQueen;
        result.QueenState = shot.SunkQueen ? QueenState::Return : QueenState::Unchanged;
        result.ReturnWhitePieces = w + whitePenalty;
        result.ReturnBlackPieces = b + blackPenalty;
        return result;
    }
    // A piece of either colour keeps the turn and covers the queen, whether it fell in this shot
    // or was already waiting.
    if (w + b > 0) {
        result.NextAction = AfterShotAction::KeepTurn;
        result.QueenState = (shot.SunkQueen || youCovering) ? QueenState::Covered : QueenState::Unchanged;
        result.SunkWhitePieces = w;
        result.SunkBlackPieces = b;
        return result;
    }
    if (shot.SunkQueen) {
        result.NextAction = AfterShotAction::KeepTurn;
        result.QueenState = QueenState::Covering;
        return result;
    }
    // Neither a piece nor the queen fell, so the turn passes and a queen waiting for its cover
    // goes back.
    result.NextAction = AfterShotAction::LooseTurn;
    result.QueenState = youCovering ? QueenState::Return : QueenState::Unchanged;
    return result;
}

}  // namespace

FreestyleEngine::FreestyleEngine(std::shared_ptr<freestyle::Board> board, freestyle::Settings settings)
    : _board(std::move(board)), _settings(settings) {
    if (!_board) throw std::invalid_argument("FreestyleEngine needs a board.");
}

FreestyleEngine::FreestyleEngine(const freestyle::Board& board, freestyle::Settings settings)
    : FreestyleEngine(std::make_shared<freestyle::Board>(board), settings) {}

int32_t FreestyleEngine::YourScore() const {
    return Score(_board->YourPieces);
}

int32_t FreestyleEngine::OpponentScore() const {
    return Score(_board->OpponentPieces);
}

// Judges the shot and moves the board from the shooter's side. Everything that can throw runs before the
// first change, so a refused shot leaves the board untouched.
ShotResult FreestyleEngine::Apply(PlayerPiecesSet& you, const PlayerPiecesSet& other, const Shot& shot,
                                  BoardState& shooterState) {
    ShotResult result = Judge(you, other, _board->OnBoard, shot);
    const BoardState stateFromRow = AfterShotActionExtensions::ToBoardState(result.NextAction);

    // Negative after a foul with a penalty: 1 sunk and 2 returned give -1, which adds one to the
    // table and takes one from the shooter. Using the same amount on both sides keeps each
    // colour's total unchanged.
    const int32_t keptWhite = shot.SunkWhitePieces - result.ReturnWhitePieces;
    const int32_t keptBlack = shot.SunkBlackPieces - result.ReturnBlackPieces;
    _board->OnBoard.White -= keptWhite;
    you.White += keptWhite;
    _board->OnBoard.Black -= keptBlack;
    you.Black += keptBlack;
    you.CoveringQueen = result.QueenState == QueenState::Covering;
    you.CoveredQueen = you.CoveredQueen || result.QueenState == QueenState::Covered;

    // Must follow the piece and queen updates, since Score reads them. Reaching the target
    // replaces the action from Judge, and both the result and the state have to say so.
    if (Score(you) >= _settings.PointsToWin) {
        result.NextAction = AfterShotAction::YouWin;
        shooterState = BoardState::YouWin;
    } else {
        shooterState = stateFromRow;
    }
    return result;
}

freestyle::ShotResult FreestyleEngine::ApplyYour(const freestyle::Shot& shot) {
    if (_board->BoardState != BoardState::YourTurn)
        throw InvalidOperationException("To apply your shot BoardState must be YourTurn.");

    BoardState state = _board->BoardState;
    const ShotResult result = Apply(_board->YourPieces, _board->OpponentPieces, shot, state);
    _board->BoardState = state;
    return result;
}

freestyle::ShotResult FreestyleEngine::ApplyOpponent(const freestyle::Shot& shot) {
    if (_board->BoardState != BoardState::OpponentTurn)
        throw InvalidOperationException("To apply opponent shot BoardState must be OpponentTurn.");

    // Judged from the opponent's side: its pieces are "yours" for the rules.
    BoardState opponentState = BoardState::YourTurn;
    // Kept non-const because the action is flipped below. If the opponent reaches the target,
    // Apply reports YouWin, and both the board state and the action become OpponentWins.
    ShotResult result = Apply(_board->OpponentPieces, _board->YourPieces, shot, opponentState);
    _board->BoardState = BoardStateExtensions::ToOtherSide(opponentState);
    result.NextAction = AfterShotActionExtensions::ToOtherSide(result.NextAction);
    return result;
}

}  // namespace carrom
