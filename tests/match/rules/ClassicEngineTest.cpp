/*
 * Checks the classic rules engine through one table of rules, a set of refusals and two scripted
 * matches. Each table row is told from the shooter's side and is played twice: as the human's shot
 * directly, and as the opponent's shot with all sides mirrored. The engine always counts from the
 * human side, so the mirroring has to swap sides in the input and in the expected result alike.
 * The matches then carry one board through many shots, which shows that the state left by one shot
 * is right for the next.
 */
#include "match/rules/ClassicEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "match/rules/InvalidOperationException.h"

namespace carrom::classic {

// Readable failures for the engine's plain records.
void PrintTo(const PiecesSet& set, std::ostream* os) {
    *os << set.ToString() << " (on board " << set.OnBoard << ")";
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// record. Enums are printed as their numbers, and each pair reads human side first, opponent
// second.
void PrintTo(const ShotResult& r, std::ostream* os) {
    *os << "{action " << int(r.NextAction) << ", foul " << int(r.Foul) << ", queen " << int(r.QueenState) << ", sunk "
        << r.SunkYourPieces << "/" << r.SunkOpponentPieces << ", return " << r.ReturnYourPieces << "/"
        << r.ReturnOpponentPieces << "}";
}

}  // namespace carrom::classic

namespace carrom {
namespace {

using classic::Board;
using classic::PiecesSet;
using classic::Shot;
using classic::ShotResult;
using A = AfterShotAction;
using F = FoulType;
using Q = QueenState;

// The two counts add up to the side's total, which no shot changes: pieces only move between them.
// Both queen flags can be set at once here, which Covering and Covered below avoid.
PiecesSet Set(int onBoard, int sunk, bool covering = false, bool covered = false) {
    return {.OnBoard = onBoard, .Sunk = sunk, .CoveringQueen = covering, .CoveredQueen = covered};
}
PiecesSet Covering(int onBoard, int sunk) {
    return Set(onBoard, sunk, true, false);
}
PiecesSet Covered(int onBoard, int sunk) {
    return Set(onBoard, sunk, false, true);
}

// The first count lands in the human side's field. In the rule table it means the shooter's
// pieces, which is the same thing only when the human shoots; Mirror handles the other case.
Shot Pocketed(int own, int other, bool queen = false, bool striker = false) {
    return {.SunkYourPieces = own, .SunkOpponentPieces = other, .SunkQueen = queen, .SunkStriker = striker};
}

// Sunk counts what the verdict lets stand, not what was pocketed, and return counts what goes back
// on the board. When two own pieces fall with the striker and one was held earlier, sunk is 0 and
// return is 3.
ShotResult Result(A action, F foul, Q queen, int sunkOwn, int sunkOther, int returnOwn, int returnOther) {
    return {.NextAction = action,
            .Foul = foul,
            .QueenState = queen,
            .SunkYourPieces = sunkOwn,
            .SunkOpponentPieces = sunkOther,
            .ReturnYourPieces = returnOwn,
            .ReturnOpponentPieces = returnOther};
}

// One row of the rules, told from the side that shoots: its pieces, the other side's, the shot with the
// shooter's pieces as "own", and what must follow.
struct RuleCase {
    // Shown as the trace when a row fails, so it should tell the rows apart.
    const char* name;
    PiecesSet shooter;
    PiecesSet other;
    // Holds what physically fell, before any foul is judged.
    Shot shot;
    ShotResult expected;
    PiecesSet shooterAfter;
    PiecesSet otherAfter;
    // Here YourTurn means that the shooter goes on, whoever that is.
    BoardState stateAfter;  // from the shooter's side
};

// Short names for the two running states. In the rule table they are relative to the shooter,
// while in the scripted matches Mine is the human's turn.
const BoardState Mine = BoardState::YourTurn;
const BoardState Theirs = BoardState::OpponentTurn;

// For each side, pieces on board afterwards equal those before, minus pocketed, plus returned: 5 -
// 2 + 3 = 6 in the second row. A striker foul also costs one piece held earlier, if there is one.
// When all opponent pieces fall with the striker, one goes back. With the queen free it is taken
// from those just pocketed, so 2 pocketed give sunk 1. With the queen settled an earlier one goes
// back and sunk stays 2, unless none was held: 9 pocketed then give sunk 8.
const std::vector<RuleCase> RuleCases = {
    // A pocketed striker.
    {"striker alone, nothing held", Set(5, 0), Set(4, 3), Pocketed(0, 0, false, true),
     Result(A::LooseTurn, F::Striker, Q::Unchanged, 0, 0, 0, 0), Set(5, 0), Set(4, 3), Theirs},
    {"striker with pieces of both, one held earlier goes back", Set(5, 2), Set(4, 3), Pocketed(2, 1, false, true),
     Result(A::LooseTurn, F::Striker, Q::Unchanged, 0, 1, 3, 0), Set(6, 1), Set(3, 4), Theirs},
    {"striker while covering returns the queen", Covering(5, 2), Set(4, 3), Pocketed(1, 0, false, true),
     Result(A::LooseTurn, F::Striker, Q::Return, 0, 0, 2, 0), Set(6, 1), Set(4, 3), Theirs},
    {"striker with the queen returns the queen", Set(5, 2), Set(4, 3), Pocketed(0, 0, true, true),
     Result(A::LooseTurn, F::Striker, Q::Return, 0, 0, 1, 0), Set(6, 1), Set(4, 3), Theirs},
    {"striker with all opponent pieces, queen free", Set(5, 2), Set(2, 7), Pocketed(0, 2, false, true),
     Result(A::LooseTurn, F::Striker, Q::Unchanged, 0, 1, 1, 1), Set(6, 1), Set(1, 8), Theirs},
    {"striker with all opponent pieces, queen settled: an earlier one goes back", Covered(5, 2), Set(2, 7),
     Pocketed(0, 2, false, true), Result(A::LooseTurn, F::Striker, Q::Unchanged, 0, 2, 1, 1), Covered(6, 1), Set(1, 8),
     Theirs},
    {"striker with all opponent pieces, queen settled, opponent holds none", Covered(5, 2), Set(9, 0),
     Pocketed(0, 9, false, true), Result(A::LooseTurn, F::Striker, Q::Unchanged, 0, 8, 1, 1), Covered(6, 1), Set(1, 8),
     Theirs},
    // All of the opponent's pieces.
    {"all opponent pieces after the opponent covered", Set(5, 2), Covered(2, 7), Pocketed(1, 2),
     Result(A::OpponentWins, F::None, Q::Unchanged, 1, 2, 0, 0), Set(4, 3), Covered(0, 9), BoardState::OpponentWins},
    {"all opponent pieces after you covered", Covered(5, 2), Set(2, 7), Pocketed(0, 2),
     Result(A::OpponentWins, F::None, Q::Unchanged, 0, 2, 0, 0), Covered(5, 2), Set(0, 9), BoardState::OpponentWins},
    {"all opponent pieces before the queen", Set(5, 2), Set(2, 7), Pocketed(1, 2),
     Result(A::LooseTurn, F::LastBeforeQueen, Q::Unchanged, 0, 1, 2, 1), Set(6, 1), Set(1, 8), Theirs},
    {"all opponent pieces while covering", Covering(5, 2), Set(2, 7), Pocketed(1, 2),
     Result(A::LooseTurn, F::LastBeforeQueen, Q::Return, 0, 1, 2, 1), Set(6, 1), Set(1, 8), Theirs},
    {"all opponent pieces with the queen, nothing held", Set(5, 0), Set(2, 7), Pocketed(0, 2, true),
     Result(A::LooseTurn, F::LastBeforeQueen, Q::Return, 0, 1, 0, 1), Set(5, 0), Set(1, 8), Theirs},
    // The queen.
    {"queen alone", Set(5, 2), Set(4, 3), Pocketed(0, 0, true), Result(A::KeepTurn, F::None, Q::Covering, 0, 0, 0, 0),
     Covering(5, 2), Set(4, 3), Mine},
    {"queen and an opponent piece", Set(5, 2), Set(4, 3), Pocketed(0, 1, true),
     Result(A::KeepTurn, F::None, Q::Covering, 0, 1, 0, 0), Covering(5, 2), Set(3, 4), Mine},
    {"queen and an own piece", Set(5, 2), Set(4, 3), Pocketed(1, 0, true),
     Result(A::KeepTurn, F::None, Q::Covered, 1, 0, 0, 0), Covered(4, 3), Set(4, 3), Mine},
    {"queen and all own pieces", Set(2, 7), Set(4, 3), Pocketed(2, 1, true),
     Result(A::YouWin, F::None, Q::Covered, 2, 1, 0, 0), Covered(0, 9), Set(3, 4), BoardState::YouWin},
    // All of your own pieces.
    {"all own pieces before the queen, one held earlier goes back", Set(2, 7), Set(4, 3), Pocketed(2, 1),
     Result(A::LooseTurn, F::LastBeforeQueen, Q::Unchanged, 0, 1, 3, 0), Set(3, 6), Set(3, 4), Theirs},
    {"all own pieces before the queen, nothing held", Set(2, 0), Set(4, 3), Pocketed(2, 0),
     Result(A::LooseTurn, F::LastBeforeQueen, Q::Unchanged, 0, 0, 2, 0), Set(2, 0), Set(4, 3), Theirs},
    {"all own pieces while covering", Covering(2, 7), Set(4, 3), Pocketed(2, 0),
     Result(A::YouWin, F::None, Q::Covered, 2, 0, 0, 0), Covered(0, 9), Set(4, 3), BoardState::YouWin},
    {"all own pieces after the opponent covered", Set(2, 7), Covered(4, 3), Pocketed(2, 0),
     Result(A::YouWin, F::None, Q::Unchanged, 2, 0, 0, 0), Set(0, 9), Covered(4, 3), BoardState::YouWin},
    {"all own pieces after you covered", Covered(2, 7), Set(4, 3), Pocketed(2, 0),
     Result(A::YouWin, F::None, Q::Unchanged, 2, 0, 0, 0), Covered(0, 9), Set(4, 3), BoardState::YouWin},
    // Ordinary shots.
    {"an own piece", Set(5, 2), Set(4, 3), Pocketed(1, 0), Result(A::KeepTurn, F::None, Q::Unchanged, 1, 0, 0, 0),
     Set(4, 3), Set(4, 3), Mine},
    {"nothing", Set(5, 2), Set(4, 3), Pocketed(0, 0), Result(A::LooseTurn, F::None, Q::Unchanged, 0, 0, 0, 0),
     Set(5, 2), Set(4, 3), Theirs},
    {"only opponent pieces", Set(5, 2), Set(4, 3), Pocketed(0, 2),
     Result(A::LooseTurn, F::None, Q::Unchanged, 0, 2, 0, 0), Set(5, 2), Set(2, 5), Theirs},
    {"own and opponent pieces", Set(5, 2), Set(4, 3), Pocketed(1, 1),
     Result(A::KeepTurn, F::None, Q::Unchanged, 1, 1, 0, 0), Set(4, 3), Set(3, 4), Mine},
    {"covering, an own piece covers", Covering(5, 2), Set(4, 3), Pocketed(1, 0),
     Result(A::KeepTurn, F::None, Q::Covered, 1, 0, 0, 0), Covered(4, 3), Set(4, 3), Mine},
    {"covering, nothing returns the queen", Covering(5, 2), Set(4, 3), Pocketed(0, 0),
     Result(A::LooseTurn, F::None, Q::Return, 0, 0, 0, 0), Set(5, 2), Set(4, 3), Theirs},
    {"covering, only opponent pieces returns the queen", Covering(5, 2), Set(4, 3), Pocketed(0, 1),
     Result(A::LooseTurn, F::None, Q::Return, 0, 1, 0, 0), Set(5, 2), Set(3, 4), Theirs},
    {"covered earlier stays covered", Covered(5, 2), Set(4, 3), Pocketed(0, 0),
     Result(A::LooseTurn, F::None, Q::Unchanged, 0, 0, 0, 0), Covered(5, 2), Set(4, 3), Theirs},
};

// Only the piece counts change sides. The queen and the striker belong to the shot itself, so
// their flags stay.
Shot Mirror(const Shot& shot) {
    return Pocketed(shot.SunkOpponentPieces, shot.SunkYourPieces, shot.SunkQueen, shot.SunkStriker);
}

// Keeping or losing the turn is relative to the shooter and reads the same from both sides. A win
// names a side and has to be swapped.
AfterShotAction Mirror(AfterShotAction action) {
    if (action == A::YouWin) return A::OpponentWins;
    if (action == A::OpponentWins) return A::YouWin;
    return action;
}

// Unlike the action, each of the four states names a side, so all of them swap.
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
    // Reached only by a value outside the four named states.
    return state;
}

TEST(ClassicEngine, JudgesEveryRuleForTheHumanShot) {
    for (const RuleCase& c : RuleCases) {
        SCOPED_TRACE(c.name);
        // The human is the shooter here, so the row fits the engine's own view and needs no
        // mirroring. A new engine for each row keeps the rows independent.
        ClassicEngine engine(Board{c.shooter, c.other, BoardState::YourTurn});

        EXPECT_EQ(engine.ApplyYour(c.shot), c.expected);
        EXPECT_EQ(engine.Board().YourPieces, c.shooterAfter);
        EXPECT_EQ(engine.Board().OpponentPieces, c.otherAfter);
        EXPECT_EQ(engine.Board().BoardState, c.stateAfter);
    }
}

TEST(ClassicEngine, JudgesEveryRuleForTheOpponentShotToldFromTheHumanSide) {
    for (const RuleCase& c : RuleCases) {
        SCOPED_TRACE(c.name);
        // The shooter's pieces go into the second place, since the opponent shoots now.
        ClassicEngine engine(Board{c.other, c.shooter, BoardState::OpponentTurn});

        // A row with one own piece, Pocketed(1, 0), reaches the engine as Pocketed(0, 1): one
        // opponent piece sunk, which is the shooter's own.
        const ShotResult result = engine.ApplyOpponent(Mirror(c.shot));

        const ShotResult& e = c.expected;
        // Foul and queen state describe the shot and pass unchanged, while the sunk and returned
        // counts swap sides. The row "an own piece" then expects 0 sunk for the human and 1 for
        // the opponent.
        EXPECT_EQ(result, Result(Mirror(e.NextAction), e.Foul, e.QueenState, e.SunkOpponentPieces, e.SunkYourPieces,
                                 e.ReturnOpponentPieces, e.ReturnYourPieces));
        EXPECT_EQ(engine.Board().YourPieces, c.otherAfter);
        EXPECT_EQ(engine.Board().OpponentPieces, c.shooterAfter);
        // A shooter who keeps the turn is the opponent, so Mine in the row becomes OpponentTurn.
        EXPECT_EQ(engine.Board().BoardState, Mirror(c.stateAfter));
    }
}

// A shot that is refused throws the fixed text and leaves the board exactly as it was.
void ExpectRefused(const Board& start, bool opponentShot, const Shot& shot, const std::string& text) {
    ClassicEngine engine(start);
    try {
        if (opponentShot) {
            engine.ApplyOpponent(shot);
        } else {
            engine.ApplyYour(shot);
        }
        // Not fatal, so the board is still compared below when the engine wrongly accepts the
        // shot.
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.what(), text);
    }
    // Outside the try block, so it runs after either outcome. A shot applied in part before the
    // error would show up here.
    EXPECT_EQ(engine.Board(), start);
}

TEST(ClassicEngine, RefusesAShotOutOfTurnAndLeavesTheBoard) {
    const std::string yourText = "To apply your shot BoardState must be YourTurn.";
    const std::string opponentText = "To apply opponent shot BoardState must be OpponentTurn.";
    // Takes a piece from each side and the queen, so if any part of it were applied, the board
    // would differ from the start.
    const Shot queenAndPiece = Pocketed(1, 1, true);
    // The three states in which the human may not shoot, both finished ones included. The loop
    // below does the same for the opponent.
    for (BoardState state : {BoardState::OpponentTurn, BoardState::YouWin, BoardState::OpponentWins}) {
        SCOPED_TRACE(ToString(state));
        ExpectRefused(Board{Set(4, 1), Set(4, 1), state}, false, queenAndPiece, yourText);
    }
    for (BoardState state : {BoardState::YourTurn, BoardState::YouWin, BoardState::OpponentWins}) {
        SCOPED_TRACE(ToString(state));
        ExpectRefused(Board{Set(4, 1), Set(4, 1), state}, true, queenAndPiece, opponentText);
    }
    // The turn is checked before the queen.
    ExpectRefused(Board{Covered(4, 1), Set(4, 1), BoardState::OpponentTurn}, false, queenAndPiece, yourText);
}

TEST(ClassicEngine, RefusesTheQueenOnceTakenAndLeavesTheBoard) {
    const std::string text = "Invalid Queen state.";
    // The names fit the first call below. In the second call the sets change places, so human then
    // stands for the shooting side and opponent for the other.
    struct Case {
        const char* name;
        PiecesSet human;
        PiecesSet opponent;
    } cases[] = {
        {"human covering", Covering(4, 1), Set(4, 1)},
        {"human covered", Covered(4, 1), Set(4, 1)},
        {"opponent covered", Set(4, 1), Covered(4, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checked before the striker foul, and for either entry.
        ExpectRefused(Board{c.human, c.opponent, BoardState::YourTurn}, false, Pocketed(1, 0, true, true), text);
        // The same situation with the opponent shooting. The own piece moves to the second count,
        // and this time no striker falls, so the refusal does not hang on the foul.
        ExpectRefused(Board{c.opponent, c.human, BoardState::OpponentTurn}, true, Pocketed(0, 1, true), text);
    }
}

TEST(ClassicEngine, SharesItsBoardWithTheCaller) {
    // Passing a shared pointer makes the engine work on the caller's board instead of one of its
    // own.
    auto board = std::make_shared<Board>(Board{Set(3, 0), Set(3, 0), BoardState::YourTurn});
    ClassicEngine engine(board);
    engine.ApplyYour(Pocketed(1, 0));
    // One piece moved from board to sunk: 3 - 1 = 2 and 0 + 1 = 1, seen through the caller's
    // pointer.
    EXPECT_EQ(board->YourPieces, Set(2, 1));
    // Comparing addresses rules out a copy that merely holds equal values.
    EXPECT_EQ(&engine.Board(), board.get());
}

TEST(ClassicEngine, KeepsHistoryOnlyWhileTheSwitchIsOn) {
    // Built and played before the switch goes on, so its history has to stay empty.
    ClassicEngine quiet(Board{Set(3, 0), Set(3, 0), BoardState::YourTurn});
    quiet.ApplyYour(Pocketed(1, 0));
    EXPECT_EQ(quiet.History(), "");

    // The switch is static and so shared by all engines. Turning it off in a destructor covers the
    // early return of the fatal check below, which would otherwise leave logging on for later
    // tests.
    struct SwitchOn {
        SwitchOn() { ClassicEngine::HisotyLoggingEnabled = true; }
        ~SwitchOn() { ClassicEngine::HisotyLoggingEnabled = false; }
    } on;
    ClassicEngine engine(Board{Set(3, 0), Set(3, 0), BoardState::YourTurn});
    // An empty shot passes the turn, without which the opponent's shot on the next line would be
    // refused.
    engine.ApplyYour(Pocketed(0, 0));
    engine.ApplyOpponent(Pocketed(0, 1));
    const std::string history = engine.History();
    const auto first = history.find('\n');
    // If no line break was found, first + 1 wraps to 0 and this search fails as well, so the check
    // below catches both cases.
    const auto second = history.find('\n', first + 1);
    ASSERT_NE(second, std::string::npos);
    // Exactly two line breaks, hence three lines with none trailing: one that shows the score 0/3,
    // then one for each shot.
    EXPECT_EQ(history.find('\n', second + 1), std::string::npos) << history;
    EXPECT_NE(history.substr(0, first).find("0/3"), std::string::npos) << history;
    EXPECT_NE(history.substr(first + 1, second - first - 1).find("ApplyYour"), std::string::npos) << history;
    EXPECT_NE(history.substr(second + 1).find("ApplyOpponent"), std::string::npos) << history;
}

TEST(ClassicPiecesSet, TextQueenStateAndSinking) {
    // The text is sunk over total, so 7 on board and 2 sunk give "2/9". A small q marks a queen
    // being covered, a capital Q a covered one. The last row sets both flags: the text then goes
    // by covered, while the queen state goes by covering.
    struct Case {
        PiecesSet set;
        const char* text;
        QueenState queen;
    } cases[] = {
        {Set(7, 2), "2/9", Q::Unchanged},
        {Covering(7, 2), "2/9 q", Q::Covering},
        {Covered(0, 9), "9/9 Q", Q::Covered},
        {Set(7, 2, true, true), "2/9 Q", Q::Covering},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.set.ToString(), c.text);
        EXPECT_EQ(c.set.GetQueenState(), c.queen) << c.text;
    }
    // Sinking moves pieces from one count to the other: 7 - 3 = 4 and 2 + 3 = 5. A negative number
    // moves them back, which is how -1 ends at 5 and 4.
    PiecesSet set = Set(7, 2);
    set.SunkPieces(3);
    EXPECT_EQ(set, Set(4, 5));
    set.SunkPieces(-1);
    EXPECT_EQ(set, Set(5, 4));
}

// A scripted match: each step is one shot with its counts told from the human side, the verdict and
// the two sides' scores afterwards.
struct MatchStep {
    bool opponentShot;
    // Told from the human side even when the opponent shoots, so an opponent sinking its own piece
    // is Pocketed(0, 1).
    Shot shot;
    AfterShotAction action;
    FoulType foul;
    QueenState queen;
    // The score as text, such as "1/3 q", which checks the counts and the queen's mark in one
    // comparison.
    const char* human;
    const char* opponent;
    BoardState state;
};

// Takes the engine by reference, so the caller can go on testing the finished board. A step out of
// turn makes the engine throw and ends the test.
void PlayMatch(ClassicEngine& engine, const std::vector<MatchStep>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const MatchStep& s = steps[i];
        // Counts from 1, to match the reading order of the script.
        SCOPED_TRACE("shot " + std::to_string(i + 1));
        const ShotResult result = s.opponentShot ? engine.ApplyOpponent(s.shot) : engine.ApplyYour(s.shot);
        EXPECT_EQ(result.NextAction, s.action);
        EXPECT_EQ(result.Foul, s.foul);
        EXPECT_EQ(result.QueenState, s.queen);
        EXPECT_EQ(engine.Board().YourPieces.ToString(), s.human);
        EXPECT_EQ(engine.Board().OpponentPieces.ToString(), s.opponent);
        EXPECT_EQ(engine.Board().BoardState, s.state);
    }
}

TEST(ClassicEngine, WholeMatchWonByTheHumanAfterCoveringTheQueen) {
    // Three pieces a side are enough to pass through a cover, a foul and a win. In the third step
    // the opponent holds 1 and pockets its last 2, so 3 go back and its score drops to 0/3. The
    // human's later striker foul costs one piece, 2/3 to 1/3, but not the queen, which is already
    // covered.
    ClassicEngine engine(Board{Set(3, 0), Set(3, 0), BoardState::YourTurn});
    PlayMatch(engine,
              {
                  {false, Pocketed(1, 0), A::KeepTurn, F::None, Q::Unchanged, "1/3", "0/3", Mine},
                  {false, Pocketed(0, 1), A::LooseTurn, F::None, Q::Unchanged, "1/3", "1/3", Theirs},
                  // The opponent clears its pieces before the queen: all of them come back, and one more.
                  {true, Pocketed(0, 2), A::LooseTurn, F::LastBeforeQueen, Q::Unchanged, "1/3", "0/3", Mine},
                  {false, Pocketed(0, 0, true), A::KeepTurn, F::None, Q::Covering, "1/3 q", "0/3", Mine},
                  {false, Pocketed(1, 0), A::KeepTurn, F::None, Q::Covered, "2/3 Q", "0/3", Mine},
                  {false, Pocketed(0, 0, false, true), A::LooseTurn, F::Striker, Q::Unchanged, "1/3 Q", "0/3", Theirs},
                  {true, Pocketed(1, 0), A::LooseTurn, F::None, Q::Unchanged, "2/3 Q", "0/3", Mine},
                  {false, Pocketed(1, 0), A::YouWin, F::None, Q::Unchanged, "3/3 Q", "0/3", BoardState::YouWin},
              });
    // A finished match takes no more shots from either side, and the refusals leave the winning
    // state in place.
    EXPECT_THROW(engine.ApplyYour(Pocketed(0, 1)), InvalidOperationException);
    EXPECT_THROW(engine.ApplyOpponent(Pocketed(0, 1)), InvalidOperationException);
    EXPECT_EQ(engine.Board().BoardState, BoardState::YouWin);
}

TEST(ClassicEngine, WholeMatchWonByTheOpponentAfterCoveringTheQueen) {
    // The opponent has to be on turn at the start, as the first step is its shot. The queen
    // changes hands here: a failed cover frees it, the human takes it and loses it again to a
    // striker foul together with the one piece held, and the opponent then takes and covers it in
    // a single shot.
    ClassicEngine engine(Board{Set(3, 0), Set(3, 0), BoardState::OpponentTurn});
    PlayMatch(
        engine,
        {
            {true, Pocketed(0, 0, true), A::KeepTurn, F::None, Q::Covering, "0/3", "0/3 q", Theirs},
            // A failed cover: the queen goes back and the turn passes.
            {true, Pocketed(1, 0), A::LooseTurn, F::None, Q::Return, "1/3", "0/3", Mine},
            {false, Pocketed(0, 0, true), A::KeepTurn, F::None, Q::Covering, "1/3 q", "0/3", Mine},
            {false, Pocketed(0, 0, false, true), A::LooseTurn, F::Striker, Q::Return, "0/3", "0/3", Theirs},
            {true, Pocketed(0, 1, true), A::KeepTurn, F::None, Q::Covered, "0/3", "1/3 Q", Theirs},
            {true, Pocketed(0, 2), A::OpponentWins, F::None, Q::Unchanged, "0/3", "3/3 Q", BoardState::OpponentWins},
        });
    // Even a shot that pockets nothing is refused once the match is over.
    EXPECT_THROW(engine.ApplyOpponent(Pocketed(0, 0)), InvalidOperationException);
}

}  // namespace
}  // namespace carrom
