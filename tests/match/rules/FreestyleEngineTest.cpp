/*
 * Runs a table of single shots through the freestyle engine twice, once with each side as the
 * shooter, and compares the returned result, both players' pieces, the table counts and the turn
 * state. Rows are written from the shooter's side, so the opponent run swaps the two players and
 * translates the win and the turn. Further tests check that a refused shot throws and leaves the
 * board as it was, that a target follows from the piece count, and how points add up. The last
 * test plays one match on a shared board, where each step starts from what the previous one left.
 */
#include "match/rules/FreestyleEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "match/rules/InvalidOperationException.h"

namespace carrom::freestyle {

// Readable failures for the engine's plain records.
void PrintTo(const PlayerPiecesSet& set, std::ostream* os) {
    *os << set.ToString();
}
void PrintTo(const PiecesSet& set, std::ostream* os) {
    *os << set.ToString();
}
// Enum values are printed as their underlying numbers, so a failure has to be read against the
// enum declarations. GoogleTest finds these overloads by argument-dependent lookup, which is why
// they sit in the namespace of the records.
void PrintTo(const ShotResult& r, std::ostream* os) {
    *os << "{action " << int(r.NextAction) << ", foul " << int(r.Foul) << ", queen " << int(r.QueenState) << ", sunk W"
        << r.SunkWhitePieces << " B" << r.SunkBlackPieces << ", return W" << r.ReturnWhitePieces << " B"
        << r.ReturnBlackPieces << "}";
}

}  // namespace carrom::freestyle

namespace carrom {
namespace {

using freestyle::Board;
using freestyle::PiecesSet;
using freestyle::PlayerPiecesSet;
using freestyle::Settings;
using freestyle::Shot;
using freestyle::ShotResult;
using A = AfterShotAction;
using F = FoulType;
using Q = QueenState;

// The two queen flags are set independently, so a set with both on can be built; the text test
// relies on that.
PlayerPiecesSet Held(int white, int black, bool covering = false, bool covered = false) {
    PlayerPiecesSet set;
    set.White = white;
    set.Black = black;
    set.CoveringQueen = covering;
    set.CoveredQueen = covered;
    return set;
}
// The queen is pocketed but no piece has confirmed it yet, so it adds no points and can still be
// lost.
PlayerPiecesSet Covering(int white, int black) {
    return Held(white, black, true, false);
}
// The queen is secured and counts 50 points; a later miss or striker foul leaves it with the
// player.
PlayerPiecesSet Covered(int white, int black) {
    return Held(white, black, false, true);
}

// Counts just whites and blacks. The queen has no place here, so pocketing it alone leaves the
// table numbers as they were.
PiecesSet Table(int white, int black) {
    return {.White = white, .Black = black};
}

Shot Pocketed(int white, int black, bool queen = false, bool striker = false) {
    return {.SunkWhitePieces = white, .SunkBlackPieces = black, .SunkQueen = queen, .SunkStriker = striker};
}

// Kept pieces go to the shooter, returned ones to the table, and a returned count can exceed what
// the shot pocketed. With W2 B3 held, pocketing W1 B1 and the striker keeps nothing and returns W2
// B1: the shot's own pieces plus one held white as penalty. The shooter drops to W1 B3, and the
// table goes from W5 B6 to W6 B6, because the shot's pieces were never subtracted from it.
ShotResult Result(A action, F foul, Q queen, int keptWhite, int keptBlack, int returnWhite, int returnBlack) {
    return {.NextAction = action,
            .Foul = foul,
            .QueenState = queen,
            .SunkWhitePieces = keptWhite,
            .SunkBlackPieces = keptBlack,
            .ReturnWhitePieces = returnWhite,
            .ReturnBlackPieces = returnBlack};
}

// One row of the rules from the side that shoots, with a target of 160 points.
struct RuleCase {
    // Shown through the scoped trace, so a failing check names its row.
    const char* name;
    PlayerPiecesSet shooter;
    // Both runs also require this set to come out of the shot unchanged.
    PlayerPiecesSet other;
    // Counts before the shot, with the pieces it pockets still included.
    PiecesSet table;
    Shot shot;
    // A win is written as YouWin whoever shoots; the opponent run rewrites it before comparing.
    ShotResult expected;
    PlayerPiecesSet shooterAfter;
    PiecesSet tableAfter;
    BoardState stateAfter;  // from the shooter's side
};

// In the rule rows these names are relative to the shooter. The whole-match test uses them for the
// fixed "your" side instead, so there an opponent who keeps the turn gives Theirs.
const BoardState Mine = BoardState::YourTurn;
const BoardState Theirs = BoardState::OpponentTurn;
const BoardState Won = BoardState::YouWin;

// A white is worth 20 points, a black 10 and a covered queen 50. That places the target rows
// around 160: 100 held plus 50 is 150 and play goes on, 110 plus 50 is exactly 160 and wins, and
// 100 plus 20 plus the queen's 50 is 170 and wins. Clearing the table is a foul while the queen is
// unclaimed or falls in that same shot, but not when the shooter is covering it or the other side
// has covered it.
const std::vector<RuleCase> RuleCases = {
    // A pocketed striker.
    {"striker, nothing held", Held(0, 0), Held(1, 1), Table(5, 6), Pocketed(1, 0, false, true),
     Result(A::LooseTurn, F::Striker, Q::Unchanged, 0, 0, 1, 0), Held(0, 0), Table(5, 6), Theirs},
    {"striker, a held white goes back", Held(2, 3), Held(1, 1), Table(5, 6), Pocketed(1, 1, false, true),
     Result(A::LooseTurn, F::Striker, Q::Unchanged, 0, 0, 2, 1), Held(1, 3), Table(6, 6), Theirs},
    {"striker, only blacks held: a black goes back", Held(0, 3), Held(1, 1), Table(5, 6), Pocketed(0, 0, false, true),
     Result(A::LooseTurn, F::Striker, Q::Unchanged, 0, 0, 0, 1), Held(0, 2), Table(5, 7), Theirs},
    {"striker while covering returns the queen", Covering(1, 0), Held(1, 1), Table(5, 6), Pocketed(0, 0, false, true),
     Result(A::LooseTurn, F::Striker, Q::Return, 0, 0, 1, 0), Held(0, 0), Table(6, 6), Theirs},
    {"striker with the queen returns the queen", Held(0, 0), Held(1, 1), Table(5, 6), Pocketed(0, 1, true, true),
     Result(A::LooseTurn, F::Striker, Q::Return, 0, 0, 0, 1), Held(0, 0), Table(5, 6), Theirs},
    // The last pieces on the table.
    {"last pieces before the queen, penalty too", Held(2, 0), Held(1, 1), Table(1, 1), Pocketed(1, 1),
     Result(A::LooseTurn, F::LastBeforeQueen, Q::Unchanged, 0, 0, 2, 1), Held(1, 0), Table(2, 1), Theirs},
    {"last pieces with the queen", Held(0, 0), Held(1, 1), Table(1, 0), Pocketed(1, 0, true),
     Result(A::LooseTurn, F::LastBeforeQueen, Q::Return, 0, 0, 1, 0), Held(0, 0), Table(1, 0), Theirs},
    {"last pieces after the other side covered", Held(0, 0), Covered(1, 1), Table(1, 1), Pocketed(1, 1),
     Result(A::KeepTurn, F::None, Q::Unchanged, 1, 1, 0, 0), Held(1, 1), Table(0, 0), Mine},
    {"last pieces while covering", Covering(0, 0), Held(1, 1), Table(1, 0), Pocketed(1, 0),
     Result(A::KeepTurn, F::None, Q::Covered, 1, 0, 0, 0), Covered(1, 0), Table(0, 0), Mine},
    // Pieces pocketed.
    {"white and black", Held(0, 0), Held(1, 1), Table(5, 6), Pocketed(1, 2),
     Result(A::KeepTurn, F::None, Q::Unchanged, 1, 2, 0, 0), Held(1, 2), Table(4, 4), Mine},
    {"queen and a piece covers at once", Held(0, 0), Held(1, 1), Table(5, 6), Pocketed(0, 1, true),
     Result(A::KeepTurn, F::None, Q::Covered, 0, 1, 0, 0), Covered(0, 1), Table(5, 5), Mine},
    {"covering, a piece covers", Covering(0, 0), Held(1, 1), Table(5, 6), Pocketed(0, 1),
     Result(A::KeepTurn, F::None, Q::Covered, 0, 1, 0, 0), Covered(0, 1), Table(5, 5), Mine},
    {"one short of the target", Held(5, 0), Held(1, 1), Table(5, 6), Pocketed(2, 1),
     Result(A::KeepTurn, F::None, Q::Unchanged, 2, 1, 0, 0), Held(7, 1), Table(3, 5), Mine},
    {"exactly the target wins", Held(5, 1), Held(1, 1), Table(5, 6), Pocketed(2, 1),
     Result(A::YouWin, F::None, Q::Unchanged, 2, 1, 0, 0), Held(7, 2), Table(3, 5), Won},
    {"covering the queen reaches the target", Covering(5, 0), Held(1, 1), Table(5, 6), Pocketed(1, 0),
     Result(A::YouWin, F::None, Q::Covered, 1, 0, 0, 0), Covered(6, 0), Table(4, 6), Won},
    // The queen alone, or nothing.
    {"queen alone", Held(1, 0), Held(1, 1), Table(5, 6), Pocketed(0, 0, true),
     Result(A::KeepTurn, F::None, Q::Covering, 0, 0, 0, 0), Covering(1, 0), Table(5, 6), Mine},
    {"nothing", Held(1, 0), Held(1, 1), Table(5, 6), Pocketed(0, 0),
     Result(A::LooseTurn, F::None, Q::Unchanged, 0, 0, 0, 0), Held(1, 0), Table(5, 6), Theirs},
    {"covering, nothing returns the queen", Covering(1, 0), Held(1, 1), Table(5, 6), Pocketed(0, 0),
     Result(A::LooseTurn, F::None, Q::Return, 0, 0, 0, 0), Held(1, 0), Table(5, 6), Theirs},
    {"covered earlier stays covered", Covered(1, 0), Held(1, 1), Table(5, 6), Pocketed(0, 0),
     Result(A::LooseTurn, F::None, Q::Unchanged, 0, 0, 0, 0), Covered(1, 0), Table(5, 6), Theirs},
};

// Swaps the two sides' view of a state, turns and wins alike; applying it twice gives the state
// back.
BoardState Mirror(BoardState state) {
    switch (state) {
        case BoardState::YourTurn:
            return BoardState::OpponentTurn;
        case BoardState::OpponentTurn:
            return BoardState::YourTurn;
        case BoardState::YouWin:
            return BoardState::OpponentWins;
        case BoardState::OpponentWins:
            return BoardState::YouWin;
    }
    // Reached when no case matches, so that every path returns a value.
    return state;
}

Settings Target160() {
    return Settings::Get9x160();
}

// Each row gets a fresh engine, so no row depends on the one before it.
TEST(FreestyleEngine, JudgesEveryRuleForTheHumanShot) {
    for (const RuleCase& c : RuleCases) {
        SCOPED_TRACE(c.name);
        FreestyleEngine engine(Board{c.shooter, c.other, c.table, BoardState::YourTurn}, Target160());

        // This call both returns the verdict and changes the board, so it has to come before the
        // board checks.
        EXPECT_EQ(engine.ApplyYour(c.shot), c.expected);
        EXPECT_EQ(engine.Board().YourPieces, c.shooterAfter);
        EXPECT_EQ(engine.Board().OpponentPieces, c.other);
        EXPECT_EQ(engine.Board().OnBoard, c.tableAfter);
        EXPECT_EQ(engine.Board().BoardState, c.stateAfter);
    }
}

TEST(FreestyleEngine, JudgesEveryRuleForTheOpponentShot) {
    for (const RuleCase& c : RuleCases) {
        SCOPED_TRACE(c.name);
        // The shooter takes the opponent's seat, so the row's two sets trade places and the turn
        // is the opponent's.
        FreestyleEngine engine(Board{c.other, c.shooter, c.table, BoardState::OpponentTurn}, Target160());

        ShotResult expected = c.expected;
        // The win is the one action named after a fixed side. KeepTurn and LooseTurn speak of
        // whoever shot, so they need no translation.
        if (expected.NextAction == A::YouWin) expected.NextAction = A::OpponentWins;
        EXPECT_EQ(engine.ApplyOpponent(c.shot), expected);
        EXPECT_EQ(engine.Board().YourPieces, c.other);
        EXPECT_EQ(engine.Board().OpponentPieces, c.shooterAfter);
        EXPECT_EQ(engine.Board().OnBoard, c.tableAfter);
        EXPECT_EQ(engine.Board().BoardState, Mirror(c.stateAfter));
    }
}

// Expects the exact message and a board equal to its start. An exception of another type is not
// caught here and fails the calling test.
void ExpectRefused(const Board& start, bool opponentShot, const Shot& shot, const std::string& text) {
    FreestyleEngine engine(start, Target160());
    try {
        if (opponentShot) {
            engine.ApplyOpponent(shot);
        } else {
            engine.ApplyYour(shot);
        }
        // Reached when the shot was accepted. It records a failure without leaving the function,
        // so the board comparison below still runs.
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.what(), text);
    }
    // Checked after the throw: a refusal has to come before any piece, flag or turn is changed.
    EXPECT_EQ(engine.Board(), start);
}

TEST(FreestyleEngine, RefusesAShotOutOfTurnAndLeavesTheBoard) {
    const std::string yourText = "To apply your shot BoardState must be YourTurn.";
    const std::string opponentText = "To apply opponent shot BoardState must be OpponentTurn.";
    // Would change whites, blacks and the queen if accepted, so a partly applied shot shows up in
    // the board comparison.
    const Shot queenAndPiece = Pocketed(1, 1, true);
    for (BoardState state : {BoardState::OpponentTurn, BoardState::YouWin, BoardState::OpponentWins}) {
        SCOPED_TRACE(ToString(state));
        ExpectRefused(Board{Held(1, 1), Held(1, 1), Table(3, 3), state}, false, queenAndPiece, yourText);
    }
    for (BoardState state : {BoardState::YourTurn, BoardState::YouWin, BoardState::OpponentWins}) {
        SCOPED_TRACE(ToString(state));
        ExpectRefused(Board{Held(1, 1), Held(1, 1), Table(3, 3), state}, true, queenAndPiece, opponentText);
    }
    // This shot breaks two rules, being out of turn and taking a queen already covered. The turn
    // message is expected, so the turn is checked before the queen.
    ExpectRefused(Board{Covered(1, 1), Held(1, 1), Table(3, 3), BoardState::OpponentTurn}, false, queenAndPiece,
                  yourText);
}

// Pocketing the queen is refused once either player holds it, whether covering or covered.
TEST(FreestyleEngine, RefusesTheQueenOnceTakenAndLeavesTheBoard) {
    const std::string text = "Invalid Queen state.";
    struct Case {
        const char* name;
        PlayerPiecesSet shooter;
        PlayerPiecesSet other;
    } cases[] = {
        {"shooter covering", Covering(1, 1), Held(1, 1)},
        {"shooter covered", Covered(1, 1), Held(1, 1)},
        {"other side covering", Held(1, 1), Covering(1, 1)},
        {"other side covered", Held(1, 1), Covered(1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The striker falls too, yet the refusal is expected rather than a striker foul: the
        // queen's state is checked before the shot is judged.
        ExpectRefused(Board{c.shooter, c.other, Table(3, 3), BoardState::YourTurn}, false, Pocketed(1, 0, true, true),
                      text);
        ExpectRefused(Board{c.other, c.shooter, Table(3, 3), BoardState::OpponentTurn}, true, Pocketed(0, 1, true),
                      text);
    }
}

TEST(FreestyleSettings, TargetFollowsThePieceCount) {
    // The values fit half of all points in play, 30 per pair of pieces plus 50 for the queen,
    // rounded to the nearest ten with ties going to the even ten. Two pieces give 110 / 2 = 55,
    // hence 60; four give 170 / 2 = 85, hence 80; nine give 320 / 2 = 160 exactly.
    const int targets[] = {40, 60, 70, 80, 100, 120, 130, 140, 160, 180};
    for (int pieces = 1; pieces <= 10; ++pieces) {
        Settings settings;
        settings.Setup(pieces);
        EXPECT_EQ(settings.Pieces, pieces);
        EXPECT_EQ(settings.PointsToWin, targets[pieces - 1]) << pieces << " pieces";
    }
    EXPECT_EQ(Settings::Get9x160(), (Settings{.Pieces = 9, .PointsToWin = 160}));
    EXPECT_EQ(Settings::Get6x120(), (Settings{.Pieces = 6, .PointsToWin = 120}));
}

TEST(FreestyleSettings, RefusesACountWhoseTargetDoesNotFit) {
    Settings settings = Settings::Get6x120();
    EXPECT_THROW(settings.Setup(INT_MAX), std::out_of_range);
    EXPECT_THROW(settings.Setup(INT_MIN), std::out_of_range);
    // A refused count leaves both the earlier piece count and the earlier target in place.
    EXPECT_EQ(settings, Settings::Get6x120());
}

TEST(FreestyleSettings, PointsAndScores) {
    EXPECT_EQ(Settings::CalculatePoints(0, 0, false), 0);
    // 2 * 20 + 3 * 10 = 80; the next line adds 50 for the queen.
    EXPECT_EQ(Settings::CalculatePoints(2, 3, false), 80);
    EXPECT_EQ(Settings::CalculatePoints(2, 3, true), 130);

    // The queen counts only once covered.
    FreestyleEngine engine(Board{Covered(1, 2), Covering(3, 0), Table(0, 0), BoardState::YourTurn}, Target160());
    // 20 + 20 + 50 = 90 with the queen covered, while the opponent's three whites stay at 60
    // because its queen is not.
    EXPECT_EQ(engine.YourScore(), 90);
    EXPECT_EQ(engine.OpponentScore(), 60);
    EXPECT_EQ(engine.PointsToWin(), 160);
}

TEST(FreestylePiecesSet, TextQueenStateAndBoardMoves) {
    EXPECT_EQ(Table(3, 4).ToString(), "W 3 B 4");
    EXPECT_EQ(Held(1, 2).ToString(), "W 1 B 2");
    EXPECT_EQ(Covering(1, 2).ToString(), "W 1 B 2 q");
    EXPECT_EQ(Covered(1, 2).ToString(), "W 1 B 2 Q");
    // With both flags on, covered wins and the capital letter is printed.
    EXPECT_EQ(Held(1, 2, true, true).ToString(), "W 1 B 2 Q");
    EXPECT_EQ(Held(0, 0).GetQueenState(), Q::Unchanged);
    EXPECT_EQ(Covering(0, 0).GetQueenState(), Q::Covering);
    EXPECT_EQ(Covered(0, 0).GetQueenState(), Q::Covered);

    // Each move shifts pieces between the player and the table, keeping their sum. Sinking W2 B3
    // leaves W3 B2 on the table; returning one of each ends at W1 B2 held and W4 B3 on the table.
    Board board{Held(0, 0), Held(0, 0), Table(5, 5), BoardState::YourTurn};
    board.YouSunkWhitePieces(2);
    board.YouSunkBlackPieces(3);
    board.YouReturnWhitePieces(1);
    board.YouReturnBlackPieces(1);
    EXPECT_EQ(board.YourPieces, Held(1, 2));
    EXPECT_EQ(board.OnBoard, Table(4, 3));
}

TEST(FreestyleEngine, WholeMatchWonByTheFirstSideToReachTheTarget) {
    Settings settings;
    settings.Setup(3);
    ASSERT_EQ(settings.PointsToWin, 70);
    // The engine works on this same board object, so the test can follow its changes through its
    // own pointer.
    auto board = std::make_shared<Board>(Board{Held(0, 0), Held(0, 0), Table(3, 3), BoardState::YourTurn});
    FreestyleEngine engine(board, settings);

    // One shot and what must hold right after it. Scores and state are seen from the fixed "your"
    // side, whoever shoots. The steps build on each other, so changing one shifts the expectations
    // of those after it. The opponent reaches 60 with a black and the covered queen, then falls to
    // 50 by returning the black. You win at 50 + 20 = 70 without the queen and with two blacks
    // still on the table.
    struct Step {
        bool opponentShot;
        Shot shot;
        AfterShotAction action;
        FoulType foul;
        QueenState queen;
        int yourScore;
        int opponentScore;
        PiecesSet table;
        BoardState state;
    } steps[] = {
        {false, Pocketed(1, 0), A::KeepTurn, F::None, Q::Unchanged, 20, 0, Table(2, 3), Mine},
        {false, Pocketed(0, 0), A::LooseTurn, F::None, Q::Unchanged, 20, 0, Table(2, 3), Theirs},
        {true, Pocketed(0, 0, true), A::KeepTurn, F::None, Q::Covering, 20, 0, Table(2, 3), Theirs},
        {true, Pocketed(0, 1), A::KeepTurn, F::None, Q::Covered, 20, 60, Table(2, 2), Theirs},
        // Holding only a black, the opponent gives it back for the striker.
        {true, Pocketed(0, 0, false, true), A::LooseTurn, F::Striker, Q::Unchanged, 20, 50, Table(2, 3), Mine},
        {false, Pocketed(1, 1), A::KeepTurn, F::None, Q::Unchanged, 50, 50, Table(1, 2), Mine},
        {false, Pocketed(1, 0), A::YouWin, F::None, Q::Unchanged, 70, 50, Table(0, 2), BoardState::YouWin},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("shot " + std::to_string(i + 1));
        const ShotResult result = s.opponentShot ? engine.ApplyOpponent(s.shot) : engine.ApplyYour(s.shot);
        EXPECT_EQ(result.NextAction, s.action);
        EXPECT_EQ(result.Foul, s.foul);
        EXPECT_EQ(result.QueenState, s.queen);
        EXPECT_EQ(engine.YourScore(), s.yourScore);
        EXPECT_EQ(engine.OpponentScore(), s.opponentScore);
        EXPECT_EQ(board->OnBoard, s.table);
        EXPECT_EQ(board->BoardState, s.state);
    }
    // After a win the state is neither side's turn, so the turn check refuses both players.
    EXPECT_THROW(engine.ApplyYour(Pocketed(1, 0)), InvalidOperationException);
    EXPECT_THROW(engine.ApplyOpponent(Pocketed(1, 0)), InvalidOperationException);
}

}  // namespace
}  // namespace carrom
