/*
 * Drives one question popup through show, wait and close on a hand-pumped frame clock, checking
 * its active state, its place on the back button stack and its stored result. The fixture preloads
 * the popup, so a test begins with a cached, hidden instance. Nothing animates until a test pumps
 * frames, and half a second is the time allowed for a show or close to finish. A wait has to be
 * opened before the action that closes the popup, because one opened afterwards waits for the next
 * close.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "tests/framework/PopupRig.h"

namespace {

using carrom::PopupResult;
using popuptest::Click;
using popuptest::QuestionPopup;

class PopupViewTest : public ::testing::Test {
protected:
    // The order matters: the type is registered before it is preloaded, and the preload gets one
    // frame to finish before the cached instance is fetched. The listener is asked for here so
    // that it exists before a popup is shown.
    PopupViewTest() {
        rig.Register<QuestionPopup>("popups/question");
        rig.Listener();
        auto preload = rig.controller->PreloadPopup<QuestionPopup>();
        rig.pump.Frame();
        popup = rig.Cached<QuestionPopup>();
    }

    // Looks the popup up by address. The cast yields the address of its IBackButtonActor part,
    // which can differ from the address of the popup itself when a class has several bases.
    bool OnStack() const {
        auto actors = rig.listener->Actors();
        return std::find(actors.begin(), actors.end(), static_cast<carrom::IBackButtonActor*>(popup)) != actors.end();
    }
    eng::Button& Yes() const { return *popuptest::FindDeep(popup->GetObject(), "Yes")->GetComponent<eng::Button>(); }
    // Starts a show without keeping its task and pumps past the animation. A failed ASSERT in here
    // returns from this helper only, so the calling test still runs on.
    void ShowAndSettle() {
        eng::Forget(popup->ShowAsync(eng::CancellationToken::None()));
        rig.pump.Seconds(0.5);
        ASSERT_TRUE(popup->IsReady());
    }

    popuptest::PopupRig rig;
    QuestionPopup* popup = nullptr;
};

TEST_F(PopupViewTest, AnAlreadyCancelledShowLeavesThePopupHiddenAndOffTheStack) {
    ASSERT_NE(popup, nullptr);
    // A token cancelled beforehand makes the show finish at once and as a success, unlike a token
    // that fires later, which ends the show as cancelled.
    auto show = popup->ShowAsync(eng::CancellationToken::Canceled());
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    rig.pump.Frames(3);
    EXPECT_FALSE(popup->IsActive());
    EXPECT_FALSE(OnStack());
}

TEST_F(PopupViewTest, ShowTakesAFrameThenAnimatesWithTheButtonsOff) {
    auto show = popup->ShowAsync(eng::CancellationToken::None());
    EXPECT_FALSE(popup->IsActive()) << "nothing happens inside the call";
    rig.pump.Frame();
    EXPECT_TRUE(popup->IsActive());
    EXPECT_TRUE(OnStack());
    // After one frame the popup is active and on the stack but not ready: the animation is
    // running, and the buttons stay off so that a tap cannot close a half-shown popup.
    EXPECT_FALSE(popup->IsReady());
    EXPECT_FALSE(Yes().Interactable());
    rig.pump.Seconds(0.5);
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_TRUE(popup->IsReady());
    EXPECT_TRUE(Yes().Interactable());
    EXPECT_FLOAT_EQ(popup->GetObject().GetComponent<eng::AlphaGroup>()->Alpha(), 1);
}

TEST_F(PopupViewTest, ACancellationDuringTheFirstFrameEndsTheShowCancelled) {
    eng::CancellationTokenSource source;
    auto show = popup->ShowAsync(source.Token());
    // The token fires after the call but before any frame has run, which is the gap in which the
    // show has started but the popup is not active yet.
    source.Cancel();
    rig.pump.Frame();
    EXPECT_TRUE(show.IsCanceled());
    EXPECT_FALSE(popup->IsActive());
}

TEST_F(PopupViewTest, TheBackKeyDuringTheShowAnimationDoesNothing) {
    eng::Forget(popup->ShowAsync(eng::CancellationToken::None()));
    rig.pump.Frame();
    // This press lands while the popup is on the stack but not ready. Pumping half a second
    // afterwards shows that it was dropped and not kept for later, since the popup is still open
    // once the animation has ended.
    rig.PressBack();
    rig.pump.Seconds(0.5);
    EXPECT_TRUE(popup->IsActive());
    EXPECT_TRUE(OnStack());

    auto result = popup->WaitResultAsync(eng::CancellationToken::None());
    rig.PressBack();
    rig.pump.Seconds(0.5);
    ASSERT_TRUE(result.IsCompletedSuccessfully());
    EXPECT_EQ(result.GetResult(), PopupResult::Cancel);
    EXPECT_FALSE(popup->IsActive());
    EXPECT_FALSE(OnStack());
}

TEST_F(PopupViewTest, TheStoredResultStaysUntilSomethingElseSetsIt) {
    // The rows depend on their order. An "owner" step closes through CloseAsync, which sets no
    // result, so it expects what the row before left behind: Yes after "yes", Cancel after "close
    // button". Moving a row changes what the next "owner" must expect.
    struct Step {
        const char* how;
        PopupResult expected;
    } steps[] = {{"yes", PopupResult::Yes},     {"owner", PopupResult::Yes},           {"no", PopupResult::No},
                 {"back", PopupResult::Cancel}, {"close button", PopupResult::Cancel}, {"owner", PopupResult::Cancel}};
    EXPECT_EQ(popup->Result(), PopupResult::None);
    for (const Step& step : steps) {
        ShowAndSettle();
        // Opened after the show has settled and before the closing action, so that it is completed
        // by this round's close.
        auto result = popup->WaitResultAsync(eng::CancellationToken::None());
        std::string how = step.how;
        if (how == "yes")
            Click(*popup, "Yes");
        else if (how == "no")
            Click(*popup, "No");
        else if (how == "close button")
            Click(*popup, "Close");
        else if (how == "back")
            rig.PressBack();
        else
            eng::Forget(popup->CloseAsync());
        rig.pump.Seconds(0.5);
        ASSERT_TRUE(result.IsCompletedSuccessfully()) << how;
        EXPECT_EQ(result.GetResult(), step.expected) << how;
        EXPECT_FALSE(popup->IsActive()) << how;
        EXPECT_FALSE(OnStack()) << how;
    }
}

// A snapshot of the popup taken at the moment a waiter resumes. The flags start as false, so a
// waiter that never ran is told apart by resumed.
struct SeenAtResume {
    bool resumed = false;
    bool active = false;
    bool onStack = false;
    PopupResult result = PopupResult::None;
};

// Runs up to the wait when called, and the rest runs inside whatever completes that wait. The
// state is therefore read in the middle of the close, which a test that only looks after pumping
// frames cannot see. The references must outlive the wait.
eng::Task<> NoteResume(QuestionPopup& popup, carrom::BackButtonListener& listener, SeenAtResume& seen) {
    seen.result = co_await popup.WaitResultAsync(eng::CancellationToken::None());
    seen.resumed = true;
    seen.active = popup.IsActive();
    auto actors = listener.Actors();
    seen.onStack =
        std::find(actors.begin(), actors.end(), static_cast<carrom::IBackButtonActor*>(&popup)) != actors.end();
}

TEST_F(PopupViewTest, WaitersResumeInsideTheCloseBeforeThePopupLeavesTheStackAndHides) {
    ShowAndSettle();
    SeenAtResume seen;
    eng::Forget(NoteResume(*popup, *rig.listener, seen));
    Click(*popup, "Yes");
    rig.pump.Seconds(0.5);
    ASSERT_TRUE(seen.resumed);
    EXPECT_EQ(seen.result, PopupResult::Yes);
    EXPECT_TRUE(seen.active);
    EXPECT_TRUE(seen.onStack) << "a result button leaves the stack only at the end of the close";
    EXPECT_FALSE(popup->IsActive());
    EXPECT_FALSE(OnStack());

    ShowAndSettle();
    SeenAtResume back;
    eng::Forget(NoteResume(*popup, *rig.listener, back));
    // The second round differs from the first only in how the popup is closed, so the different
    // onStack value comes from the back key.
    rig.PressBack();
    rig.pump.Seconds(0.5);
    ASSERT_TRUE(back.resumed);
    EXPECT_EQ(back.result, PopupResult::Cancel);
    EXPECT_TRUE(back.active);
    EXPECT_FALSE(back.onStack) << "the back key takes the popup off the stack at once";
}

TEST_F(PopupViewTest, ACancelledWaitReturnsTheStoredResultAndThePopupStaysOpen) {
    ShowAndSettle();
    // This first round only stores No. The next show does not clear it, so the cancelled wait
    // further down has a value to return that differs from the initial None.
    Click(*popup, "No");
    rig.pump.Seconds(0.5);
    ShowAndSettle();
    eng::CancellationTokenSource source;
    auto result = popup->WaitResultAsync(source.Token());
    source.Cancel();
    ASSERT_TRUE(result.IsCompletedSuccessfully()) << "it ends in the moment the token fires";
    EXPECT_EQ(result.GetResult(), PopupResult::No);
    rig.pump.Seconds(0.5);
    EXPECT_TRUE(popup->IsActive());
    EXPECT_TRUE(popup->IsReady());
}

TEST_F(PopupViewTest, WaitersOfOneCloseShareItAndALaterTokenIsNotApplied) {
    ShowAndSettle();
    auto first = popup->WaitCloseAsync(eng::CancellationToken::None());
    eng::CancellationTokenSource source;
    // The second wait joins the close that the first one is already waiting for, so cancelling its
    // own token leaves it pending until the popup really closes.
    auto second = popup->WaitCloseAsync(source.Token());
    source.Cancel();
    EXPECT_FALSE(second.IsCompleted());
    Click(*popup, "Yes");
    rig.pump.Seconds(0.5);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());

    // A close that nobody awaited leaves no stale task behind.
    ShowAndSettle();
    Click(*popup, "No");
    rig.pump.Seconds(0.5);
    auto fresh = popup->WaitCloseAsync(eng::CancellationToken::None());
    EXPECT_FALSE(fresh.IsCompleted());
}

TEST_F(PopupViewTest, TextsGoToTheirComponentsWhenThereAreAny) {
    popup->SetText("Leave match?", "You lose the entry fee.");
    EXPECT_EQ(popup->TitleText(), "Leave match?");
    EXPECT_EQ(popup->DescriptionText(), "You lose the entry fee.");
    popup->SetText("Only the title");
    EXPECT_EQ(popup->DescriptionText(), "You lose the entry fee.");

    // An InfoPopup added to an empty object has no text components. Setting texts must then be
    // harmless, and reading them gives empty strings.
    auto& bare = eng::SceneObject::Create("Bare").AddComponent<popuptest::InfoPopup>();
    bare.SetText("nowhere", "to go");
    EXPECT_EQ(bare.TitleText(), "");
    EXPECT_EQ(bare.DescriptionText(), "");
}

}  // namespace
