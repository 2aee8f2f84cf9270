/*
 * Drives animation components through simulated frames and checks their values at known times.
 * Fades and scales write to their target from the frame loop, so nothing moves until the rig
 * pumps. Animator-based components set a parameter or start a state, and their tasks end when the
 * animator reaches or leaves that state. Missing targets and unknown state names have to fail at
 * once, since a task waiting for them would not end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/AlphaGroup.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "framework/animations/BoolAnimator.h"
#include "framework/animations/BoolAnimatorElement.h"
#include "framework/animations/BoolAnimatorTrigger.h"
#include "framework/animations/FadeAnimation.h"
#include "framework/animations/ScaleAnimation.h"
#include "framework/animations/TriggerAnimator.h"
#include "tests/framework/AnimatorRig.h"

namespace {

using animtest::kFrame;
using animtest::StateOf;

std::string ErrorOf(const eng::Task<>& task) {
    try {
        // A faulted task rethrows its exception here, so the message can be compared as text.
        task.GetResult();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

struct AnimationElementTest : ::testing::Test {
    animtest::AnimatorRig rig;
};

TEST_F(AnimationElementTest, AFadeJumpsToItsStartAndEasesOutToItsFinish) {
    auto& object = eng::SceneObject::Create("panel");
    auto& group = object.AddComponent<eng::AlphaGroup>();
    // Neither the start nor the finish value, so both the wait for the first frame and the jump to
    // 0 can be seen.
    group.SetAlpha(0.4f);
    auto& fade = object.AddComponent<carrom::FadeAnimation>();
    fade.SetCanvasGroup(&group);
    fade.SetStartAlpha(0);
    fade.SetFinishAlpha(1);
    EXPECT_FLOAT_EQ(fade.Duration(), 1);
    EXPECT_EQ(fade.Ease(), eng::Ease::OutQuad);

    auto run = fade.AnimateAsync();
    EXPECT_FLOAT_EQ(group.Alpha(), 0.4f) << "the steps run in the frame loop";
    rig.pump.Frame();
    EXPECT_LT(group.Alpha(), eng::EvaluateEase(eng::Ease::OutQuad, 2 * kFrame)) << "jumped to the start";
    // One frame has already run, so this brings the total to half a second. OutQuad at 0.5 gives 1
    // - 0.5 * 0.5 = 0.75, and the bounds below allow one frame either way.
    rig.Seconds(0.5 - kFrame);
    float half = group.Alpha();
    EXPECT_GE(half, eng::EvaluateEase(eng::Ease::OutQuad, 0.5f - kFrame));
    EXPECT_LE(half, eng::EvaluateEase(eng::Ease::OutQuad, 0.5f + kFrame));
    EXPECT_FALSE(run.IsCompleted());
    // One frame more than the remaining half second, so rounding in the summed frame times cannot
    // leave the fade just short of its end.
    rig.Seconds(0.5 + kFrame);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
}

TEST_F(AnimationElementTest, AScaleRunsFromItsStartToItsFinish) {
    auto& content = eng::SceneObject::Create("content");
    auto& scale = content.AddComponent<carrom::ScaleAnimation>();
    scale.SetContentTransform(&content);
    scale.SetStartScale({0.5f, 0.5f, 1});
    scale.SetFinishScale({1, 1, 1});
    scale.SetDuration(0.25f);
    scale.SetEase(eng::Ease::Linear);
    auto run = scale.AnimateAsync();
    rig.pump.Frame();
    EXPECT_NEAR(content.GetTransform().LocalScale().x, 0.5f, 0.05f);
    rig.Seconds(0.125);
    // Half of the 0.25 seconds have passed, so a linear scale stands at 0.5 + 0.5 * 0.5 = 0.75.
    // The tolerance absorbs the frame already pumped above.
    EXPECT_NEAR(content.GetTransform().LocalScale().x, 0.75f, 0.05f);
    rig.Seconds(0.2);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(content.GetTransform().LocalScale(), eng::Vec3(1, 1, 1));
}

TEST_F(AnimationElementTest, ElementsWithoutTheirTargetFail) {
    auto& object = eng::SceneObject::Create("empty");
    // No frame is pumped in this test, so each element has to check its target before its first
    // step.
    EXPECT_EQ(ErrorOf(object.AddComponent<carrom::FadeAnimation>().AnimateAsync()),
              "The fade animation of 'empty' has no canvas group.");
    EXPECT_EQ(ErrorOf(object.AddComponent<carrom::ScaleAnimation>().AnimateAsync()),
              "The scale animation of 'empty' has no transform.");
    EXPECT_EQ(ErrorOf(object.AddComponent<carrom::BoolAnimatorElement>().AnimateAsync()),
              "The animator element of 'empty' has no animator.");
    // SetValue returns no task that could carry the failure, so it throws directly.
    EXPECT_THROW(object.AddComponent<carrom::BoolAnimator>().SetValue(true), std::logic_error);
}

TEST_F(AnimationElementTest, AFadeWhoseTargetGoesAwayEndsNeverAndHarmlessly) {
    auto& object = eng::SceneObject::Create("panel");
    auto& group = object.AddComponent<eng::AlphaGroup>();
    // The fade sits on an object of its own, so destroying the panel takes away the target while
    // the animation component lives on.
    auto& holder = eng::SceneObject::Create("holder");
    auto& fade = holder.AddComponent<carrom::FadeAnimation>();
    fade.SetCanvasGroup(&group);
    fade.SetFinishAlpha(1);
    auto run = fade.AnimateAsync();
    rig.pump.Frame();
    object.Destroy();
    // Longer than the fade's default duration of one second, so a fade still running would have
    // ended by now.
    rig.Seconds(1.5);
    // Code that awaits such a fade is not resumed, so no cleanup should depend on it finishing.
    EXPECT_FALSE(run.IsCompleted());
}

struct BoolAnimatorTest : AnimationElementTest {
    // The view is added to the animator's own object, so animator must stay declared before view:
    // members are initialised in that order.
    BoolAnimatorTest() : animator(rig.Make()), view(animator.GetObject().AddComponent<carrom::BoolAnimator>()) {}
    eng::Animator& animator;
    carrom::BoolAnimator& view;
};

TEST_F(BoolAnimatorTest, SetValueAsyncEndsOnceTheMatchingStateIsCurrent) {
    auto show = view.SetValueAsync(true);
    // The requested value changes at once, while the animator's state follows only after the
    // crossfade.
    EXPECT_TRUE(view.BoolValue());
    rig.pump.Frame();
    EXPECT_FALSE(show.IsCompleted()) << "the crossfade keeps the old state current";
    rig.Seconds(0.25);
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_EQ(StateOf(animator), "Visible");

    auto again = view.SetValueAsync(true);
    EXPECT_FALSE(again.IsCompleted()) << "already visible: still the next late step, not at once";
    rig.pump.Frame();
    EXPECT_TRUE(again.IsCompletedSuccessfully());
}

TEST_F(BoolAnimatorTest, SetValueImmediatelyShowsTheStateInTheSameFrame) {
    view.SetValueImmediately(true);
    EXPECT_EQ(StateOf(animator), "Visible");
    view.SetValueImmediately(false);
    EXPECT_EQ(StateOf(animator), "Hidden");
    EXPECT_FALSE(view.BoolValue());
    // Further frames show that no transition left over from the first call brings the visible
    // state back.
    rig.pump.Frames(3);
    EXPECT_EQ(StateOf(animator), "Hidden");
}

TEST_F(BoolAnimatorTest, AStateTheAnimatorLacksFailsAtOnceInsteadOfWaitingForEver) {
    view.SetTrueState("Shown");
    auto show = view.SetValueAsync(true);
    // Checked without pumping a frame, so the state name has to be verified before any waiting
    // starts.
    ASSERT_TRUE(show.IsFaulted());
    EXPECT_EQ(ErrorOf(show), "The animator of 'view' has no state \"Shown\".");
}

TEST_F(BoolAnimatorTest, TheElementPlaysTheAnimatorToItsValue) {
    auto& element = animator.GetObject().AddComponent<carrom::BoolAnimatorElement>();
    // The element drives the BoolAnimator component and not the engine's Animator directly.
    element.SetAnimator(&view);
    element.SetValue(true);
    auto run = element.AnimateAsync();
    rig.Seconds(0.25);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(StateOf(animator), "Visible");
}

TEST_F(AnimationElementTest, TheTriggerOfABoolAnimatorFollowsTheObjectsEnabledState) {
    auto& animator = rig.Make();
    auto& view = animator.GetObject().AddComponent<carrom::BoolAnimator>();
    auto& trigger = animator.GetObject().AddComponent<carrom::BoolAnimatorTrigger>();
    EXPECT_TRUE(view.BoolValue()) << "enabled with its object";
    animator.SetBool("Visible", true);
    trigger.SetEnabled(false);
    EXPECT_FALSE(view.BoolValue());
    trigger.SetEnabled(true);
    EXPECT_TRUE(view.BoolValue());

    auto& other = rig.Make("other");
    auto& otherView = other.GetObject().AddComponent<carrom::BoolAnimator>();
    other.GetObject().SetActive(false);
    other.SetBool("Visible", true);
    // Added while the object is inactive and switched off before it was ever enabled, so that
    // switch writes nothing and the true set by hand survives activation. Only a disable that
    // follows an enable writes false.
    auto& otherTrigger = other.GetObject().AddComponent<carrom::BoolAnimatorTrigger>();
    otherTrigger.SetEnabled(false);
    other.GetObject().SetActive(true);
    EXPECT_TRUE(otherView.BoolValue());
    otherTrigger.SetEnabled(true);
    otherTrigger.SetEnabled(false);
    EXPECT_FALSE(otherView.BoolValue()) << "false on disabling, whatever it was";
}

TEST_F(AnimationElementTest, ATriggerAnimatorWaitsForItsStateToBeOver) {
    auto& animator = rig.Make();
    auto& runner = animator.GetObject().AddComponent<carrom::TriggerAnimator>();
    auto run = runner.RunAsync();
    rig.pump.Frame();
    EXPECT_EQ(StateOf(animator), "Run");
    // The two waits bracket the length of the state: the task is still open after about 0.9
    // seconds and done after about 1.1.
    rig.Seconds(0.9);
    EXPECT_FALSE(run.IsCompleted());
    rig.Seconds(0.2);
    EXPECT_TRUE(run.IsCompletedSuccessfully());

    // Runs a second time without a task, which shows that the trigger works again once its state
    // is over.
    runner.Run();
    rig.pump.Frame();
    EXPECT_EQ(StateOf(animator), "Run");
    // The rig's animator has no such state, so the task faults without a frame being pumped.
    runner.SetStateName("Sprint");
    EXPECT_TRUE(runner.RunAsync().IsFaulted());
}

}  // namespace
