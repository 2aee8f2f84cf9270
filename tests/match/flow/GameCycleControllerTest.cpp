/*
 * Plays whole matches through GameCycleController with the classic rules, a turn timer and both
 * event buses, while the fakes supply shots, animations and popups. Match wires everything; its
 * Start queues the shots and launches the loop. Each turn then goes from StartPlayerTurnEvent to a
 * shot, its replay and ApplyTurnEvent, until a win popup ends the match. Tests pump frames and
 * compare the recorded turns, results and popup calls. They also cut the match short by
 * cancellation, an error, a departing opponent or a long absence.
 */
#include "match/flow/GameCycleController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "framework/core/GameplayEventBus.h"
#include "framework/core/GlobalEventBus.h"
#include "match/flow/GameLeaveTracker.h"
#include "match/gameplay/ApplyTurnEvent.h"
#include "match/gameplay/CarromClassicController.h"
#include "match/gameplay/StartPlayerTurnEvent.h"
#include "match/gameplay/TurnTimerController.h"
#include "season/events/PotAndCoverQueenEventMessage.h"
#include "season/events/PotPuckEventMessage.h"
#include "tests/match/flow/FlowFakes.h"

namespace carrom::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr PlayerType P = PlayerType::Player;
constexpr PlayerType O = PlayerType::Opponent;

// A classic match of two white and two black pieces and the queen, with the human side first. Each
// side answers its turn at once with the next scripted shot; the replay pockets the shot's pieces.
struct Match {
    Match() {
        rig.AddPucks(PuckType::White, "w", 2);
        rig.AddPucks(PuckType::Black, "b", 2);
        rig.table->Add(PuckType::Queen, "queen");
        // Each side gets its own striker, but both share the gameplay bus that the cycle also
        // uses.
        for (auto [side, striker] : {std::pair{rig.human, humanStriker}, std::pair{rig.opponent, opponentStriker}}) {
            side->SetStrikerController(striker);
            side->SetGameplayEventBus(gameplayBus);
        }

        rules = &eng::SceneObject::Create("Classic").AddComponent<CarromClassicController>();
        rig.Wire(*rules);
        rules->SetScoreViews(
            {{P, std::make_shared<FakeClassicScoreView>()}, {O, std::make_shared<FakeClassicScoreView>()}});
        rules->SetSkinInfo(std::make_shared<FakeSkinInfo>());

        timer = &eng::SceneObject::Create("TurnTimer").AddComponent<TurnTimerController>();
        timer->SetTimer(std::make_shared<FakeTimerObject>());

        root = &eng::SceneObject::Create("Root").AddComponent<TestSceneRoot>();
        cycle = &eng::SceneObject::Create("GameCycle").AddComponent<GameCycleController>();
        cycle->SetGameModel(rig.model);
        cycle->SetGameController(rules);
        cycle->SetTurnTimerController(timer);
        cycle->SetPhysicsFramePlayer(replay);
        cycle->SetPucksAnimator(animation);
        cycle->SetFoulMessagePopup(foulPopup);
        cycle->SetWinPopup(winPopup);
        cycle->SetTextConfig(std::make_shared<FakeFlowTexts>());
        cycle->SetSounds(foulSound, winSound, loseSound);
        cycle->SetSoundController(sound);
        cycle->SetCommunicator(communicator);
        cycle->SetPopups(leavePopups);
        cycle->SetEventBus(appBus);
        cycle->SetUserSaveFile(userFile);
        cycle->SetGameplayEventBus(gameplayBus);

        // Plays both sides: it notes the turn and finishes it while the event is still being
        // delivered, so the loop has to be ready for an answer before Post returns. With answer
        // off or no shots left, the turn stays open for the test to finish.
        startToken = gameplayBus->Subscribe<StartPlayerTurnEvent>([this](const StartPlayerTurnEvent& e) {
            turns.push_back(e.PlayerController->Type());
            if (answer && !replay->shots.empty()) e.PlayerController->FinishTurn(PhysicsFramesData{});
        });
        applyToken = gameplayBus->Subscribe<ApplyTurnEvent>(
            [this](const ApplyTurnEvent& e) { applied.push_back(e.TurnInfo.NextAction); });
        potToken = appBus->Subscribe<PotPuckEventMessage>([this] { ++pots; });
        queenToken = appBus->Subscribe<PotAndCoverQueenEventMessage>([this] { ++queenCovers; });
        // Frames pass only once all the wiring is done, so start-up work that runs on a frame
        // finds its dependencies set.
        rig.pump.Frames(2);
    }
    ~Match() {
        // The handlers capture this, and the shared buses may live on in the components that were
        // given them. Unsubscribing here, before any member is destroyed, keeps a late event from
        // reaching a dead Match.
        gameplayBus->Unsubscribe<StartPlayerTurnEvent>(startToken);
        gameplayBus->Unsubscribe<ApplyTurnEvent>(applyToken);
        appBus->Unsubscribe<PotPuckEventMessage>(potToken);
        appBus->Unsubscribe<PotAndCoverQueenEventMessage>(queenToken);
    }

    // The order matters: shots are queued first because a turn is answered as soon as it starts,
    // and the model is set up before the loop runs on it. Settings such as answer or
    // PlayerFirstTurn must be changed before this call.
    void Start(std::vector<std::vector<std::string>> shots) {
        for (auto& shot : shots) replay->shots.push_back(std::move(shot));
        rules->SetupGameModel();
        cycle->Initialize(root->Token());
        started = cycle->StartGameCycle();
        result = cycle->WaitFinishGame();
    }
    // Frames until `done` holds, at most ten seconds of them.
    template <class Pred>
    void PumpUntil(Pred done) {
        // The condition is tested before each frame, so one that already holds costs none. A
        // failed ASSERT leaves only this helper, and the calling test runs on with the failure
        // recorded.
        for (int i = 0; i < 600 && !done(); ++i) rig.pump.Frame();
        ASSERT_TRUE(done());
    }
    static bool Has(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Past the start message (a frame to appear, two seconds up).
    void PassStartMessage() { rig.pump.Seconds(2.1); }
    // Names come in the order the table gives them, which the ElementsAre checks depend on. The
    // striker is not among the types asked for.
    std::vector<std::string> OnBoard() const {
        std::vector<std::string> names;
        for (PuckView* puck :
             rig.table->GetActivePucks(std::vector<PuckType>{PuckType::White, PuckType::Black, PuckType::Queen}))
            names.push_back(puck->GetObject().Name());
        return names;
    }

    // Built before the replay and the animation that keep references to it, and destroyed after
    // these members. The scripts rely on the human side playing white and the opponent black.
    RuleSetRig rig{PuckType::White, PuckType::Black};
    std::shared_ptr<FakeStriker> humanStriker = std::make_shared<FakeStriker>();
    std::shared_ptr<FakeStriker> opponentStriker = std::make_shared<FakeStriker>();
    std::shared_ptr<GameplayEventBus> gameplayBus = std::make_shared<GameplayEventBus>();
    std::shared_ptr<GlobalEventBus> appBus = std::make_shared<GlobalEventBus>();
    std::shared_ptr<ScriptedReplay> replay = std::make_shared<ScriptedReplay>(rig);
    std::shared_ptr<FakePucksAnimation> animation = std::make_shared<FakePucksAnimation>(rig);
    std::shared_ptr<FakeMessagePopup> foulPopup = std::make_shared<FakeMessagePopup>();
    std::shared_ptr<FakeMessagePopup> winPopup = std::make_shared<FakeMessagePopup>();
    std::shared_ptr<FakeLeavePopups> leavePopups = std::make_shared<FakeLeavePopups>();
    std::shared_ptr<FakeSound> sound = std::make_shared<FakeSound>();
    std::shared_ptr<const AudioModel> foulSound = std::make_shared<AudioModel>();
    std::shared_ptr<const AudioModel> winSound = std::make_shared<AudioModel>();
    std::shared_ptr<const AudioModel> loseSound = std::make_shared<AudioModel>();
    std::shared_ptr<FakeCommunicator> communicator = std::make_shared<FakeCommunicator>();
    std::shared_ptr<CountingUserSaveFile> userFile = std::make_shared<CountingUserSaveFile>();
    CarromClassicController* rules = nullptr;
    TurnTimerController* timer = nullptr;
    TestSceneRoot* root = nullptr;
    GameCycleController* cycle = nullptr;

    // Set to false to hold a turn open, so the test can finish it itself or interrupt it.
    bool answer = true;
    std::vector<PlayerType> turns;
    std::vector<AfterShotAction> applied;
    int pots = 0;
    int queenCovers = 0;
    // Completes once the start message is over and the first turn is under way; result stays
    // pending until the match has ended.
    eng::Task<> started;
    eng::Task<PlayerType> result;
    SubscriptionToken startToken, applyToken, potToken, queenToken;
};

class MatchFlowTest : public ::testing::Test, protected Match {};

TEST_F(MatchFlowTest, AScriptedMatchRunsTurnByTurnToItsWinner) {
    Start({{"w0"},       // kept
           {},           // lost: the opponent moves
           {"b0"},       // kept
           {"striker"},  // a foul: the black piece goes back and the turn is lost
           {"queen"},    // kept, covering
           {"w1"}});     // covers the queen with the last white piece: the human side wins
    PassStartMessage();
    EXPECT_TRUE(started.IsCompletedSuccessfully());
    // Covers six turns and the two seconds of the foul message, but is too short for the win popup
    // to close, so the checks below still find it open.
    rig.pump.Seconds(4);

    EXPECT_THAT(turns, ElementsAre(P, P, O, O, P, P));
    EXPECT_THAT(applied, ElementsAre(AfterShotAction::KeepTurn, AfterShotAction::LooseTurn, AfterShotAction::KeepTurn,
                                     AfterShotAction::LooseTurn, AfterShotAction::KeepTurn, AfterShotAction::YouWin));
    // Of five pieces w0, b0, the queen and w1 were pocketed, and the opponent's foul returned b0
    // from its shot before. That leaves 5 - 4 + 1 = 2.
    EXPECT_THAT(OnBoard(), ElementsAre("b0", "b1")) << "the fouled piece is back on the board";
    EXPECT_THAT(winPopup->calls, ElementsAre("You win||default", "active", "show", "shown"));
    EXPECT_FALSE(result.IsCompleted()) << "the result waits for the win popup";

    rig.pump.Seconds(2.1);
    ASSERT_TRUE(result.IsCompletedSuccessfully());
    EXPECT_EQ(result.GetResult(), P);
    EXPECT_EQ(winPopup->calls.back(), "close");
    // The sounds are the opponent's foul and then the win; the losing sound must not appear.
    EXPECT_THAT(sound->played, ElementsAre(foulSound.get(), winSound.get()));
    // Only the human side's shots count: four shots, three kept or winning, one covering the queen.
    EXPECT_EQ(userFile->Data().Stats.totalShots, 4);
    EXPECT_EQ(userFile->saves, 4);
    EXPECT_EQ(pots, 3);
    EXPECT_EQ(queenCovers, 1);
    EXPECT_EQ(rig.humanModel->MissedShotsByTimeout, 0);
}

TEST_F(MatchFlowTest, AFoulStaysUpTwoSecondsAndTheNextTurnWaitsForIt) {
    Start({{"w0"}, {"w1", "striker"}});
    PassStartMessage();
    // Six frames are a tenth of a second, enough for the kept first shot and for the second to
    // bring up the foul message.
    rig.pump.Frames(6);
    ASSERT_THAT(foulPopup->calls, ElementsAre("Foul|striker pocketed|alert", "active", "show", "shown"));
    // The animations are over long before the foul closes; the other side still waits.
    EXPECT_THAT(turns, ElementsAre(P, P));
    // The foul costs w1 from this shot and also w0 scored on the turn before, so all five pieces
    // are back and the human score is empty.
    EXPECT_THAT(OnBoard(), ElementsAre("w0", "w1", "b0", "b1", "queen"));
    EXPECT_THAT(Names(rig.humanModel->Score.Pucks), IsEmpty());

    // Together with the frames already passed, 1.8 s stays just under the two seconds of the
    // message; the 0.3 s that follow take it over.
    rig.pump.Seconds(1.8);
    EXPECT_THAT(turns, ElementsAre(P, P));
    rig.pump.Seconds(0.3);
    EXPECT_EQ(foulPopup->calls.back(), "close");
    EXPECT_THAT(turns, ElementsAre(P, P, O));
    // A kept turn runs both steps too, even with nothing to return. The opponent's turn adds no
    // calls, because the script is used up and that turn stays open.
    EXPECT_THAT(animation->calls, ElementsAre("apply", "return", "apply", "return"));
}

TEST_F(MatchFlowTest, TheOpponentLeavingMakesTheHumanSideTheWinner) {
    // With no answers and the opponent moving first, the match stands still in the opponent's turn
    // when the opponent leaves.
    answer = false;
    rig.model->PlayerFirstTurn = false;
    Start({{}});
    PassStartMessage();
    ASSERT_THAT(turns, ElementsAre(O));

    communicator->OnOpponentLeave().Raise();
    // A repeated notice must change nothing: the popup list below still has a single entry.
    communicator->OnOpponentLeave().Raise();
    // The gameplay token is cancelled during the notice itself, with no frame in between.
    EXPECT_TRUE(cycle->GameplayToken().IsCancellationRequested());
    EXPECT_THAT(leavePopups->calls, ElementsAre("opponent left"));
    // Gives the win popup time to appear, stay up and close, since the result waits for it here as
    // well.
    rig.pump.Seconds(2.2);
    ASSERT_TRUE(result.IsCompletedSuccessfully());
    EXPECT_EQ(result.GetResult(), P);
    EXPECT_THAT(sound->played, ElementsAre(winSound.get()));
    // The scripted empty shot was never taken, so the win comes from the departure alone.
    EXPECT_EQ(replay->played, 0);
    EXPECT_THAT(turns, ElementsAre(O)) << "no further turn starts";
}

// Wherever the scene ends, the loop ends without an error, starts nothing more and books nothing.
TEST(MatchFlowCases, CancellationEndsTheMatchQuietly) {
    enum class At { StartMessage, WaitingForTheSide, Replay, FoulMessage, WinPopup };
    for (At at : {At::StartMessage, At::WaitingForTheSide, At::Replay, At::FoulMessage, At::WinPopup}) {
        // Each phase gets its own match and engine, torn down at the end of the pass, so nothing
        // carries over from one phase to the next.
        Match fresh;
        Match* t = &fresh;
        // Declared after the match, so it starts once the match is built and ends before teardown.
        // The error count below covers the run itself.
        eng::LogCapture log;
        t->answer = at != At::WaitingForTheSide;
        // The script of the full match reaches every phase: the foul comes with the fourth shot
        // and the win popup with the sixth.
        t->Start({{"w0"}, {}, {"b0"}, {"striker"}, {"queen"}, {"w1"}});
        switch (at) {
            case At::StartMessage:
                // Three frames bring the start message up but end long before its two seconds are
                // over.
                t->rig.pump.Frames(3);
                break;
            case At::WaitingForTheSide:
                t->PassStartMessage();
                break;
            case At::Replay:
                // The counter rises before the replay's one-frame wait and is checked before each
                // further frame, so the shutdown falls inside the replay.
                t->PumpUntil([t] { return t->replay->played == 1; });
                break;
            case At::FoulMessage:
                t->PumpUntil([t] { return Match::Has(t->foulPopup->calls, "shown"); });
                break;
            case At::WinPopup:
                t->PumpUntil([t] { return Match::Has(t->winPopup->calls, "shown"); });
                break;
        }
        // Counts taken just before the shutdown. The five seconds after it outlast every message,
        // so a loop still running would show up as a difference.
        size_t turnsBefore = t->turns.size();
        size_t appliedBefore = t->applied.size();
        t->root->Shutdown();
        t->rig.pump.Seconds(5);

        ASSERT_TRUE(t->result.IsCompletedSuccessfully()) << static_cast<int>(at);
        // A cancelled match yields None as a normal result, not as a cancelled or failed task.
        EXPECT_EQ(t->result.GetResult(), PlayerType::None) << static_cast<int>(at);
        EXPECT_EQ(t->turns.size(), turnsBefore) << static_cast<int>(at);
        EXPECT_EQ(t->applied.size(), appliedBefore) << static_cast<int>(at);
        EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Fatal), 0u) << static_cast<int>(at);
        if (at == At::WinPopup) {
            // The winning sixth turn was already applied, yet the result is None because the wait
            // for the popup was cut short.
            EXPECT_EQ(t->applied.size(), 6u);
            EXPECT_NE(t->winPopup->calls.back(), "close");
        }
        if (at == At::FoulMessage) {
            // The loop must leave an open popup as it is once cancelled and not go on to close it.
            EXPECT_NE(t->foulPopup->calls.back(), "close");
        }
    }
}

TEST_F(MatchFlowTest, AFailingTurnIsLoggedAndTheMatchStopsAdvancing) {
    eng::LogCapture log;
    // The third shot is there to be noticed: if the loop went on after the error, turns and
    // applied would grow beyond two and one.
    Start({{"w0"}, {"throw"}, {}});
    PassStartMessage();
    rig.pump.Seconds(3);

    EXPECT_TRUE(log.Contains("replay broke"));
    EXPECT_THAT(turns, ElementsAre(P, P));
    EXPECT_THAT(applied, ElementsAre(AfterShotAction::KeepTurn));
    // After the error the result stays pending, so a waiting caller gets neither a winner nor an
    // exception from it.
    EXPECT_FALSE(result.IsCompleted());
}

TEST_F(MatchFlowTest, ATimeOutReplaysNothingAndCountsAMissedShot) {
    answer = false;
    Start({{}, {"w0"}});
    PassStartMessage();
    rig.human->FinishTurn(FinishTurnReason::Timeout);
    // The miss is counted inside FinishTurn, before any frame has passed.
    EXPECT_EQ(rig.humanModel->MissedShotsByTimeout, 1);
    rig.pump.Frames(6);
    EXPECT_THAT(applied, ElementsAre(AfterShotAction::LooseTurn));
    ASSERT_THAT(turns, ElementsAre(P, O));
    rig.opponent->FinishTurn(PhysicsFramesData{});
    // The opponent finished with a shot and not with a time-out, so its count stays at zero.
    EXPECT_EQ(rig.opponentModel->MissedShotsByTimeout, 0);
}

// The application away for longer than the limit takes the player out, with nothing of the match booked.
TEST(MatchFlowCases, ALongAbsenceLeavesTheMatchWithNothingBooked) {
    // A focus loss some time before the pause: the absence counts from the later of the two.
    struct Case {
        // Seconds between the focus loss and the pause; zero means that no focus loss is
        // simulated.
        double focusLostBefore;
        double seconds;
        bool leaves;
    } cases[] = {{0, 60, false}, {0, 61, true}, {30, 40, false}};
    // The limit itself is still allowed: 60 s stays and 61 s leaves. In the last case 30 + 40 = 70
    // s would be too long if counted from the focus loss, but 40 s counted from the pause is not.
    for (auto [focusLostBefore, seconds, leaves] : cases) {
        Match t;
        auto navigator = std::make_shared<FakeNavigator>();
        auto& tracker = eng::SceneObject::Create("LeaveTracker").AddComponent<GameLeaveTracker>();
        tracker.SetSceneRoot(t.root);
        tracker.SetPopups(t.leavePopups);
        tracker.SetSceneNavigator(navigator);
        // Keeps the human side's first turn open, so the absence falls in the middle of a turn.
        t.answer = false;
        t.Start({{"w0"}});
        t.PassStartMessage();

        if (focusLostBefore > 0) {
            t.rig.engine.ApplicationFocus(false);
            t.rig.pump.Seconds(focusLostBefore);
        }
        t.rig.engine.SimulateBackground(seconds);
        t.rig.pump.Frames(3);
        EXPECT_EQ(tracker.AlreadyLeave(), leaves) << seconds;
        EXPECT_EQ(t.result.IsCompleted(), leaves) << seconds;
        if (!leaves) {
            EXPECT_THAT(t.leavePopups->calls, IsEmpty());
            // An unfinished result alone could also mean a stuck match, so the open turn is
            // completed to show that the loop still answers.
            t.rig.human->FinishTurn(PhysicsFramesData{});
            t.rig.pump.Frames(6);
            EXPECT_THAT(t.applied, ElementsAre(AfterShotAction::KeepTurn)) << "the match goes on";
            continue;
        }
        // Leaving ends the match with no winner, just as a scene shutdown does.
        EXPECT_EQ(t.result.GetResult(), PlayerType::None);
        EXPECT_THAT(t.leavePopups->calls, ElementsAre("leave"));
        EXPECT_EQ(navigator->toMainMenu, 0) << "the main menu waits for the popup";
        // A late shot of the side changes nothing: the match is over.
        t.rig.human->FinishTurn(PhysicsFramesData{});
        t.rig.pump.Seconds(3);
        EXPECT_THAT(t.applied, IsEmpty());
        // Neither the interrupted turn nor the late shot may reach the statistics, so no save is
        // made.
        EXPECT_EQ(t.userFile->saves, 0);
        EXPECT_THAT(t.winPopup->calls, IsEmpty());

        // A second long absence while the popup is still open must not start another departure.
        t.rig.engine.SimulateBackground(120);
        t.leavePopups->leaveClosed.TrySetResult();
        // The main menu opens inside TrySetResult, with no further frame pumped, and exactly once
        // despite the two absences.
        EXPECT_EQ(navigator->toMainMenu, 1);
        EXPECT_THAT(t.leavePopups->calls, ElementsAre("leave", "leave closed")) << "it leaves only once";
    }
}

}  // namespace
}  // namespace carrom::testing
