/*
 * Turns the counts of one shot into a verdict and a new board. ApplyYour and ApplyOpponent check
 * whose turn it is, then pass Apply the shooter's set first; Judge works out the verdict without
 * changing anything, and Apply books the shot's counts minus the returned pieces. The order of
 * Judge's branches matters, since each relies on the earlier ones having returned. The opponent's
 * shot runs through the same rules, with its counts mirrored on the way in and the result mirrored
 * back on the way out.
 */
#include "match/rules/ClassicEngine.h"

#include <stdexcept>
#include <utility>

#include "match/rules/AfterShotActionExtensions.h"
#include "match/rules/BoardStateExtensions.h"
#include "match/rules/InvalidOperationException.h"

namespace carrom {
namespace {

using classic::PiecesSet;
using classic::Shot;
using classic::ShotResult;

// The rules from the side that shoots ("you"); `shot` counts your pieces as its own.
ShotResult Judge(const PiecesSet& you, const PiecesSet& other, const Shot& shot) {
    const bool youCovering = you.CoveringQueen;
    // Taken includes a queen still waiting for the shooter's cover, settled means covered by
    // either side. Several branches below turn on this difference.
    const bool queenTaken = you.CoveringQueen || you.CoveredQueen || other.CoveredQueen;
    const bool queenSettled = you.CoveredQueen || other.CoveredQueen;
    const int32_t n = shot.SunkYourPieces;
    const int32_t m = shot.SunkOpponentPieces;
    // Without m > 0, a side with nothing on the table would match a shot that sank none of its
    // pieces, as 0 == 0.
    const bool allOpponentPieces = m > 0 && m == other.OnBoard;
    const bool allOwnPieces = n > 0 && n == you.OnBoard;
    // Looks at pieces kept before this shot. Those sunk by a foul shot go back anyway, so with
    // none kept earlier the foul costs nothing more.
    const int32_t penalty = you.Sunk > 0 ? 1 : 0;

    if (shot.SunkQueen && queenTaken) throw InvalidOperationException("Invalid Queen state.");

    const QueenState queenOnFoul = (youCovering || shot.SunkQueen) ? QueenState::Return : QueenState::Unchanged;
    ShotResult result;

    // Tested before the win and queen branches, so a sunk striker overrides whatever else the shot
    // achieved, even clearing the shooter's last pieces.
    if (shot.SunkStriker) {
        result.NextAction = AfterShotAction::LooseTurn;
        result.Foul = FoulType::Striker;
        result.QueenState = queenOnFoul;
        // One of the other side's pieces must go back so that the foul does not end the match for them.
        // It comes from this shot unless the queen is settled and they hold an earlier piece to give back;
        // with nothing held earlier there is no other piece to return.
        const bool returnFromThisShot = allOpponentPieces && (!queenSettled || other.Sunk == 0);
        // With 3 pieces on the table, all sunk, and none held earlier, this gives 2 sunk and 1
        // returned. With the queen settled and 2 held earlier it gives 3 sunk and 1 returned.
        // Apply subtracts the return from m, so the board moves by 2 either way.
        result.SunkOpponentPieces = returnFromThisShot ? m - 1 : m;
        result.ReturnYourPieces = n + penalty;
        result.ReturnOpponentPieces = allOpponentPieces ? 1 : 0;
        return result;
    }
    if (allOpponentPieces && queenSettled) {
        result.NextAction = AfterShotAction::OpponentWins;
        result.SunkYourPieces = n;
        result.SunkOpponentPieces = m;
        return result;
    }
    // The queen is not settled here, so the other side cannot win yet and gets one piece put back.
    // With m = 2, n = 1 and a piece kept earlier, 1 opponent piece stays sunk, 1 returns and 2 of
    // the shooter's return.
    if (allOpponentPieces) {
        result.NextAction = AfterShotAction::LooseTurn;
        result.Foul = FoulType::LastBeforeQueen;
        result.QueenState = queenOnFoul;
        result.SunkOpponentPieces = m - 1;
        result.ReturnYourPieces = n + penalty;
        result.ReturnOpponentPieces = 1;
        return result;
    }
    // No own piece fell with the queen, so the shooter keeps the turn to cover it with the next
    // shot.
    if (shot.SunkQueen && n == 0) {
        result.NextAction = AfterShotAction::KeepTurn;
        result.QueenState = QueenState::Covering;
        result.SunkOpponentPieces = m;
        return result;
    }
    if (shot.SunkQueen) {
        result.NextAction = allOwnPieces ? AfterShotAction::YouWin : AfterShotAction::KeepTurn;
        result.QueenState = QueenState::Covered;
        result.SunkYourPieces = n;
        result.SunkOpponentPieces = m;
        return result;
    }
    // A covering shooter is let through: these last pieces cover the queen, and the branch below
    // makes that a win.
    if (allOwnPieces && !queenSettled && !youCovering) {
        result.NextAction = AfterShotAction::LooseTurn;
        result.Foul = FoulType::LastBeforeQueen;
        result.SunkOpponentPieces = m;
        result.ReturnYourPieces = n + penalty;
        return result;
    }
    if (n > 0) {
        result.NextAction = allOwnPieces ? AfterShotAction::YouWin : AfterShotAction::KeepTurn;
    } else {
        result.NextAction = AfterShotAction::LooseTurn;
    }
    // One shot decides a waiting queen: an own piece covers it, otherwise it goes back, even if
    // opponent pieces were sunk.
    if (youCovering) result.QueenState = n > 0 ? QueenState::Covered : QueenState::Return;
    result.SunkYourPieces = n;
    result.SunkOpponentPieces = m;
    return result;
}

// Judges the shot and moves the board, still from the shooter's side. Everything that can throw runs
// before the first change, so a refused shot leaves the board untouched.
ShotResult Apply(PiecesSet& you, PiecesSet& other, const Shot& shot, BoardState& shooterState) {
    const ShotResult result = Judge(you, other, shot);
    const BoardState nextState = AfterShotActionExtensions::ToBoardState(result.NextAction);

    shooterState = nextState;
    // A return can exceed what was sunk, and the negative net then moves pieces back to the table.
    // For the shooter, n = 2 with a penalty of 1 gives 2 - 3 = -1, so 5 on the table and 4 kept
    // become 6 and 3.
    other.SunkPieces(shot.SunkOpponentPieces - result.ReturnOpponentPieces);
    you.SunkPieces(shot.SunkYourPieces - result.ReturnYourPieces);
    // Overwritten by each shot, so covering never outlasts the next one, while CoveredQueen is
    // only ever set here.
    you.CoveringQueen = result.QueenState == QueenState::Covering;
    you.CoveredQueen = you.CoveredQueen || result.QueenState == QueenState::Covered;
    return result;
}

std::string Describe(const char* entry, const Shot& shot) {
    return std::string(entry) + ": your " + std::to_string(shot.SunkYourPieces) + ", opponent " +
           std::to_string(shot.SunkOpponentPieces) + (shot.SunkQueen ? ", queen" : "") +
           (shot.SunkStriker ? ", striker" : "");
}

}  // namespace

ClassicEngine::ClassicEngine(std::shared_ptr<classic::Board> board) : _board(std::move(board)) {
    // Tests the member because the parameter has already been moved from.
    if (!_board) throw std::invalid_argument("ClassicEngine needs a board.");
    if (HisotyLoggingEnabled) AddHistory("Board: " + _board->ToString());
}

ClassicEngine::ClassicEngine(const classic::Board& board) : ClassicEngine(std::make_shared<classic::Board>(board)) {}

classic::ShotResult ClassicEngine::ApplyYour(const classic::Shot& shot) {
    // Logged ahead of the turn check, so refused shots appear in the history too.
    if (HisotyLoggingEnabled) AddHistory(Describe("ApplyYour", shot));
    if (_board->BoardState != BoardState::YourTurn)
        throw InvalidOperationException("To apply your shot BoardState must be YourTurn.");

    BoardState state = _board->BoardState;
    const ShotResult result = Apply(_board->YourPieces, _board->OpponentPieces, shot, state);
    _board->BoardState = state;
    return result;
}

classic::ShotResult ClassicEngine::ApplyOpponent(const classic::Shot& shot) {
    if (HisotyLoggingEnabled) AddHistory(Describe("ApplyOpponent", shot));
    if (_board->BoardState != BoardState::OpponentTurn)
        throw InvalidOperationException("To apply opponent shot BoardState must be OpponentTurn.");

    // Judged from the opponent's side: its pieces are "yours" and the shot's counts swap with them.
    const Shot mirrored{.SunkYourPieces = shot.SunkOpponentPieces,
                        .SunkOpponentPieces = shot.SunkYourPieces,
                        .SunkQueen = shot.SunkQueen,
                        .SunkStriker = shot.SunkStriker};
    // Apply replaces this value with a state in the shooter's terms. A lost turn comes back as
    // OpponentTurn and is flipped to YourTurn below.
    BoardState opponentState = BoardState::YourTurn;
    const ShotResult judged = Apply(_board->OpponentPieces, _board->YourPieces, mirrored, opponentState);
    _board->BoardState = BoardStateExtensions::ToOtherSide(opponentState);

    ShotResult result;
    // Only a win changes here. KeepTurn and LooseTurn still speak of the opponent who shot, as do
    // Foul and QueenState, while the counts swap back to the human's view.
    result.NextAction = AfterShotActionExtensions::ToOtherSide(judged.NextAction);
    result.Foul = judged.Foul;
    result.QueenState = judged.QueenState;
    result.SunkYourPieces = judged.SunkOpponentPieces;
    result.SunkOpponentPieces = judged.SunkYourPieces;
    result.ReturnYourPieces = judged.ReturnOpponentPieces;
    result.ReturnOpponentPieces = judged.ReturnYourPieces;
    return result;
}

std::string ClassicEngine::History() const {
    std::string text;
    for (size_t i = 0; i < _history.size(); ++i) {
        if (i > 0) text += '\n';
        text += _history[i];
    }
    return text;
}

void ClassicEngine::AddHistory(std::string text) {
    _history.push_back(std::move(text));
}

}  // namespace carrom
