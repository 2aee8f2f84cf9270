/*
 * Drives one side of a match through its turn and checks what comes out: the striker's and view's
 * calls, the turn result and the shots sent. A turn is prepared first, which takes a frame for the
 * striker to slide in, then announced on the bus and awaited until a shot, a timeout or a
 * cancellation ends it. The human side gets its ending from the striker or the timer, the opponent
 * from events raised on the communicator. Time moves only when a test pumps frames, so anything
 * checked without pumping must have happened inside the preceding call.
 */
#include "match/gameplay/PlayerController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "framework/core/GameplayEventBus.h"
#include "match/communicator/StrikerMoveData.h"
#include "match/gameplay/ClientPlayerController.h"
#include "match/gameplay/PlayerSceneData.h"
#include "match/gameplay/ServerPlayerController.h"
#include "match/gameplay/StartPlayerTurnEvent.h"
#include "match/gameplay/TurnTimerController.h"
#include "tests/match/gameplay/GameplayFakes.h"

namespace carrom::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One frame is enough to tell a real recording from the empty one that a timeout hands over.
PhysicsFramesData OneFrameShot() {
    PhysicsFramesData frames;
    frames.frames.emplace_back();
    return frames;
}

// One side of a match with a recording striker and view, driven by hand the way the turn loop drives
// it: prepare, wait for the turn's result, hide.
class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        timer = &eng::SceneObject::Create("TurnTimer").AddComponent<TurnTimerController>();
        timer->SetTimer(countdown);
        startEvents = bus->Subscribe<StartPlayerTurnEvent>([this](const StartPlayerTurnEvent& e) {
            // The side is noted before the hook runs, so a hook that ends the turn at once still
            // finds the announcement recorded.
            started.push_back(e.PlayerController.Get());
            if (onStart) onStart();
        });
    }
    // The handler captures the fixture, and the bus is shared with the sides, so the subscription
    // must end before the fixture's members go away.
    ~PlayerTest() override { bus->Unsubscribe<StartPlayerTurnEvent>(startEvents); }

    // Wires the parts common to both kinds of side but does not call Initialize, so a caller can
    // add its own dependencies or choose a profile first. Sides made in one test share the same
    // striker and view, and their calls land in one log.
    template <class T>
    T& MakeSide(PlayerType type) {
        auto& side = eng::SceneObject::Create("Side").AddComponent<T>();
        side.SetPlayerType(type);
        side.SetStrikerController(striker);
        side.SetSkinInfo(skins);
        side.SetItemDataProvider(std::make_shared<FakeItemDataProvider>());
        side.SetGameplayEventBus(bus);
        PlayerSceneData sceneData;
        sceneData.playerType = type;
        sceneData.view = view;
        side.SetupSceneData(sceneData);
        return side;
    }
    ClientPlayerController& Human() {
        auto& side = MakeSide<ClientPlayerController>(PlayerType::Player);
        side.SetCommunicator(communicator);
        // Set before Initialize, like the communicator. The opponent's helper passes no timer,
        // since its turns end by events from the communicator.
        side.SetTurnTimerController(timer);
        side.Initialize(PlayerData());
        return side;
    }
    ServerPlayerController& Opponent() {
        auto& side = MakeSide<ServerPlayerController>(PlayerType::Opponent);
        side.SetCommunicator(communicator);
        side.Initialize(PlayerData());
        return side;
    }

    // Prepares the side's turn as the loop does and starts waiting for its result.
    eng::Task<std::optional<TurnData>> StartTurn(PlayerController& side, eng::CancellationToken ct = {}) {
        eng::Task<> prepared = side.PrepareTurnAsync(ct);
        pump.Frame();
        EXPECT_TRUE(prepared.IsCompleted());
        timer->Setup(1, ct);
        return side.WaitFinishTurnAsync(ct);
    }

    // Declared first, so it exists before the pump and the scene objects that need it and is
    // destroyed after the other members.
    eng::Engine engine;
    eng::FramePump pump{engine};
    std::shared_ptr<GameplayEventBus> bus = std::make_shared<GameplayEventBus>();
    std::shared_ptr<FakeStriker> striker = std::make_shared<FakeStriker>();
    std::shared_ptr<FakePlayerView> view = std::make_shared<FakePlayerView>();
    std::shared_ptr<FakeSkinInfo> skins = std::make_shared<FakeSkinInfo>();
    std::shared_ptr<FakeCommunicator> communicator = std::make_shared<FakeCommunicator>();
    std::shared_ptr<FakeTimerObject> countdown = std::make_shared<FakeTimerObject>();
    TurnTimerController* timer = nullptr;
    SubscriptionToken startEvents;
    std::vector<PlayerController*> started;
    // Optional hook that runs while the start of a turn is being announced.
    std::function<void()> onStart;
};

TEST_F(PlayerTest, InitializeDressesTheStrikerAndGreysTheSide) {
    auto& side = MakeSide<PlayerController>(PlayerType::Player);
    auto profile = std::make_shared<ProfileData>();
    profile->name.SetValue("Mira");
    profile->strikerSkin.SetValue("StrikerGold");
    profile->powerSkin.SetValue("Power7");
    side.Initialize(profile);

    EXPECT_THAT(striker->calls, ElementsAre("construct", "initialize", "sprite"));
    EXPECT_THAT(skins->asked, ElementsAre("striker StrikerGold", "power Power7"));
    // The fake provider returns name lengths, so 11 and 6 prove that the striker and power names
    // were passed in the right order.
    EXPECT_EQ(striker->data.Force, 11);  // the parameters of these two skins
    EXPECT_EQ(striker->data.Time, 6);
    EXPECT_EQ(view->profileName, "Mira");
    // A side starts greyed, and without animation, because no turn is running yet.
    EXPECT_THAT(view->calls, ElementsAre("init", "inactive"));
    EXPECT_EQ(striker->ReleaseListeners(), 1u);
    EXPECT_EQ(side.AvatarPosition(), (eng::Vec3{1, 2, 0}));
}

// The catalogue knows neither skin: the striker is still dressed (it keeps its own face), and the miss
// is told once however many sides and matches ask for it.
TEST_F(PlayerTest, ASkinMissingFromTheCatalogueIsToldOnce) {
    eng::LogCapture log;
    auto profile = std::make_shared<ProfileData>();
    profile->strikerSkin.SetValue("StrikerNobodyDrew");
    profile->powerSkin.SetValue("PowerNobodyDrew");
    // Four lookups miss, two names for each of two sides, but only two warnings may appear. The
    // names occur in no other test here, so an earlier miss cannot have used up the warning.
    MakeSide<PlayerController>(PlayerType::Player).Initialize(profile);
    MakeSide<PlayerController>(PlayerType::Opponent).Initialize(profile);

    EXPECT_EQ(log.Count(eng::LogLevel::Warn), 2u);
    EXPECT_TRUE(log.Contains("no striker skin \"StrikerNobodyDrew\""));
    EXPECT_TRUE(log.Contains("no power skin \"PowerNobodyDrew\""));
}

TEST_F(PlayerTest, AHumanShotEndsTheTurnWithItsRecording) {
    auto& human = Human();
    auto turn = StartTurn(human);
    EXPECT_THAT(view->calls, Contains("active animated"));
    EXPECT_THAT(striker->calls, ElementsAre("construct", "initialize", "sprite", "place", "placed", "start turn"));
    EXPECT_THAT(started, ElementsAre(&human));
    ASSERT_TRUE(human.TurnToken.has_value());
    // The striker must hold the turn's own token, which is cancelled when the turn ends, and not
    // just the gameplay token.
    EXPECT_EQ(striker->turnToken, human.TurnToken->Token());

    striker->Release(OneFrameShot());

    // No frame is pumped after the release: the result, the cancelled token and the sent shot must
    // all be there when Release returns.
    ASSERT_TRUE(turn.IsCompletedSuccessfully());
    std::optional<TurnData> result = turn.GetResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->reason, FinishTurnReason::Move);
    EXPECT_EQ(result->physicsFramesData.frames.size(), 1u);
    EXPECT_TRUE(human.TurnToken->IsCancellationRequested());
    EXPECT_EQ(striker->calls.back(), "finish turn");
    ASSERT_EQ(communicator->sentShots.size(), 1u);
    EXPECT_EQ(communicator->sentShots[0].reason, FinishTurnReason::Move);
    EXPECT_FALSE(human.IsWaitingForTimeout());
}

TEST_F(PlayerTest, AHumanTurnThatRunsOutOfTimeEndsWithAnEmptyRecording) {
    auto& human = Human();
    auto turn = StartTurn(human);
    // StartTurn has already spent one frame, so this stops just short of the limit and the next
    // second crosses it. Together they place the end of the turn between about 14.5 and 15.5
    // seconds.
    pump.Seconds(14.5);
    EXPECT_FALSE(turn.IsCompleted());
    pump.Seconds(1);

    ASSERT_TRUE(turn.IsCompletedSuccessfully());
    std::optional<TurnData> result = turn.GetResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->reason, FinishTurnReason::Timeout);
    EXPECT_THAT(result->physicsFramesData.frames, IsEmpty());
    // A timeout is sent as well, so the other side learns that the turn ended without a shot.
    ASSERT_EQ(communicator->sentShots.size(), 1u);
    EXPECT_EQ(communicator->sentShots[0].reason, FinishTurnReason::Timeout);
}

TEST_F(PlayerTest, ALaterTimeoutFinishesOnlyTheRunningHumanTurn) {
    auto& human = Human();
    auto first = StartTurn(human);
    striker->Release(OneFrameShot());
    ASSERT_TRUE(first.IsCompleted());
    timer->Stop();

    // The opponent's turn runs the timer out: nothing of the human side moves.
    size_t strikerCalls = striker->calls.size();
    // The timer is set up here without StartTurn, so it runs out while the human side has no turn.
    // The unchanged call log and the single sent shot prove that the timeout was ignored.
    timer->Setup(1, {});
    pump.Seconds(16);
    EXPECT_EQ(striker->calls.size(), strikerCalls);
    EXPECT_EQ(communicator->sentShots.size(), 1u);
    timer->Stop();

    // Ignoring that timeout must not deafen the side for good: its next turn still has to end by
    // the timer.
    auto second = StartTurn(human);
    pump.Seconds(16);
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(second.GetResult()->reason, FinishTurnReason::Timeout);
    ASSERT_EQ(communicator->sentShots.size(), 2u);
    EXPECT_EQ(communicator->sentShots[1].reason, FinishTurnReason::Timeout);
}

TEST_F(PlayerTest, FinishingTwiceHandsOverOneResult) {
    auto& side = MakeSide<PlayerController>(PlayerType::Player);
    side.Initialize(PlayerData());
    auto turn = StartTurn(side);
    side.FinishTurn(FinishTurnReason::Move);
    ASSERT_TRUE(turn.IsCompleted());
    EXPECT_FALSE(side.HasRunningTurn());

    // No turn is running, so this call must leave nothing behind. A stored result would complete
    // the next turn as soon as it started.
    side.FinishTurn(FinishTurnReason::Timeout);
    auto next = StartTurn(side);
    EXPECT_FALSE(next.IsCompleted());
    side.FinishTurn(FinishTurnReason::Timeout);
    ASSERT_TRUE(next.IsCompleted());
    EXPECT_EQ(next.GetResult()->reason, FinishTurnReason::Timeout);
}

TEST_F(PlayerTest, ASideThatAnswersWhileItsTurnIsAnnouncedStillEndsIt) {
    auto& side = MakeSide<PlayerController>(PlayerType::Opponent);
    side.Initialize(PlayerData());
    // Finishes the turn from inside the announcement, before StartTurn has returned its task. The
    // result must be kept for the waiter, or the turn would hang.
    onStart = [&] { side.FinishTurn(FinishTurnReason::Timeout); };
    auto turn = StartTurn(side);
    ASSERT_TRUE(turn.IsCompleted());
    EXPECT_EQ(turn.GetResult()->reason, FinishTurnReason::Timeout);
}

TEST_F(PlayerTest, ACancelledGameplayTokenStartsNoTurn) {
    auto& human = Human();
    eng::CancellationTokenSource gameplay;
    gameplay.Cancel();
    eng::Task<> prepared = human.PrepareTurnAsync(gameplay.Token());
    pump.Frame();
    // Cancellation is an ordinary outcome here: preparing completes without an error, just with no
    // turn token and no striker start.
    EXPECT_TRUE(prepared.IsCompletedSuccessfully());
    EXPECT_FALSE(human.TurnToken.has_value());
    EXPECT_THAT(striker->calls, ::testing::Not(Contains("start turn")));

    auto turn = human.WaitFinishTurnAsync(gameplay.Token());
    ASSERT_TRUE(turn.IsCompleted());
    // An empty result means that the turn was cancelled, which callers can tell apart from a
    // timeout that carries TurnData.
    EXPECT_FALSE(turn.GetResult().has_value());
    EXPECT_THAT(started, IsEmpty());

    // Cancelled while waiting: the wait yields none at once.
    eng::CancellationTokenSource later;
    auto waiting = StartTurn(human, later.Token());
    later.Cancel();
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_FALSE(waiting.GetResult().has_value());
}

TEST_F(PlayerTest, HidingGreysTheSideOnlyWhenTheMovePasses) {
    auto& human = Human();
    // Initialize has already logged its own entries, so they are dropped to leave only what hiding
    // adds.
    view->calls.clear();
    auto kept = human.HideAsync(false, {});
    pump.Frame();
    EXPECT_TRUE(kept.IsCompletedSuccessfully());
    EXPECT_THAT(view->calls, IsEmpty());
    auto passed = human.HideAsync(true, {});
    pump.Frame();
    EXPECT_TRUE(passed.IsCompletedSuccessfully());
    EXPECT_THAT(view->calls, ElementsAre("inactive animated"));
    // The striker slides out both times; the flag decides only about the view.
    EXPECT_EQ(std::count(striker->calls.begin(), striker->calls.end(), "hide"), 2);
}

TEST_F(PlayerTest, TheOpponentsShotWaitsUntilEveryMoveHasStarted) {
    auto& opponent = Opponent();
    auto turn = StartTurn(opponent);
    // The slide starts inside Raise, while the aim move and the shot have to queue behind it. That
    // is why one move is counted before any frame is pumped.
    communicator->OnOpponentStrikerMove().Raise(StrikerMoveData::CreateSlider(0.9f, 0.5f));
    communicator->OnOpponentStrikerMove().Raise(StrikerMoveData::CreateDirection({1, 0}, 0.5f));
    TurnData shot(FinishTurnReason::Move);
    shot.physicsFramesData = OneFrameShot();
    communicator->OnOpponentShot().Raise(shot);
    EXPECT_EQ(striker->movesStarted, 1);

    // The slide takes 0.5 seconds, so at 0.4 it is still running and neither the aim move nor the
    // end of the turn may come.
    pump.Seconds(0.4);
    EXPECT_FALSE(turn.IsCompleted());
    EXPECT_EQ(striker->movesStarted, 1);
    pump.Until([&] { return turn.IsCompleted(); }, 60);

    ASSERT_TRUE(turn.IsCompletedSuccessfully());
    EXPECT_EQ(turn.GetResult()->physicsFramesData.frames.size(), 1u);
    EXPECT_EQ(striker->movesStarted, 2);
    EXPECT_THAT(striker->calls, Contains("slide with overlap"));
    // The slide reached its target because the aim move began only after it. The shot then waits
    // for that second move to start, not to finish.
    EXPECT_FLOAT_EQ(striker->slider, 0.9f);
    // Ending the turn cut the aim move short.
    pump.Seconds(1);
    // The aim move needed 0.5 seconds to reach 1. A full second later it is still below that, so
    // its tween was stopped and not merely slow.
    EXPECT_LT(striker->aim, 1.0f);
    // The opponent's turns are its own business: nothing goes out.
    EXPECT_THAT(communicator->sentShots, IsEmpty());
}

TEST_F(PlayerTest, MovesAndShotsAfterTheOpponentsTurnAreDropped) {
    auto& opponent = Opponent();
    auto turn = StartTurn(opponent);
    // With no moves queued, the shot has nothing to wait for and the turn ends within two frames.
    communicator->OnOpponentShot().Raise(TurnData(FinishTurnReason::Timeout));
    pump.Frames(2);
    ASSERT_TRUE(turn.IsCompleted());

    communicator->OnOpponentStrikerMove().Raise(StrikerMoveData::CreateSlider(0.1f, 0.2f));
    communicator->OnOpponentShot().Raise(TurnData(FinishTurnReason::Move));
    pump.Seconds(1);
    // No move came in during the turn, so a count above 0 could only come from the late slide.
    EXPECT_EQ(striker->movesStarted, 0);
    EXPECT_FALSE(opponent.HasRunningTurn());

    // Late news of the old turn does not finish the next one.
    timer->Stop();
    auto next = StartTurn(opponent);
    // A late shot kept in the queue would have ended this turn within the second, and one second
    // is far too short for the timer to do it.
    pump.Seconds(1);
    EXPECT_FALSE(next.IsCompleted());
}

}  // namespace
}  // namespace carrom::testing
