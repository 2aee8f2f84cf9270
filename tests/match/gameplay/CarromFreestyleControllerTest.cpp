/*
 * Plays turns of the freestyle rules, where pieces of either colour score for whoever pockets them
 * and the first side to reach a points target wins. Each test calls Arrange before SetupGameModel,
 * because set-up checks that both colours are equal in number and derives the target from what is
 * on the table. After that, every Shoot builds on the scores and the current player left by the
 * one before.
 */
#include "match/gameplay/CarromFreestyleController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/match/gameplay/RuleSetRig.h"

namespace carrom::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

class FreestyleTest : public ::testing::Test {
protected:
    FreestyleTest() {
        controller = &eng::SceneObject::Create("Freestyle").AddComponent<CarromFreestyleController>();
        rig.Wire(*controller);
        controller->SetPlayerScoreView(humanScore);
        controller->SetOpponentScoreView(opponentScore);
        scoreInfo = &eng::SceneObject::Create("ScoreInfo");
        // Hidden at the start, so a test can see that set-up turns it on.
        scoreInfo->SetActive(false);
        controller->SetScoreInfo(scoreInfo);
    }

    // Left out of the constructor because the tests need different counts, among them an unequal
    // one that set-up must refuse.
    void Arrange(int whites, int blacks) {
        rig.AddPucks(PuckType::White, "w", whites);
        rig.AddPucks(PuckType::Black, "b", blacks);
        rig.table->Add(PuckType::Queen, "queen");
    }
    TurnRecord Shoot(const std::vector<std::string>& pocketed) { return rig.Shoot(*controller, pocketed); }

    // Colours do not belong to a side in freestyle.
    RuleSetRig rig{PuckType::None, PuckType::None};
    std::shared_ptr<FakeFreestyleScoreView> humanScore = std::make_shared<FakeFreestyleScoreView>();
    std::shared_ptr<FakeFreestyleScoreView> opponentScore = std::make_shared<FakeFreestyleScoreView>();
    eng::SceneObject* scoreInfo = nullptr;
    CarromFreestyleController* controller = nullptr;
};

TEST_F(FreestyleTest, UnequalColoursStopTheSetUpNamingTheArrangement) {
    Arrange(9, 8);
    rig.table->arrangementName = "Diamond";
    // Caught by hand because the wording is compared too: it has to name the arrangement and both
    // counts.
    try {
        controller->SetupGameModel();
        FAIL() << "set-up went through";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Freestyle mode - wrong pucks count in arrangement - Diamond.Black - 8, White - 9.");
    }
    // The counts are checked before the engine is made, so a refused set-up leaves none behind.
    EXPECT_EQ(controller->Engine(), nullptr);
}

TEST_F(FreestyleTest, SetupAimsAtHalfOfThePoints) {
    Arrange(9, 9);
    rig.model->PlayerFirstTurn = false;
    controller->SetupGameModel();

    EXPECT_TRUE(scoreInfo->ActiveSelf());
    // White pieces are worth 20, black 10 and the queen 50: 180 + 90 + 50 = 320, and half of that
    // is 160.
    EXPECT_EQ(controller->Engine()->PointsToWin(), 160);
    EXPECT_EQ(controller->BoardState(), BoardState::OpponentTurn);
    EXPECT_EQ(controller->Engine()->Board().OnBoard.White, 9);
    EXPECT_EQ(controller->Engine()->Board().OnBoard.Black, 9);
    EXPECT_EQ(humanScore->total, 160);
    EXPECT_EQ(opponentScore->total, 160);
    EXPECT_EQ(rig.message->description, "First to 160");
    EXPECT_FALSE(rig.message->hasIcon);
}

TEST_F(FreestyleTest, TheShooterKeepsEitherColourWhitesFirst) {
    Arrange(9, 9);
    controller->SetupGameModel();
    TurnRecord turn = Shoot({"b0", "w3", "b1"});

    EXPECT_EQ(turn.info.NextAction, AfterShotAction::KeepTurn);
    // White pieces come first whatever the order they fell in, and within a colour that order is
    // kept. The points are 20 + 10 + 10 = 40.
    EXPECT_THAT(turn.humanApply, ElementsAre("w3", "b0", "b1"));
    EXPECT_THAT(turn.opponentApply, IsEmpty());
    EXPECT_THAT(Names(rig.humanModel->Score.Pucks), ElementsAre("w3", "b0", "b1"));
    EXPECT_EQ(humanScore->points, 40);
    EXPECT_EQ(opponentScore->points, 0);
}

TEST_F(FreestyleTest, AStrikerFoulReturnsThePocketedWhitesThenTheEarliestWhite) {
    Arrange(9, 9);
    controller->SetupGameModel();
    Shoot({"w0", "b0"});
    Shoot({"w1"});
    ASSERT_THAT(Names(rig.humanModel->Score.Pucks), ElementsAre("w0", "b0", "w1"));

    TurnRecord foul = Shoot({"w2", "striker"});
    EXPECT_EQ(foul.info.FoulType, FoulType::Striker);
    EXPECT_THAT(foul.humanApply, IsEmpty());
    // w2 fell on the foul shot, and w0 is the penalty: the earliest white, where classic takes the
    // latest piece. b0 and w1 stay, worth 10 + 20 = 30.
    EXPECT_THAT(foul.humanReturn, ElementsAre("w2", "w0"));
    EXPECT_THAT(Names(rig.humanModel->Score.Pucks), ElementsAre("b0", "w1"));
    EXPECT_EQ(humanScore->points, 30);
    EXPECT_EQ(rig.model->CurrentPlayer(), rig.opponentModel);
}

TEST_F(FreestyleTest, TheOpponentScoresForItselfAndCanWin) {
    Arrange(6, 6);
    rig.model->PlayerFirstTurn = false;
    controller->SetupGameModel();
    // Six of each give 120 + 60 + 50 = 230 points; half is 115, and the target is 120.
    ASSERT_EQ(controller->Engine()->PointsToWin(), 120);

    TurnRecord covering = Shoot({"queen"});
    EXPECT_THAT(covering.opponentApply, ElementsAre("queen"));
    Shoot({"w0", "w1"});
    EXPECT_EQ(rig.opponentModel->Score.QueenState, QueenState::Covered);
    // The queen's 50 and two white pieces at 20 each.
    EXPECT_EQ(opponentScore->points, 90);
    EXPECT_EQ(opponentScore->queen, QueenState::Covered);
    EXPECT_EQ(controller->GetWinner(), nullptr);

    // 20 + 10 on top of 90 gives exactly 120, so reaching the target is enough to win.
    TurnRecord last = Shoot({"w2", "b0"});
    EXPECT_EQ(last.info.NextAction, AfterShotAction::OpponentWins);
    EXPECT_EQ(controller->GetWinner(), rig.opponentModel);
}

TEST_F(FreestyleTest, OnePieceLeftCountsBothColours) {
    Arrange(1, 1);
    controller->SetupGameModel();
    // One white and one black piece make two; the queen is not counted.
    EXPECT_FALSE(controller->OnlyOnePuckLeft(*rig.human));
    // Taken off the table directly, without a shot, so the answer has to come from the table
    // itself. The one piece left counts for both sides.
    rig.table->Capture(*rig.Find("w0"));
    EXPECT_TRUE(controller->OnlyOnePuckLeft(*rig.human));
    EXPECT_TRUE(controller->OnlyOnePuckLeft(*rig.opponent));
    controller->OnTurnStart();
    EXPECT_EQ(rig.hints->hints.back().text, "need cover");
}

}  // namespace
}  // namespace carrom::testing
