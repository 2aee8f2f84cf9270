/*
 * Checks how the computer opponent picks a shot and how it plays the shot out over time, on small
 * boards placed by hand. A test arranges pieces and starts the rig, then either asks the
 * controller directly for options, a shot or a skip decision, or starts a turn and pumps time
 * until the rig has recorded moves, shots or a leave. Options are ranked by what blocks their two
 * paths and then by cut angle. The player's statistics decide which slice of that ranking is drawn
 * from, or whether a random shot or a skipped turn takes its place.
 */
#include "match/opponent/AiPredictionController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/match/opponent/OpponentTestKit.h"

namespace {

using namespace opponent_test;
using carrom::AiPredictionController;
using carrom::ShotOption;

// The opponent's colour in the middle, one black piece beside it and the queen near the bottom.
std::vector<carrom::ArrangementConfig::Piece> OpenBoard() {
    return {
        {"w0", PuckType::White, 0.4f, 0.2f}, {"b0", PuckType::Black, -1.2f, 0.5f}, {"q", PuckType::Queen, 0, -1.5f}};
}

// The ranking the opponent draws from: the clear paths first, then the straighter shots.
std::vector<ShotOption> Ranked(std::vector<ShotOption> options) {
    // A stable sort keeps equal options in the order GetShotOptions gave them, so every option has
    // one definite rank even where many share clear paths and the same angle.
    std::stable_sort(options.begin(), options.end(), [](const ShotOption& a, const ShotOption& b) {
        // Blockers before the striker reaches the piece outweigh everything else: an option with 0
        // here and a 60 degree cut ranks ahead of one with 0.1 and a 5 degree cut.
        if (a.strikerToPuckInteractions != b.strikerToPuckInteractions)
            return a.strikerToPuckInteractions < b.strikerToPuckInteractions;
        if (a.puckToPocketInteractions != b.puckToPocketInteractions)
            return a.puckToPocketInteractions < b.puckToPocketInteractions;
        return a.angle < b.angle;
    });
    return options;
}

// Positions are compared exactly, without a tolerance. That works because both options are
// computed from the same unmoved board; a piece moved between the two calls would break the match.
bool SameShot(const ShotOption& a, const ShotOption& b) {
    return a.puck == b.puck && a.pocket == b.pocket && a.strikerPosition == b.strikerPosition &&
           a.sliderPosition == b.sliderPosition;
}

TEST(AiPredictionController, PlaysALegalShotThroughTheStrikerAfterShowingIt) {
    OpponentRig rig;
    rig.Arrange(OpenBoard());
    rig.Start();
    Vec3 whiteAt = rig.Piece("w0").GetTransform().Position();
    rig.StartTurn();

    // Three pauses of at least 0.5 s and two moves of at least 0.5 s.
    rig.pump.Seconds(2.4);
    // The shortest possible turn is five steps of 0.5 s, 2.5 s in all, so nothing may have been
    // released at 2.4 s.
    EXPECT_TRUE(rig.shots.empty());
    rig.pump.Seconds(4);
    ASSERT_EQ(rig.shots.size(), 1u);
    ASSERT_EQ(rig.moves.size(), 2u);
    EXPECT_EQ(rig.leaves, 0);

    const auto& slide = rig.moves[0].data;
    const auto& aim = rig.moves[1].data;
    EXPECT_EQ(slide.type, carrom::StrikerMoveType::Slider);
    EXPECT_EQ(aim.type, carrom::StrikerMoveType::Direction);
    for (const carrom::StrikerMoveData* move : {&slide, &aim}) {
        EXPECT_GE(move->duration, 0.5f);
        EXPECT_LE(move->duration, 1.0f);
    }
    EXPECT_GE(rig.moves[0].at, 0.5);
    // Each gap has to cover the whole of the running move and the pause after it; the 0.05 s is
    // slack for frame rounding.
    EXPECT_GE(rig.moves[1].at - rig.moves[0].at, 0.5 + slide.duration - 0.05);
    EXPECT_GE(rig.shots[0].at - rig.moves[1].at, 0.5 + aim.duration - 0.05);

    // Released from a free spot of its baseline, aimed down the board with a pull the striker accepts.
    const carrom::TurnData& turn = rig.shots[0].data;
    EXPECT_EQ(turn.reason, carrom::FinishTurnReason::Move);
    ASSERT_FALSE(turn.physicsFramesData.frames.empty());
    carrom::StrikerView& view = rig.striker->StrikerView();
    EXPECT_NEAR(rig.striker->SliderModule().Value(), slide.sliderValue, 1e-5f);
    Vec3 standsAt = rig.line->GetPosition(slide.sliderValue);
    EXPECT_NEAR(standsAt.y, 2.6f, 1e-5f);
    // Two discs are clear of each other when their centres are at least the sum of their radii
    // apart; the 1e-3 lets them just touch.
    for (const char* name : {"w0", "b0", "q"})
        EXPECT_GE(Vec3::Distance(rig.Piece(name).GetTransform().Position(), standsAt) + 1e-3f,
                  view.Radius() + rig.Piece(name).Radius())
            << name;
    EXPECT_LT(aim.direction.y, 0);
    float pull = aim.direction.Magnitude();
    EXPECT_GE(pull, rig.strikerConfig->DragDistance().min - 1e-4f);
    EXPECT_LE(pull, rig.strikerConfig->MaxDragDistance() + 1e-4f);

    // Something on the board moved in the recording; the board's views are replayed later, not here.
    bool pieceMoved = false;
    // The striker's own entries are passed over because it moves in any shot, and would make the
    // check succeed even if it hit nothing.
    for (const auto& frame : turn.physicsFramesData.frames)
        for (const auto& entry : frame.pucks)
            if (entry.id != "StrikerView" && entry.sqrVelocity > 0) pieceMoved = true;
    EXPECT_TRUE(pieceMoved);
    // The shot is simulated ahead for the recording, so the piece on the board must still stand
    // where it stood before the turn.
    EXPECT_EQ(rig.Piece("w0").GetTransform().Position(), whiteAt);
}

TEST(AiPredictionController, OptionsCoverTheBaselineTheTargetsAndThePocketsInFront) {
    OpponentRig rig;
    std::vector<carrom::ArrangementConfig::Piece> board = OpenBoard();
    board.push_back({"w1", PuckType::White, -0.6f, -0.4f});
    rig.Arrange(board);
    rig.Start(PuckType::White, carrom::GameMode::Classic);
    std::vector<ShotOption> options = rig.ai->GetShotOptions();

    // Targets: the opponent's colour and the queen, each against every pocket a cut below 90 degrees reaches.
    std::set<std::string> targets;
    std::set<carrom::PocketView*> pockets;
    for (const ShotOption& option : options) {
        targets.insert(option.puck->GetObject().Name());
        pockets.insert(option.pocket);
        EXPECT_LT(option.angle, 90);
        EXPECT_NEAR(option.strikerPosition.y, 2.6f, 1e-5f);
        EXPECT_EQ(option.Direction, option.finalPoint - option.strikerPosition);
        EXPECT_EQ(option.puckToPocketDirection, option.pocketPosition() - option.puckPosition());
        // The aim point moves closer to the piece as the cut gets thinner: at 0 degrees it lies
        // both full radii away, at 36 degrees the striker's radius counts for 0.8, and near 90
        // degrees for about half.
        float commonRadius = option.puck->Radius() + (1 - option.angle / 180) * rig.striker->StrikerView().Radius();
        EXPECT_NEAR(Vec3::Distance(option.finalPoint, option.puckPosition()), commonRadius, 1e-4f);
        // Straight shots are held back, the rest may reach full force.
        if (option.angle <= 10) {
            // The cap for cuts up to 10 degrees is 1 - 8/27, about 0.70 of full force.
            EXPECT_LE(option.forceMultiplier, 1 - 8.0f / 27 + 1e-5f);
        }
        EXPECT_GT(option.forceMultiplier, 0);
        EXPECT_LE(option.forceMultiplier, 1);
    }
    // The black piece is missing from the targets because in this mode the white side aims only at
    // its own colour and the queen.
    EXPECT_EQ(targets, (std::set<std::string>{"w0", "w1", "q"}));
    EXPECT_EQ(rig.Table().GetTableView()->Pockets().size(), 4u);
    EXPECT_GE(pockets.size(), 2u);
    // Cuts too thin for a pocket are left out.
    EXPECT_GT(options.size(), 100u);
    // 100 slider values, 3 targets and 2 pockets would make 600 options if every cut were
    // possible; fewer than that shows that some were dropped.
    EXPECT_LT(options.size(), 100u * 3 * 2);
    // The slider values tried stop short of the right end.
    EXPECT_EQ(options.front().strikerPosition.x, rig.line->GetPosition(0).x);
    // Reading the two ends of the baseline from the first and last option relies on the options
    // being listed in rising slider order.
    EXPECT_NEAR(options.back().strikerPosition.x, rig.line->GetPosition(0.99f).x, 1e-4f);
}

TEST(AiPredictionController, BlockersOnEitherPathAddTheirDistanceFromTheLine) {
    OpponentRig rig;
    // The white piece straight above the bottom-left pocket, a black piece on that path, off its line.
    rig.Arrange({{"w0", PuckType::White, -3.3f, 0}, {"b0", PuckType::Black, -3.2f, -1.5f}});
    rig.Start();
    std::vector<ShotOption> options = rig.ai->GetShotOptions();
    ASSERT_FALSE(options.empty());
    bool sawLeftPocket = false;
    for (const ShotOption& option : options) {
        // Only the left pocket has the black piece near its path. That path runs straight down at
        // x = -3.3 and the piece stands at x = -3.2, hence the 0.1 expected below.
        if (option.pocketPosition().x > 0) continue;
        sawLeftPocket = true;
        EXPECT_NEAR(option.puckToPocketInteractions, 0.1f, 1e-4f);
    }
    // Without this the loop could skip every option and the test would pass having checked
    // nothing.
    EXPECT_TRUE(sawLeftPocket);

    // The distance is measured to the endless line, not to the stretch between the points: (0, 7)
    // lies beyond (0, 2) and still gives 0. Depth is ignored, so (3, 0, 9) against the diagonal
    // gives 3 / sqrt(2), about 2.12.
    EXPECT_FLOAT_EQ(AiPredictionController::CalculateDistance({1, 5, 0}, {0, 0, 0}, {0, 2, 0}), 1);
    EXPECT_FLOAT_EQ(AiPredictionController::CalculateDistance({0, 7, 0}, {0, 0, 0}, {0, 2, 0}), 0);
    EXPECT_FLOAT_EQ(AiPredictionController::CalculateDistance({3, 0, 9}, {0, 0, 0}, {4, 4, 0}), 3 / std::sqrt(2.0f));
}

TEST(AiPredictionController, TheQueenAloneIsAimedAtWhenItIsOneOfTheLastTwo) {
    OpponentRig rig;
    rig.Arrange({{"w0", PuckType::White, 0.4f, 0.2f}, {"q", PuckType::Queen, 0, -1.5f}});
    rig.Start(PuckType::White, carrom::GameMode::Freestyle);
    // Freestyle lists both colours and the queen as targets, so the white piece is a valid one
    // here; it is left out only because the queen is among the last two pieces.
    EXPECT_EQ(rig.ai->PuckTypes(), (std::vector<PuckType>{PuckType::White, PuckType::Black, PuckType::Queen}));
    std::vector<ShotOption> options = rig.ai->GetShotOptions();
    ASSERT_FALSE(options.empty());
    for (const ShotOption& option : options) EXPECT_EQ(option.puck->GetObject().Name(), "q");

    // A second setup replaces the earlier list and does not add to it.
    rig.ai->SetupPuckTypes(PuckType::Black, carrom::GameMode::Classic);
    EXPECT_EQ(rig.ai->PuckTypes(), (std::vector<PuckType>{PuckType::Black, PuckType::Queen}));
}

// Up to the threshold the rows fit a skip of count x (1 - accuracy), rounded down and held to half
// the count: 40 at 0.75 skips 10, while 40 at 0.2 would skip 32 and is held to 20. At most five
// are taken, and no more than remain: 3 at 0.5 skips 1 and takes the other 2.
TEST(AiPredictionController, SkipAndTakeFollowThePlayersAccuracy) {
    struct Case {
        int count;
        float accuracy;
        int skip, take;
    } cases[] = {
        {40, 0.9f, 0, 5},    // above the threshold: the five best
        {40, 0.5f, 20, 5},   // ranks 21 to 25
        {40, 0.2f, 20, 5},   // never beyond the middle
        {40, 0.75f, 10, 5},  // equal to the threshold is not above it
        {3, 0.5f, 1, 2},    {1, 0.1f, 0, 1},
    };
    for (const Case& c : cases) {
        auto [skip, take] = AiPredictionController::GetSkipAndTake(c.count, c.accuracy, 0.75f);
        EXPECT_EQ(skip, c.skip) << c.count << " " << c.accuracy;
        EXPECT_EQ(take, c.take) << c.count << " " << c.accuracy;
    }
}

TEST(AiPredictionController, TheChosenShotComesFromTheSliceOfTheRankingThePlayerDeserves) {
    // 90 stands for an accuracy of 0.9, above the 0.75 threshold, so the shot must come from ranks
    // 0 to 4; 50 gives 0.5 and skips half of the ranking. The draw within the slice is random, so
    // several seeds are tried.
    for (int successfulShots : {90, 50}) {
        for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            OpponentRig rig(seed);
            // Blockers make the ranking uneven.
            rig.Arrange({{"w0", PuckType::White, 0.4f, 0.2f},
                         {"w1", PuckType::White, -1.5f, -0.8f},
                         {"b0", PuckType::Black, 0.5f, 1.3f},
                         {"b1", PuckType::Black, -0.4f, -1.0f},
                         {"q", PuckType::Queen, 1.2f, -1.6f}});
            rig.Stats().successfulShots = successfulShots;
            rig.Start();
            std::vector<ShotOption> ranked = Ranked(rig.ai->GetShotOptions());
            auto [skip, take] = AiPredictionController::GetSkipAndTake(static_cast<int>(ranked.size()),
                                                                       successfulShots / 100.0f, 0.75f);
            std::optional<ShotOption> shot = rig.ai->GenerateShot();
            ASSERT_TRUE(shot);
            auto it =
                std::find_if(ranked.begin(), ranked.end(), [&](const ShotOption& o) { return SameShot(o, *shot); });
            ASSERT_NE(it, ranked.end());
            long rank = it - ranked.begin();
            EXPECT_GE(rank, skip) << successfulShots << " seed " << seed;
            EXPECT_LT(rank, skip + take) << successfulShots << " seed " << seed;
            if (successfulShots == 90) {
                // The five best of this board all have a clear path from the striker to the piece,
                // so a strong player never meets a blocked one here.
                EXPECT_EQ(shot->strikerToPuckInteractions, 0);
            }
        }
    }
}

TEST(AiPredictionController, APlayerWhoMustWinMeetsRandomShotsBetweenRealOnes) {
    OpponentRig rig;
    rig.Arrange(OpenBoard());
    // The upper bound is exclusive, so 7 and 8 leave 7 as the one possible interval and the test
    // needs no particular seed.
    rig.Ai().WinSolutionAccuracyShotMin = 7;
    rig.Ai().WinSolutionAccuracyShotMax = 8;
    // With no games played the player must win, whatever the losing streak is.
    rig.Stats().gamePlayed = 0;
    rig.Start();
    EXPECT_TRUE(rig.ai->IsPlayerMustWin());
    EXPECT_EQ(rig.ai->NextAccuracyShot(), 7);

    // 15 is not a multiple of the interval 7, so this shot is a random one. It has no pocket and
    // aims at the centre of the piece, with a force that grows with the distance.
    rig.Stats().totalShots = 15;
    std::optional<ShotOption> random = rig.ai->GenerateShot();
    ASSERT_TRUE(random);
    EXPECT_EQ(random->pocket, nullptr);
    EXPECT_EQ(random->finalPoint, random->puckPosition());
    EXPECT_EQ(random->Direction, random->puckPosition() - random->strikerPosition);
    EXPECT_FLOAT_EQ(random->forceMultiplier, random->Direction.Magnitude() * 1.5f);
    EXPECT_TRUE(random->puck->Type() == PuckType::White || random->puck->Type() == PuckType::Queen);

    // 14 is a multiple of 7, so a real shot is due. The new bounds do not affect it, as 14 is no
    // multiple of 3; they apply to the interval drawn after it, which can only be 3.
    rig.Stats().totalShots = 14;
    rig.Ai().WinSolutionAccuracyShotMin = 3;
    rig.Ai().WinSolutionAccuracyShotMax = 4;
    std::optional<ShotOption> real = rig.ai->GenerateShot();
    ASSERT_TRUE(real);
    EXPECT_NE(real->pocket, nullptr);
    EXPECT_EQ(rig.ai->NextAccuracyShot(), 3);

    // The losing streak must match exactly.
    rig.Ai().PlayerLooseStreakForWinSolution = 2;
    // Once games have been played the streak alone decides: 3 against a setting of 2 does not
    // count, 2 does.
    rig.Stats().gamePlayed = 4;
    rig.Stats().currentLooseStreak = 3;
    EXPECT_FALSE(rig.ai->IsPlayerMustWin());
    rig.Stats().currentLooseStreak = 2;
    EXPECT_TRUE(rig.ai->IsPlayerMustWin());
}

TEST(AiPredictionController, TheWinIntervalNeverReachesItsMaximum) {
    std::set<int> seen;
    // Each seed gives one draw from 7 and 8; thirty of them are enough to see both values, and a 9
    // would show up as an extra member of the set.
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        OpponentRig rig(seed);
        rig.Ai().WinSolutionAccuracyShotMin = 7;
        rig.Ai().WinSolutionAccuracyShotMax = 9;
        rig.ai->SelectNextAccuracyShot();
        seen.insert(rig.ai->NextAccuracyShot());
    }
    EXPECT_EQ(seen, (std::set<int>{7, 8}));
}

TEST(AiPredictionController, SkipsOneTurnInEachWindowOnceTheFreeShotsAreOver) {
    OpponentRig rig;
    rig.Ai().SkipTurnPercent = 20;
    rig.Ai().SkipFreeShotsSpan = 10;
    rig.Start();
    carrom::UserStats stats;
    // The free span includes its last count, so with a span of 10 the counts 0 to 10 are never
    // skipped.
    for (int s = 0; s <= 10; ++s) {
        stats.totalShots = s;
        EXPECT_FALSE(rig.ai->IsCanSkipTurn(stats)) << s;
    }
    // At 20 percent a window has 100 / 20 = 5 counts. Count 11 only draws which of 12 to 16 will
    // be skipped, count 17 draws again, and so the windows start 6 apart. The controller remembers
    // the draw between calls, so the counts must be passed in rising order.
    for (int window = 11; window < 47; window += 6) {
        int skips = 0;
        for (int s = window; s < window + 6; ++s) {
            stats.totalShots = s;
            bool skipped = rig.ai->IsCanSkipTurn(stats);
            if (s == window) {
                EXPECT_FALSE(skipped);
            }
            skips += skipped ? 1 : 0;
        }
        EXPECT_EQ(skips, 1) << window;
    }

    rig.Ai().SkipTurnPercent = 0;
    for (int s = 100; s < 130; ++s) {
        stats.totalShots = s;
        EXPECT_FALSE(rig.ai->IsCanSkipTurn(stats));
    }
}

TEST(AiPredictionController, ASkippedTurnPassesOnTimeOnlyOnceTheTimerRunsOut) {
    for (bool cancelled : {false, true}) {
        OpponentRig rig;
        rig.Arrange(OpenBoard());
        rig.Ai().SkipTurnPercent = 100;  // a window of 1 count: skip the next count
        rig.Ai().SkipFreeShotsSpan = 0;
        rig.Stats().totalShots = 5;
        rig.Start();
        EXPECT_FALSE(rig.ai->IsCanSkipTurn(rig.Stats()));  // draws 6
        rig.Stats().totalShots = 6;
        // The turn starts on the drawn count, so the opponent neither moves nor shoots but waits
        // for the countdown, which here ends only when the test sets its flag.
        rig.StartTurn();
        rig.pump.Seconds(5);
        EXPECT_TRUE(rig.shots.empty());
        EXPECT_TRUE(rig.moves.empty());
        // Cancelling comes before the countdown ends, so the wait that then wakes up must not
        // report a timeout for a turn that is already over.
        if (cancelled) rig.turn.Cancel();
        rig.countdown->finished = true;
        rig.pump.Frames(3);
        if (cancelled) {
            EXPECT_TRUE(rig.shots.empty());
        } else {
            ASSERT_EQ(rig.shots.size(), 1u);
            EXPECT_EQ(rig.shots[0].data.reason, carrom::FinishTurnReason::Timeout);
            EXPECT_TRUE(rig.shots[0].data.physicsFramesData.frames.empty());
        }
    }
}

TEST(AiPredictionController, NoTargetMeansNoShotAndTheTurnPasses) {
    OpponentRig rig;
    rig.Arrange({{"b0", PuckType::Black, 0, 0}});
    rig.Start(PuckType::White);
    // The only piece is black and the opponent plays white, so there is nothing to rank and the
    // result is empty.
    EXPECT_FALSE(rig.ai->GenerateShot());
    rig.Stats().gamePlayed = 0;  // must win, off the interval: a random shot with nothing to aim at
    rig.Stats().totalShots = 1;
    rig.ai->SelectNextAccuracyShot();
    EXPECT_FALSE(rig.ai->GetRandomShotOption());
    // Even without a shot the turn has to end, or the match would stand still; the countdown's end
    // reports it as a timeout.
    rig.StartTurn();
    rig.countdown->finished = true;
    rig.pump.Frames(3);
    ASSERT_EQ(rig.shots.size(), 1u);
    EXPECT_EQ(rig.shots[0].data.reason, carrom::FinishTurnReason::Timeout);
}

// Both conditions must hold: at least three missed turns, and more minutes played than the limit.
// Equal is not enough, as 0 minutes against a limit of 0 shows.
TEST(AiPredictionController, LeavesAfterThreeTimeoutsInARowOnceTheMatchHasRunLongEnough) {
    struct Case {
        int missed;
        int leaveMinutes;
        int minutesPlayed;
        bool leaves;
    } cases[] = {
        {3, 0, 0, false},  // no time has passed at all
        {3, 0, 1, true},  {2, 0, 1, false}, {3, 5, 4, false}, {4, 5, 6, true},
    };
    for (const Case& c : cases) {
        OpponentRig rig;
        rig.Arrange(OpenBoard());
        rig.Ai().TimeoutToLeaveMinutes = c.leaveMinutes;
        rig.Start();
        rig.humanModel->MissedShotsByTimeout = c.missed;
        // The clock is moved after the start, so the minutes count as match time, and before the
        // turn, which is when the opponent decides whether to leave. No frames run in between.
        rig.clock->MoveWallClock(eng::TimeSpan::FromMinutes(c.minutesPlayed));
        rig.StartTurn();
        rig.pump.Seconds(6);
        EXPECT_EQ(rig.leaves, c.leaves ? 1 : 0) << c.missed << " " << c.minutesPlayed;
        EXPECT_EQ(rig.shots.size(), c.leaves ? 0u : 1u);
        if (c.leaves) {
            EXPECT_TRUE(rig.moves.empty());
        }
    }
}

TEST(AiPredictionController, ATurnCutShortStillReleasesItsShotAtTheNextCheck) {
    {
        OpponentRig rig;  // the timer runs out before the first move
        rig.Arrange(OpenBoard());
        rig.Start();
        rig.StartTurn();
        // With the time already up both moves are dropped, but the chosen shot is still simulated
        // and reported as a move, not as a timeout.
        rig.countdown->finished = true;
        rig.pump.Seconds(1.6);
        EXPECT_TRUE(rig.moves.empty());
        ASSERT_EQ(rig.shots.size(), 1u);
        EXPECT_EQ(rig.shots[0].data.reason, carrom::FinishTurnReason::Move);
        EXPECT_FALSE(rig.shots[0].data.physicsFramesData.frames.empty());
    }
    {
        OpponentRig rig;  // cancelled after the first move: the wait ends early and the shot goes
        rig.Arrange(OpenBoard());
        rig.Start();
        rig.StartTurn();
        rig.pump.Seconds(1.6);
        ASSERT_EQ(rig.moves.size(), 1u);
        double cancelledAt = eng::Time::GameTime();
        // Cancelling cuts short the remaining wait and the aiming move, but not the shot, which
        // has to follow within 0.2 s.
        rig.turn.Cancel();
        rig.pump.Frames(3);
        EXPECT_EQ(rig.moves.size(), 1u);
        ASSERT_EQ(rig.shots.size(), 1u);
        EXPECT_LT(rig.shots[0].at - cancelledAt, 0.2);
    }
    {
        OpponentRig rig;  // gone with the scene: nothing is released
        rig.Arrange(OpenBoard());
        rig.Start();
        rig.StartTurn();
        rig.pump.Seconds(1.6);
        // Unlike a cancelled turn, a destroyed object must not go on to release its shot; the 5 s
        // leave ample time for one to appear.
        rig.ai->GetObject().Destroy();
        rig.pump.Seconds(5);
        EXPECT_TRUE(rig.shots.empty());
    }
}

TEST(AiPredictionController, SuccessEstimateAndReleaseVector) {
    OpponentRig rig;
    rig.Arrange(OpenBoard());
    rig.Start();
    ShotOption shot;
    shot.puck = &rig.Piece("w0");
    float r = shot.puck->Radius();
    shot.angle = 36;
    shot.Direction = {0, -12, 0};
    EXPECT_NEAR(AiPredictionController::CalculateSuccess(shot), 0.1f, 1e-5f);
    // A blocker value on the striker's path of 5 percent of the piece's radius halves the estimate
    // from 0.1 to 0.05; a full radius on the way to the pocket brings it to 0.
    shot.strikerToPuckInteractions = r * 0.05f;
    EXPECT_NEAR(AiPredictionController::CalculateSuccess(shot), 0.05f, 1e-5f);
    shot.puckToPocketInteractions = r;
    EXPECT_EQ(AiPredictionController::CalculateSuccess(shot), 0);

    // The force picks the pull along the aim; a force at the bottom of the range gives the shortest pull.
    shot.Direction = {3, -4, 0};
    shot.forceMultiplier = 1;
    // The aim (3, -4) has length 5 and so the unit direction (0.6, -0.8). Only the direction is
    // used; the length of the pull comes from the force.
    Vec2 full = rig.ai->GetReleaseVector(shot);
    EXPECT_NEAR(full.x, 0.6f * rig.strikerConfig->MaxDragDistance(), 1e-5f);
    EXPECT_NEAR(full.y, -0.8f * rig.strikerConfig->MaxDragDistance(), 1e-5f);
    shot.forceMultiplier = 0;
    EXPECT_NEAR(rig.ai->GetReleaseVector(shot).Magnitude(), rig.strikerConfig->DragDistance().min, 1e-5f);
    // An aim of zero length has no direction to scale, and the result must be a plain zero vector.
    shot.Direction = {};
    EXPECT_EQ(rig.ai->GetReleaseVector(shot), (Vec2{0, 0}));
    // No shot gives no moves to show, so a caller can pass on an empty result of GenerateShot
    // without checking it first.
    EXPECT_TRUE(rig.ai->GetDataList(std::nullopt).empty());
}

}  // namespace
