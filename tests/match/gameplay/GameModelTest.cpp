/*
 * Checks how the match model tracks whose turn it is, gathers pieces during a shot and lets go of
 * them when the turn ends. The tests build a fresh rig with White for the human side and Black for
 * the opponent, change the model or a side's lists directly, and read the result back. The last
 * test reads the same state through the board's wrapper around the model.
 */
#include "match/gameplay/GameModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "match/gameplay/TableGameModel.h"
#include "tests/match/gameplay/RuleSetRig.h"

namespace carrom::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(GameModel, TheHumanSideIsCurrentUntilTheTurnPasses) {
    RuleSetRig rig(PuckType::White, PuckType::Black);
    GameModel& model = *rig.model;
    EXPECT_EQ(model.CurrentPlayer(), rig.humanModel);
    EXPECT_TRUE(model.IsCurrentPlayer(PlayerType::Player));
    model.SwitchCurrentPlayer();
    EXPECT_EQ(model.CurrentPlayer(), rig.opponentModel);
    model.SwitchCurrentPlayer();
    EXPECT_EQ(model.CurrentPlayer(), rig.humanModel);
    model.SetCurrentPlayer(PlayerType::Opponent);
    EXPECT_TRUE(model.IsCurrentPlayer(PlayerType::Opponent));
    // None stands for neither side, so the lookup answers null instead of falling back to one of
    // them.
    EXPECT_EQ(model.GetPlayer(PlayerType::None), nullptr);
}

TEST(GameModel, ReturnListsJoinInSideOrderAndAFinishedTurnEmptiesEverything) {
    RuleSetRig rig(PuckType::White, PuckType::Black);
    rig.AddPucks(PuckType::White, "w", 2);
    rig.AddPucks(PuckType::Black, "b", 2);
    // The opponent's list is filled first, yet the joined result must start with w0: the order
    // follows the sides, not the moment of adding.
    rig.opponentModel->PucksForReturn.emplace_back(rig.Find("b1"));
    rig.humanModel->PucksForReturn.emplace_back(rig.Find("w0"));
    rig.humanModel->PucksForApply.emplace_back(rig.Find("w1"));
    rig.model->PocketPucks.emplace_back(rig.Find("b0"));
    EXPECT_THAT(Names(rig.model->GetAllReturnPucks()), ElementsAre("w0", "b1"));

    // Only the human side is passed in, but b1 sits in the opponent's list, so the call has to
    // clear the return lists of both sides.
    rig.model->OnFinishTurn(rig.humanModel);
    EXPECT_THAT(rig.model->PocketPucks, IsEmpty());
    EXPECT_THAT(rig.model->GetAllReturnPucks(), IsEmpty());
    EXPECT_THAT(rig.humanModel->PucksForApply, IsEmpty());
}

TEST(GameModel, TimeoutsCountUpAndAShotStartsTheCountAgain) {
    RuleSetRig rig(PuckType::White, PuckType::Black);
    PlayerModel& side = *rig.humanModel;
    side.UpdateMissedShots(FinishTurnReason::Timeout);
    side.UpdateMissedShots(FinishTurnReason::Timeout);
    EXPECT_EQ(side.MissedShotsByTimeout, 2);
    side.UpdateMissedShots(FinishTurnReason::Move);
    EXPECT_EQ(side.MissedShotsByTimeout, 0);
}

TEST(GameModel, TheBoardSeesTheSidesAndPocketsIntoTheCurrentShot) {
    RuleSetRig rig(PuckType::White, PuckType::Black);
    rig.AddPucks(PuckType::White, "w", 2);
    auto striker = std::make_shared<FakeStriker>();
    // The human side stays without a striker, which the throwing lookup further down relies on.
    rig.opponent->SetStrikerController(striker);
    TableGameModel board(rig.model);

    std::vector<ITablePlayer*> sides = board.Players();
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(sides[0]->Type(), PlayerType::Player);
    EXPECT_EQ(sides[1]->Type(), PlayerType::Opponent);
    EXPECT_EQ(&board.CurrentPlayer(), sides[0]);
    rig.model->SwitchCurrentPlayer();
    EXPECT_EQ(&board.CurrentPlayer(), sides[1]);
    EXPECT_EQ(sides[1]->GetFreeStrikerPosition(0.25f), (eng::Vec3{0.25f, -3, 0}));
    EXPECT_THROW(sides[0]->GetFreeStrikerPosition(0.5f), std::logic_error);

    board.AddPocketPuck(*rig.Find("w1"));
    board.AddPocketPuck(*rig.Find("w0"));
    EXPECT_THAT(Names(rig.model->PocketPucks), ElementsAre("w1", "w0"));
    // The sides were fetched before this assignment, so they must read the model's list when asked
    // and not a copy taken earlier.
    rig.opponentModel->PucksForApply = rig.model->PocketPucks;
    std::vector<PuckView*> apply = sides[1]->PucksForApply();
    ASSERT_EQ(apply.size(), 2u);
    EXPECT_EQ(apply[0]->GetObject().Name(), "w1");
}

}  // namespace
}  // namespace carrom::testing
