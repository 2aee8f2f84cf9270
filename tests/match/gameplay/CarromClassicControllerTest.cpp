/*
 * Plays turns of the classic rules on a rig and checks which pieces each side gains or gives back,
 * who shoots next and who wins. SetupGameModel has to run first, since it builds the engine from
 * the pieces on the table and the side that starts. Each Shoot call then plays one turn and
 * returns a record of the names booked to and taken from both sides. Scores, board and current
 * player carry over, so the order of shots within a test matters.
 */
#include "match/gameplay/CarromClassicController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tasks/CancellationToken.h"
#include "match/rules/InvalidOperationException.h"
#include "tests/match/gameplay/RuleSetRig.h"

namespace carrom::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// White for the human side, black for the opponent; three of each and the queen.
class ClassicTest : public ::testing::Test {
protected:
    ClassicTest() {
        rig.AddPucks(PuckType::White, "w", 3);
        rig.AddPucks(PuckType::Black, "b", 3);
        rig.table->Add(PuckType::Queen, "queen");
        controller = &eng::SceneObject::Create("Classic").AddComponent<CarromClassicController>();
        rig.Wire(*controller);
        controller->SetScoreViews({{PlayerType::Player, humanScore}, {PlayerType::Opponent, opponentScore}});
        controller->SetSkinInfo(skins);
    }

    // Pieces are named by prefix and index, here w0 to w2 and b0 to b2, besides "queen". "striker"
    // in the list stands for a foul.
    TurnRecord Shoot(const std::vector<std::string>& pocketed) { return rig.Shoot(*controller, pocketed); }

    RuleSetRig rig{PuckType::White, PuckType::Black};
    std::shared_ptr<FakeClassicScoreView> humanScore = std::make_shared<FakeClassicScoreView>();
    std::shared_ptr<FakeClassicScoreView> opponentScore = std::make_shared<FakeClassicScoreView>();
    std::shared_ptr<FakeSkinInfo> skins = std::make_shared<FakeSkinInfo>();
    CarromClassicController* controller = nullptr;
};

TEST_F(ClassicTest, SetupBuildsTheBoardFromTheTableAndTheFirstMove) {
    struct Case {
        bool playerFirst;
        PlayerType current;
        BoardState state;
    } cases[] = {{true, PlayerType::Player, BoardState::YourTurn},
                 {false, PlayerType::Opponent, BoardState::OpponentTurn}};
    // Set-up runs twice on one rig, so it must count the board afresh: 3 pieces a side each time,
    // never 6. The views and the message are set up once per run, hence the twos below.
    for (auto [playerFirst, current, state] : cases) {
        rig.model->PlayerFirstTurn = playerFirst;
        controller->SetupGameModel();
        EXPECT_EQ(rig.model->CurrentPlayer()->Type(), current) << playerFirst;
        EXPECT_EQ(controller->BoardState(), state) << playerFirst;
        EXPECT_EQ(controller->Engine()->Board().YourPieces.OnBoard, 3);
        EXPECT_EQ(controller->Engine()->Board().OpponentPieces.OnBoard, 3);
    }
    EXPECT_EQ(humanScore->initialized, 2);
    EXPECT_EQ(opponentScore->initialized, 2);
    // Each side's score shows its own puck skin; the start message shows the human side's piece.
    EXPECT_THAT(skins->asked,
                ElementsAre("puck HumanPucks", "puck OpponentPucks", "puck HumanPucks", "puck OpponentPucks"));
    EXPECT_EQ(rig.message->setups, 2);
    EXPECT_EQ(rig.message->description, "Pocket your colour");
}

TEST_F(ClassicTest, PocketedPiecesGoToTheSideOfTheirColour) {
    controller->SetupGameModel();
    // A mixed shot: w1 is the shooter's own and keeps the turn, while b0 and b2 count for the
    // opponent although the human side pocketed them.
    TurnRecord turn = Shoot({"b0", "w1", "b2"});

    EXPECT_EQ(turn.info.TurnPlayer, rig.humanModel);
    EXPECT_EQ(turn.info.NextAction, AfterShotAction::KeepTurn);
    EXPECT_THAT(turn.humanApply, ElementsAre("w1"));
    EXPECT_THAT(turn.opponentApply, ElementsAre("b0", "b2"));
    EXPECT_THAT(turn.humanReturn, IsEmpty());
    EXPECT_THAT(turn.opponentReturn, IsEmpty());
    EXPECT_THAT(Names(rig.humanModel->Score.Pucks), ElementsAre("w1"));
    EXPECT_THAT(Names(rig.opponentModel->Score.Pucks), ElementsAre("b0", "b2"));
    EXPECT_EQ(humanScore->count, 1);
    EXPECT_EQ(opponentScore->count, 2);
    // Every turn starts clean.
    EXPECT_THAT(rig.model->PocketPucks, IsEmpty());
    EXPECT_THAT(rig.humanModel->PucksForApply, IsEmpty());
    EXPECT_THAT(rig.opponentModel->PucksForApply, IsEmpty());
}

TEST_F(ClassicTest, TheOpponentsShotIsJudgedFromItsOwnSide) {
    rig.model->PlayerFirstTurn = false;
    controller->SetupGameModel();
    // Black is the shooter's own colour now, so b1 keeps the turn as a white piece would for the
    // human side.
    TurnRecord turn = Shoot({"b1"});

    EXPECT_EQ(turn.info.TurnPlayer, rig.opponentModel);
    EXPECT_EQ(turn.info.NextAction, AfterShotAction::KeepTurn);
    EXPECT_THAT(turn.opponentApply, ElementsAre("b1"));
    // The board names its sides from the human's view whoever shoots, so a sunk black piece counts
    // under OpponentPieces.
    EXPECT_EQ(controller->Engine()->Board().OpponentPieces.Sunk, 1);

    TurnRecord miss = Shoot({});
    EXPECT_EQ(miss.info.NextAction, AfterShotAction::LooseTurn);
    EXPECT_EQ(rig.model->CurrentPlayer(), rig.humanModel);
    EXPECT_EQ(controller->BoardState(), BoardState::YourTurn);
}

TEST_F(ClassicTest, AStrikerFoulReturnsThePocketedPiecesThenTheLatestWon) {
    controller->SetupGameModel();
    // Two pieces are won first, so the foul has something to take and the test can tell the latest
    // from the earliest.
    Shoot({"w0"});
    Shoot({"w2"});
    ASSERT_THAT(Names(rig.humanModel->Score.Pucks), ElementsAre("w0", "w2"));

    TurnRecord foul = Shoot({"w1", "striker"});

    EXPECT_EQ(foul.info.FoulType, FoulType::Striker);
    EXPECT_EQ(foul.info.NextAction, AfterShotAction::LooseTurn);
    EXPECT_THAT(foul.humanApply, IsEmpty());
    // w1 goes back because it fell on the foul shot, then w2 as the penalty, being the last of w0
    // and w2. That leaves w0 and a count of 1.
    EXPECT_THAT(foul.humanReturn, ElementsAre("w1", "w2"));
    EXPECT_THAT(Names(rig.humanModel->Score.Pucks), ElementsAre("w0"));
    EXPECT_EQ(humanScore->count, 1);
    EXPECT_EQ(rig.model->CurrentPlayer(), rig.opponentModel);
}

TEST_F(ClassicTest, TheQueenIsKeptThroughTheQueenStateAndStaysCovered) {
    controller->SetupGameModel();
    // The queen alone keeps the turn, and the next shot has to cover her.
    TurnRecord covering = Shoot({"queen"});
    EXPECT_EQ(covering.info.QueenState, QueenState::Covering);
    EXPECT_THAT(covering.humanApply, ElementsAre("queen"));
    EXPECT_EQ(rig.humanModel->Score.QueenState, QueenState::Covering);
    EXPECT_EQ(humanScore->queen, QueenState::Covering);

    controller->OnTurnStart();
    EXPECT_EQ(rig.hints->hints.back().text, "cover now");

    TurnRecord covered = Shoot({"w0"});
    EXPECT_EQ(covered.info.QueenState, QueenState::Covered);
    // The queen is listed a second time when she is covered, after the piece that covers her. She
    // does not enter Score.Pucks, where QueenState alone stands for her.
    EXPECT_THAT(covered.humanApply, ElementsAre("w0", "queen"));
    EXPECT_THAT(Names(rig.humanModel->Score.Pucks), ElementsAre("w0"));

    TurnRecord later = Shoot({"w1"});
    // Unchanged only reports on this turn. Written into the score, it would wipe out Covered.
    EXPECT_EQ(later.info.QueenState, QueenState::Unchanged);
    EXPECT_EQ(rig.humanModel->Score.QueenState, QueenState::Covered);
    EXPECT_THAT(Names(rig.humanModel->Score.Pucks), ElementsAre("w0", "w1"));
}

TEST_F(ClassicTest, AnUncoveredQueenGoesBackWithTheFailHint) {
    controller->SetupGameModel();
    Shoot({"queen"});
    TurnRecord miss = Shoot({});

    EXPECT_EQ(miss.info.QueenState, QueenState::Return);
    // The queen is returned to the table although Score.Pucks did not hold her, so the return
    // cannot be worked out from that list.
    EXPECT_THAT(miss.humanReturn, ElementsAre("queen"));
    EXPECT_THAT(rig.humanModel->Score.Pucks, IsEmpty());
    EXPECT_EQ(rig.humanModel->Score.QueenState, QueenState::Return);
    ASSERT_FALSE(rig.hints->hints.empty());
    EXPECT_EQ(rig.hints->hints.back().playerType, PlayerType::Player);
    EXPECT_EQ(rig.hints->hints.back().text, "you lost the queen");
    EXPECT_EQ(rig.model->CurrentPlayer(), rig.opponentModel);
}

TEST_F(ClassicTest, TheWinnerFollowsTheBoard) {
    controller->SetupGameModel();
    // The queen is covered by w0, and w1 leaves one white piece on the board, so there is no
    // winner yet. w2 clears the colour with the queen covered and wins.
    Shoot({"queen"});
    Shoot({"w0"});
    Shoot({"w1"});
    EXPECT_EQ(controller->GetWinner(), nullptr);

    TurnRecord last = Shoot({"w2"});
    EXPECT_EQ(last.info.NextAction, AfterShotAction::YouWin);
    EXPECT_EQ(controller->BoardState(), BoardState::YouWin);
    EXPECT_EQ(controller->GetWinner(), rig.humanModel);
    // A decided match keeps the side.
    EXPECT_EQ(rig.model->CurrentPlayer(), rig.humanModel);
}

TEST_F(ClassicTest, EngineMisuseAndACancelledBookingChangeNothing) {
    // Before set-up there is no engine to ask.
    EXPECT_THROW(controller->GetTurnInfo(), std::logic_error);
    controller->SetupGameModel();
    Shoot({"queen"});
    // Written straight into the model, since this test needs GetTurnInfo by itself and not a whole
    // turn through Shoot.
    rig.model->PocketPucks.emplace_back(rig.Find("queen"));
    // The queen cannot be pocketed twice; the engine's own error passes through.
    EXPECT_THROW(controller->GetTurnInfo(), InvalidOperationException);

    // Clears out the queen added above; left in the list, she would make the next GetTurnInfo
    // throw again.
    rig.model->OnFinishTurn(rig.humanModel);
    rig.model->PocketPucks.emplace_back(rig.Find("w0"));
    TurnInfo info = controller->GetTurnInfo();
    // Counted just before the call, so hints from the earlier shot do not matter.
    size_t hintsBefore = rig.hints->hints.size();
    // The token is cancelled from the start: the turn is already judged, but w0 may not be booked
    // and no hint may appear.
    controller->ApplyTurn(info, eng::CancellationToken::Canceled());
    EXPECT_THAT(rig.humanModel->Score.Pucks, IsEmpty());
    EXPECT_EQ(rig.hints->hints.size(), hintsBefore);
}

TEST_F(ClassicTest, TurnStartHintsTheQueenWhenTheLastPieceIsLeft) {
    controller->SetupGameModel();
    // Two white pieces are left after w0, which gives an empty hint. After w1 there is one left
    // with the queen still out, and the hint asks for cover.
    Shoot({"w0"});
    controller->OnTurnStart();
    EXPECT_EQ(rig.hints->hints.back().text, "");
    EXPECT_EQ(rig.hints->hints.back().playerType, PlayerType::Player);

    Shoot({"w1"});
    controller->OnTurnStart();
    EXPECT_EQ(rig.hints->hints.back().text, "need cover");
    EXPECT_TRUE(controller->OnlyOnePuckLeft(*rig.human));
    // The opponent still has its three black pieces; each side counts only its own colour.
    EXPECT_FALSE(controller->OnlyOnePuckLeft(*rig.opponent));
}

}  // namespace
}  // namespace carrom::testing

namespace carrom::testing {
namespace {

TEST_F(ClassicTest, TheStartMessageNamesTheFirstSideAndStaysTwoSeconds) {
    rig.model->PlayerFirstTurn = false;
    controller->SetupGameModel();
    eng::Task<> shown = controller->ShowStartMessage({});
    EXPECT_EQ(rig.message->title, "Opponent starts");
    // One frame brings the message from "show" to "shown", and the wait starts from there.
    rig.pump.Frame();
    ASSERT_THAT(rig.message->calls, ElementsAre("show", "shown"));

    // 1.9 seconds fall just short of the two, and another 0.2 makes 2.1, just past them.
    rig.pump.Seconds(1.9);
    EXPECT_FALSE(shown.IsCompleted());
    rig.pump.Seconds(0.2);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_THAT(rig.message->calls, ElementsAre("show", "shown", "close"));
}

TEST_F(ClassicTest, ACancelledMatchEndsTheStartMessageWithoutClosingIt) {
    controller->SetupGameModel();
    eng::CancellationTokenSource gameplay;
    eng::Task<> shown = controller->ShowStartMessage(gameplay.Token());
    EXPECT_EQ(rig.message->title, "You start");
    // The message must be fully shown first, so that the cancellation falls into the wait that
    // follows.
    rig.pump.Frame();
    gameplay.Cancel();
    rig.pump.Frame();
    // Cancelling ends the task as a success and not as an error, so a caller that awaits it goes
    // on normally; only the "close" call is left out.
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_THAT(rig.message->calls, ElementsAre("show", "shown"));
}

}  // namespace
}  // namespace carrom::testing
