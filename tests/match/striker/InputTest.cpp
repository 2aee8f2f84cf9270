/*
 * Drives the striker through injected pointer events and checks what comes out: slider events, the
 * striker's place, the aim, the released shot and the overlap warning. The slider moves the
 * striker along its line, a drag starting on the striker sets the aim, and lifting the finger
 * shoots if the pull is long enough. Standing on a piece turns the striker red and blocks aiming
 * until it stands free. Slider and drag respond only once the turn has started, so the tests
 * either call StartTurn or place the striker without it to check that input is ignored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/match/striker/StrikerTestKit.h"

namespace {

using namespace striker_test;
using carrom::SliderState;
using carrom::StrikerStateType;

// Compares the channels with a small tolerance, because a finished fade need not land on exactly
// equal floats. It is a plain two-argument predicate so that EXPECT_PRED2 can report both colours
// when it fails.
bool IsColor(eng::Color actual, eng::Color expected) {
    return std::fabs(actual.r - expected.r) < 1e-4f && std::fabs(actual.g - expected.g) < 1e-4f &&
           std::fabs(actual.b - expected.b) < 1e-4f && std::fabs(actual.a - expected.a) < 1e-4f;
}

// The face turns half-transparent in the warning while the emblem stays opaque, so the two need
// separate expected colours.
constexpr eng::Color Warning{1, 0, 0, 0.6f};
constexpr eng::Color WarningEmblem{1, 0, 0, 1};

// Striker and slider follow each other, which could loop. The rig's step counter and event list
// show that it does not: a finger's move counts once, and a move made by code updates the slider
// without either of them growing.
TEST(StrikerInput, SliderMovesTheStrikerAndCodeMovesTheSliderWithoutFeedback) {
    StrikerRig rig;
    rig.StartTurn();
    ASSERT_NEAR(rig.StrikerPlace().x, 0, 1e-5f);

    rig.router.InjectPointerDown(rig.SliderPoint(0.2f));
    // One press gives two events, since the slider jumps to the finger: Begin carries the old
    // value, 0.5, and Move the new one, 0.2.
    ASSERT_EQ(rig.sliderEvents.size(), 2u);
    EXPECT_EQ(rig.sliderEvents[0].state, SliderState::Begin);
    EXPECT_NEAR(rig.sliderEvents[0].value, 0.5f, 1e-5f) << "finger down reports where the slider stood";
    EXPECT_EQ(rig.sliderEvents[1].state, SliderState::Move);
    EXPECT_NEAR(rig.sliderEvents[1].value, 0.2f, 1e-3f);
    EXPECT_NEAR(rig.StrikerPlace().x, rig.LineX(rig.slider->Value()), 1e-5f);
    EXPECT_EQ(rig.sliderSteps, 1) << "the striker following the slider does not move the slider again";

    rig.router.InjectPointerMove(rig.SliderPoint(0.7f));
    rig.router.InjectPointerUp(rig.SliderPoint(0.7f));
    // Lifting the finger where it already is adds only Finish. No second Move is raised for an
    // unchanged value.
    ASSERT_EQ(rig.sliderEvents.size(), 4u);
    EXPECT_EQ(rig.sliderEvents[2].state, SliderState::Move);
    EXPECT_EQ(rig.sliderEvents[3].state, SliderState::Finish);
    EXPECT_NEAR(rig.sliderEvents[3].value, 0.7f, 1e-3f);
    EXPECT_NEAR(rig.StrikerPlace().x, rig.LineX(0.7f), 1e-3f);
    EXPECT_NEAR(rig.SliderModule().Value(), rig.slider->Value(), 1e-6f);
    EXPECT_EQ(rig.sliderSteps, 2);

    // Code moving the striker moves the slider and raises nothing.
    rig.Position().SetPosition(0.3f, true);
    EXPECT_FLOAT_EQ(rig.slider->Value(), 0.3f);
    rig.Position().SetPositionTween(0.9f, 0.2f, true);
    // Halfway through the 0.2 s tween the slider and the striker must agree, not only at its end.
    rig.pump.Seconds(0.1);
    float halfway = rig.slider->Value();
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.9f);
    EXPECT_NEAR(rig.StrikerPlace().x, rig.LineX(halfway), 1e-5f);
    rig.pump.Seconds(0.15);
    EXPECT_FLOAT_EQ(rig.slider->Value(), 0.9f);
    EXPECT_NEAR(rig.StrikerPlace().x, rig.LineX(0.9f), 1e-5f);
    EXPECT_EQ(rig.sliderSteps, 2);
    EXPECT_EQ(rig.sliderEvents.size(), 4u);
}

TEST(StrikerInput, SliderIsDeadOutsideTheTurn) {
    StrikerRig rig;
    // The striker is placed but OnStartTurn is not called, so it stands on its line with its input
    // still off.
    eng::Forget(rig.striker->PlaceStrikerAsync({}));
    rig.pump.Seconds(0.5);
    rig.router.InjectPointerDown(rig.SliderPoint(0.2f));
    rig.router.InjectPointerUp(rig.SliderPoint(0.2f));
    EXPECT_TRUE(rig.sliderEvents.empty());
    EXPECT_NEAR(rig.StrikerPlace().x, 0, 1e-5f);

    // With control taken away, even enabling the slider must not touch the widget, which was left
    // off before the turn.
    rig.Input().SetControlSliderInteraction(false);
    rig.Input().SetSliderEnabled(true);
    EXPECT_FALSE(rig.slider->Slider()->Interactable()) << "a module that does not control the slider leaves it";
    EXPECT_FALSE(rig.slider->Slider()->Enabled());
}

// The emblem is visible while waiting, hidden during a pull long enough to shoot, and the shot is
// raised once on release.
TEST(StrikerInput, DragOnTheStrikerAimsAndLiftingTheFingerShoots) {
    StrikerRig rig;
    carrom::StrikerParameters levels;
    levels.Force = 2;  // 0.2 faster than level 1
    levels.Aim = 1;
    rig.striker->SetData(levels);
    rig.StartTurn();
    // The emblem fades, so each check of its alpha waits 0.25 s for the fade to end.
    rig.pump.Seconds(0.25);
    EXPECT_EQ(rig.Emblem().GetColor().a, 1) << "the emblem shows while the striker waits";

    Vec2 onStriker = rig.ScreenOf({0, -2.6f});
    rig.router.InjectPointerDown(onStriker);
    rig.router.InjectPointerMove(onStriker + Vec2{0, 50});  // half a unit: too short a pull
    EXPECT_EQ(rig.Aim().Direction(), (Vec2{0, 0}));
    // 100 pixels make one unit, so this drag is 150 pixels or 1.5 units long. Screen y grows
    // downwards, and the aim points against the drag: left and down by {-90, 120} becomes right
    // and up by {0.9, 1.2}.
    rig.router.InjectPointerMove(onStriker + Vec2{-90, 120});  // pulled 1.5 down and left
    EXPECT_NEAR(rig.Aim().Direction().x, 0.9f, 1e-4f);
    EXPECT_NEAR(rig.Aim().Direction().y, 1.2f, 1e-4f);
    for (const auto& guide : rig.Aim().AimRenderers()) EXPECT_TRUE(guide->GetObject().ActiveSelf());
    rig.pump.Seconds(0.25);
    EXPECT_EQ(rig.Emblem().GetColor().a, 0) << "a pull that would shoot hides the emblem";

    rig.router.InjectPointerUp(onStriker + Vec2{-90, 120});
    ASSERT_EQ(rig.released.size(), 1u);
    const auto& first = rig.released[0].frames.front().pucks.front();
    EXPECT_EQ(first.id, "StrikerView");
    // Launched at the pull's speed plus the level's 0.2; the table took 0.049 off in the first step.
    float speed = rig.gameConfig->GetForceMultiplier(1.5f) * 18 + 0.2f;
    // The frames hold the squared speed, hence the root. The pull of 1.5 gives about 0.636 x 18 =
    // 11.455, plus 0.2 makes 11.655, and the first recorded frame is already one step of friction
    // later.
    EXPECT_NEAR(std::sqrt(first.sqrVelocity), speed - 0.049f, 1e-3f);
    EXPECT_GT(first.x, 0);
    EXPECT_GT(first.y, -2.6f);
    // The path must keep the slope of the aim, 1.2 / 0.9: for each unit to the right the striker
    // climbs 4/3 from the baseline.
    EXPECT_NEAR(first.y - -2.6f, (first.x - 0) * 1.2f / 0.9f, 1e-3f) << "along the aim";
}

// Goes through the ways a drag can fail to shoot, using one striker throughout, and ends with a
// drag that does. The last shot shows that the rejected drags left nothing behind that blocks
// input.
TEST(StrikerInput, DragsThatMustNotShoot) {
    StrikerRig rig;
    eng::Forget(rig.striker->PlaceStrikerAsync({}));
    rig.pump.Seconds(0.5);
    Vec2 onStriker = rig.ScreenOf({0, -2.6f});
    auto drag = [&](Vec2 from, Vec2 by) {
        rig.router.InjectPointerDown(from);
        rig.router.InjectPointerMove(from + by);
        rig.router.InjectPointerUp(from + by);
    };

    drag(onStriker, {0, 200});
    EXPECT_EQ(rig.Aim().Direction(), (Vec2{0, 0})) << "drag input is off before the turn";
    EXPECT_TRUE(rig.released.empty());

    rig.striker->OnStartTurn(rig.turn.Token());
    // The striker stands at x 0 with a radius of 0.33, so a press at 1.2 misses it. The drag
    // itself, 2 units long, would otherwise be enough.
    drag(rig.ScreenOf({1.2f, -2.6f}), {0, 200});
    EXPECT_TRUE(rig.released.empty()) << "a drag that starts off the striker";

    drag(onStriker, {0, 55});
    EXPECT_TRUE(rig.released.empty()) << "a pull of 0.55 is not a shot";
    for (const auto& guide : rig.Aim().AimRenderers()) EXPECT_FALSE(guide->GetObject().ActiveSelf());

    // Pulled far enough, then back under the minimum before letting go.
    rig.router.InjectPointerDown(onStriker);
    rig.router.InjectPointerMove(onStriker + Vec2{0, 150});
    EXPECT_TRUE(rig.Aim().IsEnoughForce());
    rig.pump.Seconds(0.25);
    EXPECT_EQ(rig.Emblem().GetColor().a, 0);
    // Release is judged by the pull at that moment, not by the longest one reached: 1.5 was
    // enough, but 0.3 is not.
    rig.router.InjectPointerMove(onStriker + Vec2{0, 30});
    rig.router.InjectPointerUp(onStriker + Vec2{0, 30});
    EXPECT_TRUE(rig.released.empty());
    rig.pump.Seconds(0.25);
    EXPECT_EQ(rig.Emblem().GetColor().a, 1) << "back under the minimum, the emblem returns";

    drag(onStriker, {0, 61});
    EXPECT_EQ(rig.released.size(), 1u) << "just over the minimum pull shoots";
}

// The warning starts as soon as the slider puts the striker on the piece. The way out comes only
// when the finger leaves the slider, so the striker does not jump away while the player is still
// sliding.
TEST(StrikerOverlap, StandingOnAPieceWarnsAndBlocksTheDragUntilTheSliderLetsGo) {
    StrikerRig rig;
    rig.Piece("piece", {rig.LineX(0.25f), -2.6f});
    rig.StartTurn();
    rig.pump.Seconds(0.25);

    rig.router.InjectPointerDown(rig.SliderPoint(0.25f));
    ASSERT_FALSE(rig.overlaps.empty());
    EXPECT_TRUE(rig.overlaps.back());
    EXPECT_FALSE(rig.Input().IsStrikerEnabled()) << "no aiming from on top of a piece";
    rig.pump.Seconds(0.25);
    EXPECT_PRED2(IsColor, rig.Face().GetColor(), Warning);
    EXPECT_PRED2(IsColor, rig.Emblem().GetColor(), WarningEmblem);

    // A drag on the striker now finds no touch area.
    Vec2 onStriker = rig.ScreenOf(rig.StrikerPlace().XY());
    rig.router.InjectPointerDown(onStriker);
    rig.router.InjectPointerUp(onStriker);  // the slider's finger is still down: ignored
    EXPECT_EQ(rig.Aim().Direction(), (Vec2{0, 0}));

    float pieceX = rig.LineX(0.25f);
    rig.router.InjectPointerUp(rig.SliderPoint(0.25f));
    rig.pump.Seconds(0.5);  // the slide, and the fade back to white from the moment it stands free
    // Both sides are equally near, and a tie goes right: from -1.15 to -0.54. The slider follows
    // to (-0.54 + 2.3) / 4.6, about 0.383.
    EXPECT_NEAR(rig.StrikerPlace().x, pieceX + 0.61f, 1e-3f) << "slid to the nearest free spot";
    EXPECT_NEAR(rig.slider->Value(), rig.SliderValueOf(pieceX + 0.61f), 1e-3f);
    EXPECT_FALSE(rig.overlaps.back());
    EXPECT_TRUE(rig.Input().IsStrikerEnabled());
    EXPECT_PRED2(IsColor, rig.Face().GetColor(), eng::Color::White());
    EXPECT_PRED2(IsColor, rig.Emblem().GetColor(), eng::Color::White());
}

TEST(StrikerOverlap, TheSameStateTwiceStartsNoSecondTween) {
    StrikerRig rig;
    rig.StartTurn();
    rig.View().SetState(StrikerStateType::Overlap, true);
    rig.pump.Seconds(0.25);
    EXPECT_PRED2(IsColor, rig.Face().GetColor(), Warning);

    // Green is a marker that neither state uses. A second tween towards red would overwrite it
    // within the wait, so its survival shows that the repeated call did nothing.
    const eng::Color green{0, 1, 0, 1};
    rig.Face().SetColor(green);
    rig.View().SetState(StrikerStateType::Overlap, true);
    rig.pump.Seconds(0.25);
    EXPECT_PRED2(IsColor, rig.Face().GetColor(), green);

    rig.View().SetState(StrikerStateType::Overlap, false);
    rig.pump.Seconds(0.25);
    EXPECT_PRED2(IsColor, rig.Face().GetColor(), eng::Color::White());
    rig.View().SetState(StrikerStateType::None, true);  // no animator of that kind: nothing happens
}

TEST(StrikerOverlap, CodeMovesWithoutTheUpdateLeaveTheWarningAlone) {
    StrikerRig rig;
    rig.Piece("piece", {rig.LineX(0.25f), -2.6f});
    rig.StartTurn();
    // With false the move skips the overlap update: no event, no colour, no block on aiming.
    // IsOverlap still reports the piece, because it does not depend on that update.
    rig.Position().SetPosition(0.25f, false);
    rig.pump.Seconds(0.25);
    EXPECT_TRUE(rig.overlaps.empty());
    EXPECT_PRED2(IsColor, rig.Face().GetColor(), eng::Color::White());
    EXPECT_TRUE(rig.Input().IsStrikerEnabled());
    EXPECT_TRUE(rig.Position().IsOverlap());
}

// If the warning state outlived its turn, the next overlap would look like a repeat of the same
// state and be skipped. Hiding and placing again must therefore clear the state as well as the
// colour.
TEST(StrikerOverlap, AWarningFromAnEarlierTurnDoesNotSwallowTheNextOne) {
    StrikerRig rig;
    rig.Piece("piece", {rig.LineX(0.25f), -2.6f});
    rig.StartTurn();
    rig.Position().SetPosition(0.25f, true);  // the turn runs out while the striker stands on the piece
    rig.striker->OnFinishTurn();
    eng::Forget(rig.striker->HideAsync({}));
    rig.pump.Seconds(0.5);

    rig.turn = eng::CancellationTokenSource();
    rig.StartTurn();
    EXPECT_PRED2(IsColor, rig.Face().GetColor(), eng::Color::White()) << "placed afresh";
    // The emblem may still be fading in here, so its alpha is replaced by 1 and only its tint is
    // compared.
    eng::Color emblem = rig.Emblem().GetColor();
    EXPECT_PRED2(IsColor, (eng::Color{emblem.r, emblem.g, emblem.b, 1}), eng::Color::White()) << "no red left";
    rig.Position().SetPosition(0.25f, true);
    rig.pump.Seconds(0.25);
    EXPECT_PRED2(IsColor, rig.Face().GetColor(), Warning);
    EXPECT_FALSE(rig.Input().IsStrikerEnabled());
}

}  // namespace
