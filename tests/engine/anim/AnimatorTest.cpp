/*
 * Drives an Animator through hand-built controllers, one frame at a time, and checks the state it
 * reports and the values its clips and tweens write. A typical test builds a controller, hands it
 * to Make, pumps one frame so the entry state shows at its start, then changes parameters and
 * pumps again. Parameter changes only take effect in a pumped frame, whereas Play acts inside the
 * call. The expected numbers rest on a frame of 1/64 s, a binary fraction that adds up without
 * rounding, so thresholds can be tested to the exact frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/log/LogCapture.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/anim/AnimatorTestKit.h"

namespace {

using eng::AnimationTrack;
using eng::Animator;
using eng::AnimatorController;
using eng::test::StateOf;

// Googletest builds a new fixture object for every TEST_F, so the pump, the alpha value and the
// animators held in it start afresh each time.
class AnimatorTest : public ::testing::Test, public eng::test::AnimatorFixture {};

TEST_F(AnimatorTest, StatesAreNamedByStableHashesOfShortNameAndFullPath) {
    // Literal values pin the hash function itself. The comparisons further down would still pass
    // with a different hash, as long as both sides used it.
    EXPECT_EQ(Animator::StringToHash(""), 2166136261u);
    EXPECT_EQ(Animator::StringToHash("a"), 0xe40c292cu);

    auto& animator = Make(PopupController());
    auto info = animator.GetCurrentAnimatorStateInfo();
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Hidden"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Hidden"));
    EXPECT_TRUE(info.IsName("Hidden"));
    EXPECT_TRUE(info.IsName("Base Layer.Hidden"));
    EXPECT_FALSE(info.IsName("Visible"));
    EXPECT_TRUE(animator.HasState(0, Animator::StringToHash("Base Layer.Visible")));
    // Layer 1 does not exist in this controller. Asking whether it has a state is answered with
    // false, but asking for its current state throws.
    EXPECT_FALSE(animator.HasState(1, Animator::StringToHash("Visible")));
    EXPECT_THROW(animator.GetCurrentAnimatorStateInfo(1), std::out_of_range);
}

TEST_F(AnimatorTest, BoolParameterSwitchesStateInTheFrameItIsSetAndTheClipPlaysFromItsStart) {
    auto& animator = Make(PopupController());
    pump.Frames(3);
    EXPECT_EQ(StateOf(animator), "Hidden");
    EXPECT_EQ(alpha, 0.0f);

    animator.SetBool("Visible", true);
    EXPECT_EQ(StateOf(animator), "Hidden") << "nothing happens before the animator phase";
    pump.Frame();
    EXPECT_EQ(StateOf(animator), "Visible");
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    // The entering frame left the clip at time 0, so 0.25 s into a 0.5 s clip gives a normalized
    // time of 0.5. One more second makes 1.25 / 0.5 = 2.5, while alpha stays at its last key.
    Seconds(0.25);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().length, 0.5f);
    Seconds(1);
    EXPECT_EQ(alpha, 1.0f) << "a clip that does not loop holds its end";
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 2.5f) << "and keeps counting";

    animator.SetBool("Visible", false);
    pump.Frame();
    EXPECT_EQ(StateOf(animator), "Hidden");
    EXPECT_EQ(alpha, 0.0f);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesItOrItIsReset) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Go").AddTrigger("Other");
    c->AddState("Idle");
    // Both keys hold the same value because only the clip's length matters here: the last key at
    // 0.25 s makes the exit time of 1 fall 16 frames after entry.
    c->AddState("Busy").SetClip(AlphaClip({{0, 1}, {0.25f, 1}}));
    c->AddTransition("Idle", "Busy").OnTrigger("Go");
    c->AddTransition("Busy", "Idle").SetExitTime(1);
    auto& animator = Make(c);
    pump.Frame();

    animator.SetTrigger("Go");
    animator.ResetTrigger("Go");
    pump.Frame();
    EXPECT_EQ(StateOf(animator), "Idle") << "a reset trigger fires nothing";

    animator.SetTrigger("Go");
    pump.Frame();
    EXPECT_EQ(StateOf(animator), "Busy");
    EXPECT_FALSE(animator.IsTriggerSet("Go")) << "taking the transition consumed it";

    animator.SetTrigger("Go");  // no transition out of Busy uses it: it waits
    animator.SetTrigger("Other");
    pump.Frames(15);
    EXPECT_EQ(StateOf(animator), "Busy");
    EXPECT_TRUE(animator.IsTriggerSet("Go"));
    pump.Frame();  // 0.25 s: exit time reached
    EXPECT_EQ(StateOf(animator), "Idle");
    // Returning to Idle and leaving it again take two frames. The waiting trigger is not used in
    // the frame that entered Idle, so a single frame moves the animator by one transition.
    pump.Frame();
    EXPECT_EQ(StateOf(animator), "Busy") << "the waiting trigger fires as soon as a transition can use it";
    EXPECT_TRUE(animator.IsTriggerSet("Other")) << "a trigger no transition uses is never consumed";
}

TEST_F(AnimatorTest, ExitTimeHoldsTheTransitionUntilTheStateHasPlayedThatFar) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Ready");
    c->AddState("A").SetClip(AlphaClip({{0, 0}, {1, 1}}));
    c->AddState("B");
    c->AddState("C");
    // The condition and the exit time must both hold. Exit time is a fraction of the state's
    // length, so 0.5 of this one-second clip is 32 frames.
    c->AddTransition("A", "B").When("Ready", true).SetExitTime(0.5f);
    c->AddTransition("B", "C").SetExitTime(0.25f);  // an empty state lasts one second
    auto& animator = Make(c);
    animator.SetBool("Ready", true);
    pump.Frame();  // the first frame shows the entry state at its start

    pump.Frames(31);
    EXPECT_EQ(StateOf(animator), "A") << "31/64 s is short of half the clip";
    pump.Frame();
    EXPECT_EQ(StateOf(animator), "B");

    // B's time counts from its own entry, not from A's. A quarter of its one-second length is 16
    // frames, so 15 must leave it in place.
    pump.Frames(15);
    EXPECT_EQ(StateOf(animator), "B");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().length, 1.0f);
    pump.Frame();
    EXPECT_EQ(StateOf(animator), "C");

    // Exit time without its condition is not enough.
    auto d = std::make_shared<AnimatorController>();
    d->AddBool("Ready");
    d->AddState("A").SetClip(AlphaClip({{0, 0}, {0.25f, 1}}));
    d->AddState("B");
    d->AddTransition("A", "B").When("Ready", true).SetExitTime(1);
    auto& waiting = Make(d, "waiting");
    // About four lengths of the 0.25 s clip go by, which shows that the exit time is a threshold
    // that stays passed and not a moment that can be missed.
    Seconds(1);
    EXPECT_EQ(StateOf(waiting), "A");
    waiting.SetBool("Ready", true);
    pump.Frame();
    EXPECT_EQ(StateOf(waiting), "B") << "past its exit time the transition goes as soon as the condition holds";
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotRestartTheirOwnState) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Alarm").AddBool("Next");
    c->AddState("A");
    c->AddState("B");
    c->AddState("Alarm");
    // Added before the any-state transition, and both conditions become true in the same frame, so
    // the order of adding cannot explain why Alarm wins.
    c->AddTransition("A", "B").When("Next", true);
    c->AddAnyStateTransition("Alarm").When("Alarm", true);
    auto& animator = Make(c);
    pump.Frame();

    animator.SetBool("Next", true);
    animator.SetBool("Alarm", true);
    pump.Frame();
    EXPECT_EQ(StateOf(animator), "Alarm") << "any-state transitions are tried first";
    // Alarm is an empty state one second long, so eight frames give 8/64. Had the held condition
    // re-entered the state, its time would have gone back to 0.
    pump.Frames(8);
    EXPECT_EQ(StateOf(animator), "Alarm");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 8 / 64.0f)
        << "a condition that keeps holding does not restart the state";
}

TEST_F(AnimatorTest, CrossfadeKeepsTheSourceCurrentAndBlendsTracksOfOneProperty) {
    // Starts at a value no clip writes, so a track that never played can be told from one that
    // did.
    float scale = -1;
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("On");
    // A single key gives a clip of no length, so the source value is constant and alpha below
    // shows nothing but the blend weight.
    c->AddState("Off").SetClip(AlphaClip({{0, 0}}));
    auto on = std::make_shared<eng::AnimationClip>();
    on->Add(Alpha({{0, 1}})).Add(AnimationTrack("scale", {{0, 2}}, [&](eng::SceneObject&, float v) { scale = v; }));
    c->AddState("On").SetClip(on);
    c->AddTransition("Off", "On").When("On", true).SetDuration(0.5f);
    auto& animator = Make(c);
    pump.Frame();

    animator.SetBool("On", true);
    // The fade starts at weight 0. Alpha is in both clips and still shows the source's 0, while
    // scale has no source value to blend with and gets its full 2.
    pump.Frame();
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(StateOf(animator), "Off");
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo().IsName("On"));
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(scale, 2.0f) << "a track only the destination has plays at once";

    // The duration counts in seconds: 16 frames are 0.25 s of 0.5 s, so the weight is 0.5 and
    // alpha is halfway from 0 to 1. The next 16 frames finish the fade, and only then does the
    // destination become current.
    pump.Frames(16);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    EXPECT_EQ(StateOf(animator), "Off");
    pump.Frames(16);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(StateOf(animator), "On");
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 1.0f)
        << "a clip of no length is over as soon as it starts";
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceWithoutATransitionAndShowsTheFirstFrame) {
    auto c = PopupController();
    c->AddState("Shown").SetClip(AlphaClip({{0, 0.75f}}));
    auto& animator = Make(c);
    pump.Frame();
    animator.SetBool("Visible", true);
    pump.Frame();
    ASSERT_EQ(StateOf(animator), "Visible");

    animator.Play("Shown");
    EXPECT_EQ(StateOf(animator), "Shown");
    EXPECT_EQ(alpha, 0.75f) << "shown in the same call";

    // This overload takes a hash, here of the full path. Visible is still true, yet Hidden stays
    // current until the next frame because Play does not evaluate transitions.
    animator.Play(Animator::StringToHash("Base Layer.Hidden"));
    EXPECT_EQ(StateOf(animator), "Hidden");
    pump.Frame();
    EXPECT_EQ(StateOf(animator), "Visible") << "the parameters still rule the next evaluation";
}

TEST_F(AnimatorTest, ReactivationRestartsFromTheEntryStateWithDefaultParameters) {
    auto& animator = Make(PopupController());
    auto& object = animator.GetObject();
    pump.Frame();
    animator.SetBool("Visible", true);
    Seconds(1);
    ASSERT_EQ(StateOf(animator), "Visible");
    ASSERT_EQ(alpha, 1.0f);

    object.SetActive(false);
    pump.Frames(3);
    EXPECT_EQ(alpha, 1.0f) << "nothing plays while the object is inactive";
    object.SetActive(true);
    pump.Frame();
    EXPECT_EQ(StateOf(animator), "Hidden");
    // The parameter has to be reset along with the state. If it were still true, the transition to
    // Visible could fire again.
    EXPECT_FALSE(animator.GetBool("Visible"));
    EXPECT_EQ(alpha, 0.0f) << "the entry state's first frame shows";

    // The same when only the component is switched off and on, and when a parent goes inactive.
    animator.SetBool("Visible", true);
    pump.Frame();
    // No frame runs between the two calls, so the restart must come from the switch itself and not
    // from a frame in which the animator was found disabled. The parent is toggled the same way
    // below.
    animator.SetEnabled(false);
    animator.SetEnabled(true);
    pump.Frame();
    EXPECT_EQ(StateOf(animator), "Hidden");

    auto& parent = eng::SceneObject::Create("parent");
    object.SetParent(&parent);
    animator.SetBool("Visible", true);
    pump.Frame();
    parent.SetActive(false);
    parent.SetActive(true);
    pump.Frame();
    EXPECT_EQ(StateOf(animator), "Hidden");
}

TEST_F(AnimatorTest, UnknownParametersAndStatesWarnAndChangeNothing) {
    auto& animator = Make(PopupController(), "popup");
    pump.Frame();
    // Created after the setup so that the count covers only the three calls that follow.
    eng::LogCapture log;
    animator.SetBool("Visibel", true);
    animator.SetTrigger("Visible");  // a bool, not a trigger
    animator.Play("Nowhere");
    EXPECT_EQ(log.Count(eng::LogLevel::Warn), 3u);
    EXPECT_TRUE(log.Contains("The animator of 'popup' has no bool parameter \"Visibel\" to set."));
    EXPECT_TRUE(log.Contains("The animator of 'popup' has no trigger \"Visible\" to set."));
    EXPECT_TRUE(log.Contains("The animator of 'popup' has no state \"Nowhere\" to play."));
    // A further frame shows that the mistyped trigger call did not set the bool of the same name,
    // which would have led to Visible.
    pump.Frame();
    EXPECT_EQ(StateOf(animator), "Hidden");

    // Mistakes in building a controller throw, unlike the runtime calls above, which only warn.
    // Covered are a duplicate state, a duplicate parameter, a missing destination and a bool used
    // as a trigger.
    AnimatorController c;
    c.AddBool("Flag");
    c.AddState("A");
    EXPECT_THROW(c.AddState("A"), std::invalid_argument);
    EXPECT_THROW(c.AddBool("Flag"), std::invalid_argument);
    EXPECT_THROW(c.AddTransition("A", "B"), std::invalid_argument);
    EXPECT_THROW(c.AddAnyStateTransition("A").OnTrigger("Flag"), std::invalid_argument);
}

TEST_F(AnimatorTest, TweenMotionStartsOnEnteringAndIsKilledOnLeaving) {
    float value = 0;
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Move");
    c->AddState("Still");
    // SetTween takes a function that makes the tween for a given object, so each entry can start a
    // new one. Linear easing keeps the value equal to the elapsed fraction.
    c->AddState("Moving").SetTween([&](eng::SceneObject&) {
        return eng::Tweens::FromTo<float>([&](float v) { value = v; }, 0.0f, 1.0f, 1.0f).SetEase(eng::Ease::Linear);
    });
    c->AddTransition("Still", "Moving").When("Move", true);
    c->AddTransition("Moving", "Still").When("Move", false);
    auto& animator = Make(c);
    pump.Frame();

    animator.SetBool("Move", true);
    pump.Frame();
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().length, 1.0f) << "the tween's length is the state's";
    Seconds(0.5);
    // The tween may be one frame apart from the animator's clock. One frame moves the value by
    // 1/64, so the tolerance of 1.5/64 accepts that but not two frames.
    EXPECT_NEAR(value, 0.5f, 1.5 / 64);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);

    animator.SetBool("Move", false);
    pump.Frame();
    // Sampled after the leaving frame, so any last write is included. A tween still alive would
    // add 0.25 in the next quarter second, and one completed instead of killed would have reached
    // 1.
    float stopped = value;
    Seconds(0.25);
    EXPECT_EQ(value, stopped) << "leaving the state killed its tween";
    EXPECT_LT(stopped, 1.0f);
}

TEST_F(AnimatorTest, LoopingClipWrapsAndAnUnscaledAnimatorRunsAtTimeScaleZero) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Pulse").SetClip(AlphaClip({{0, 0}, {0.5f, 1}}, true));
    auto& animator = Make(c);
    pump.Frame();
    // 0.75 s is one and a half passes of the 0.5 s clip. The sampled position wraps to 0.5, but
    // the reported normalized time keeps the whole passes and reads 1.5.
    Seconds(0.75);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().loop);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 1.5f);

    eng::Time::SetTimeScale(0);
    pump.Frames(8);
    EXPECT_FLOAT_EQ(alpha, 0.5f) << "game time stands still";
    animator.SetUnscaledTime();
    // Eight unscaled frames are 0.125 s, a quarter of the clip, which moves alpha from 0.5 to
    // 0.75. The eight frames spent at time scale zero are not made up for.
    pump.Frames(8);
    EXPECT_FLOAT_EQ(alpha, 0.75f);
}

}  // namespace
