/*
 * Pins down how the popup controller finds, makes, caches, fills, shows and closes popups, with
 * the rig standing in for a scene. A show looks up the key by class name, makes the popup from its
 * template in a later frame unless one is cached, and then runs its fade. Tests therefore start a
 * show, pump frames, and look at both the returned task and the popup. Much of the detail lies in
 * which of the two reports a failure or a cancellation, as they do not always agree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/ui/ShowFailPopupMessage.h"
#include "tests/framework/PopupRig.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using carrom::PopupResult;
using popuptest::Click;
using popuptest::InfoPopup;
using popuptest::PreviewPopup;
using popuptest::QuestionPopup;
using popuptest::RewardPopup;
using popuptest::SpecialQuestionPopup;

// GetResult rethrows what made the task fail, and the message of that exception is returned. A
// task that succeeded gives "no error", so a comparison with the expected text fails in a readable
// way.
template <class T>
std::string ErrorOf(const eng::Task<T>& task) {
    try {
        task.GetResult();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

// InfoPopup and QuitPopup are left out on purpose of the tests below: some need a class without an
// entry, others add their own entry for one of them.
class PopupControllerTest : public ::testing::Test {
protected:
    PopupControllerTest() {
        rig.Register<QuestionPopup>("popups/question");
        rig.Register<RewardPopup>("popups/reward");
        rig.Register<PreviewPopup>("popups/preview");
        rig.Register<SpecialQuestionPopup>("popups/special");
        rig.Register<carrom::FailPopup>("popups/fail", {.title = "Oops", .description = "Something went wrong."});
    }

    popuptest::PopupRig rig;
};

TEST_F(PopupControllerTest, KeysComeFromTheFirstEntryOfTheClass) {
    // A second entry for a listed class is accepted but has no effect on the lookup. No template
    // is needed for this key because GetKey loads nothing.
    rig.controller->AddPopup("QuestionPopup", "popups/other");
    EXPECT_EQ(rig.controller->GetKey<QuestionPopup>(), "popups/question");
    try {
        rig.controller->GetKey<InfoPopup>();
        FAIL() << "an unlisted class has no key";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Add key of InfoPopup to popupsDictionary");
    }
}

TEST_F(PopupControllerTest, APopupIsMadeOnceUnderTheControllerInjectedAndReused) {
    auto first = rig.controller->ShowPopUpWithResultAsync<QuestionPopup>(eng::CancellationToken::None());
    rig.pump.Seconds(0.5);
    QuestionPopup* popup = rig.Cached<QuestionPopup>();
    ASSERT_NE(popup, nullptr);
    // Being a child of the controller places the popup in the controller's canvas.
    EXPECT_EQ(popup->GetObject().Parent(), &rig.controller->GetObject());
    EXPECT_EQ(popup->EventBus(), rig.bus) << "injected after it was made";
    Click(*popup, "Yes");
    rig.pump.Seconds(0.5);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_EQ(first.GetResult(), PopupResult::Yes);

    auto second = rig.controller->ShowPopUpWithResultAsync<QuestionPopup>(eng::CancellationToken::None());
    rig.pump.Seconds(0.5);
    // The pointer is the same and the build count stays at 1, so the second show has reused the
    // closed popup.
    EXPECT_EQ(rig.Cached<QuestionPopup>(), popup);
    Click(*popup, "No");
    rig.pump.Seconds(0.5);
    EXPECT_EQ(second.GetResult(), PopupResult::No);
    EXPECT_EQ(rig.made["popups/question"], 1);
    EXPECT_EQ(rig.controller->PopupViewCache().size(), 1u);
}

TEST_F(PopupControllerTest, TheCacheMatchesExactClasses) {
    auto preload = rig.controller->PreloadPopup<QuestionPopup>();
    rig.pump.Frame();
    // QuestionPopup is already cached, and a SpecialQuestionPopup must be made beside it rather
    // than mixed up with its base class.
    auto special = rig.controller->PreloadPopup<SpecialQuestionPopup>();
    rig.pump.Frame();
    EXPECT_EQ(rig.made["popups/special"], 1) << "a subclass of a cached class is made anew";
    ASSERT_EQ(rig.controller->PopupViewCache().size(), 2u);

    // No frame is pumped before the check, which proves that the cached class skips the loading
    // step.
    auto again = rig.controller->PreloadPopup<QuestionPopup>();
    EXPECT_TRUE(again.IsCompletedSuccessfully()) << "a cached class preloads at once";
    EXPECT_EQ(rig.made["popups/question"], 1);
}

TEST_F(PopupControllerTest, ATokenCancelledWhileThePopupIsOpenGivesNoneAndLeavesItOpen) {
    eng::CancellationTokenSource source;
    auto result = rig.controller->ShowPopUpWithResultAsync<QuestionPopup>(source.Token());
    rig.pump.Seconds(0.5);
    // Cancelling completes the waiting task at once, with no frame in between. It ends the wait
    // only: the result is None rather than an error, and the popup stays on screen until someone
    // closes it.
    source.Cancel();
    ASSERT_TRUE(result.IsCompletedSuccessfully());
    EXPECT_EQ(result.GetResult(), PopupResult::None);
    QuestionPopup* popup = rig.Cached<QuestionPopup>();
    rig.pump.Seconds(0.5);
    EXPECT_TRUE(popup->IsActive());
    Click(*popup, "Yes");
    rig.pump.Seconds(0.5);
    EXPECT_FALSE(popup->IsActive()) << "a later close has no waiter and closes normally";
}

TEST_F(PopupControllerTest, ShowWithoutResultCompletesOnceTheShowHasBegun) {
    auto shown = rig.controller->ShowPopUpAsync<QuestionPopup>(eng::CancellationToken::None());
    // One frame is enough to make the popup and begin its show, while the fade of 0.25 s still has
    // to run; so the task is complete but the popup is not ready.
    rig.pump.Frame();
    EXPECT_TRUE(shown.IsCompletedSuccessfully()) << "made at the loading step; the show runs on";
    QuestionPopup* popup = rig.Cached<QuestionPopup>();
    EXPECT_FALSE(popup->IsReady());
    rig.pump.Seconds(0.5);
    EXPECT_TRUE(popup->IsReady());

    // A show cancelled on the way is no error for this operation.
    eng::CancellationTokenSource source;
    auto cancelled = rig.controller->ShowPopUpAsync<RewardPopup>(source.Token());
    rig.pump.Frame();
    source.Cancel();
    rig.pump.Frames(2);
    EXPECT_TRUE(cancelled.IsCompletedSuccessfully());
}

TEST_F(PopupControllerTest, DataPopupsAreFilledBeforeTheyShow) {
    auto shown = rig.controller->ShowPopUpAsync<RewardPopup, int>(250, eng::CancellationToken::None());
    rig.pump.Frame();
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    // The task of a show with data hands back the popup itself, already filled by Initialize.
    RewardPopup* popup = shown.GetResult();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->initialized, 1);
    EXPECT_EQ(popup->DescriptionText(), "+250 coins");
    rig.pump.Seconds(0.5);
    EXPECT_TRUE(popup->IsReady());
    // Closed before the second show, so that the second one starts from an inactive popup and only
    // its data differs.
    Click(*popup, "Close");
    rig.pump.Seconds(0.5);

    auto result = rig.controller->ShowPopUpWithResultAsync<RewardPopup, int>(75, eng::CancellationToken::None());
    rig.pump.Seconds(0.5);
    // The cached popup is filled anew on each show: the text goes from "+250 coins" to "+75 coins"
    // on the same object.
    EXPECT_EQ(popup->DescriptionText(), "+75 coins");
    Click(*popup, "Yes");
    rig.pump.Seconds(0.5);
    ASSERT_TRUE(result.IsCompletedSuccessfully());
    EXPECT_EQ(result.GetResult(), PopupResult::Yes);
}

TEST_F(PopupControllerTest, DataOfTheWrongKindFailsTheShowInTheLogAndTheCallerWaitsOn) {
    // The capture has to exist before the show starts, because the failure is reported in the log
    // and not through the task.
    eng::LogCapture log;
    auto shown = rig.controller->ShowPopUpAsync<QuestionPopup, int>(5, eng::CancellationToken::None());
    rig.pump.Frames(3);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_NE(shown.GetResult(), nullptr);
    EXPECT_TRUE(log.Contains("QuestionPopup is not PopupView<int>"));
    // The popup was made and returned, but the failed fill kept it from being activated.
    EXPECT_FALSE(shown.GetResult()->IsActive());

    auto waiting = rig.controller->ShowPopUpWithResultAsync<QuestionPopup, int>(5, eng::CancellationToken::None());
    // A caller that waits for a result depends on the popup closing, and one that never opened
    // cannot close, so the task stays pending.
    rig.pump.Frames(30);
    EXPECT_FALSE(waiting.IsCompleted()) << "the show failed, so the popup never closes";
}

TEST_F(PopupControllerTest, ACancelledDataShowGivesNone) {
    eng::CancellationTokenSource source;
    auto result = rig.controller->ShowPopUpWithResultAsync<RewardPopup, int>(9, source.Token());
    // Cancelled before a frame has run, so the popup does not exist yet. It is still made and
    // cached afterwards, as the last check needs it, but it is never activated.
    source.Cancel();
    rig.pump.Frame();
    ASSERT_TRUE(result.IsCompletedSuccessfully());
    EXPECT_EQ(result.GetResult(), PopupResult::None);
    rig.pump.Frames(3);
    EXPECT_FALSE(rig.Cached<RewardPopup>()->IsActive());
}

TEST_F(PopupControllerTest, APreviewShownAgainClosesFirstThenShowsTheNewData) {
    auto first = rig.controller->ShowPreviewPopUpAsync<PreviewPopup, std::string>("Ruby striker",
                                                                                  eng::CancellationToken::None());
    rig.pump.Seconds(0.5);
    PreviewPopup* popup = first.GetResult();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsReady());
    auto* group = popup->GetObject().GetComponent<eng::AlphaGroup>();

    auto second =
        rig.controller->ShowPreviewPopUpAsync<PreviewPopup, std::string>("Jade puck", eng::CancellationToken::None());
    // Half of the 0.25 s fade out, so the old item is still visible and the new data must not have
    // been written over it.
    rig.pump.Seconds(0.125);
    EXPECT_LT(group->Alpha(), 1) << "fading out first";
    EXPECT_THAT(popup->shownItems, ElementsAre("Ruby striker")) << "not filled before it has closed";
    // The rest of the fade out and the whole fade in need about 0.375 s, which 0.75 s covers with
    // room to spare.
    rig.pump.Seconds(0.75);
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_THAT(popup->shownItems, ElementsAre("Ruby striker", "Jade puck"));
    EXPECT_TRUE(popup->IsReady());
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
}

TEST_F(PopupControllerTest, PreloadKeepsNothingWhenTheTemplateLacksThePopup) {
    // The template gives a bare object without an InfoPopup, so the load works but yields nothing
    // to cache.
    eng::AssetCatalog::Current().RegisterTemplate("popups/empty", [](eng::SceneObject* parent) -> eng::SceneObject& {
        return eng::SceneObject::Create("Empty", parent);
    });
    rig.controller->AddPopup("InfoPopup", "popups/empty");
    auto preload = rig.controller->PreloadPopup<InfoPopup>();
    rig.pump.Frame();
    EXPECT_TRUE(preload.IsCompletedSuccessfully());
    EXPECT_TRUE(rig.controller->PopupViewCache().empty());
    // The object that was made is not destroyed; it stays under the controller.
    EXPECT_NE(rig.controller->GetObject().FindChild("Empty"), nullptr);

    auto shown = rig.controller->ShowPopUpWithResultAsync<InfoPopup>(eng::CancellationToken::None());
    rig.pump.Frame();
    ASSERT_TRUE(shown.IsFaulted());
    // A preload lets the lack pass, whereas a show needs the popup and faults with this message.
    EXPECT_EQ(ErrorOf(shown), "There is no InfoPopup in the popup cache.");
}

TEST_F(PopupControllerTest, FailuresToMakeAPopupReachTheCaller) {
    rig.controller->AddPopup("InfoPopup", "popups/nowhere");
    auto missing = rig.controller->ShowPopUpWithResultAsync<InfoPopup>(eng::CancellationToken::None());
    rig.pump.Frame();
    // The class has an entry, so the failure comes from the load and appears only once a frame has
    // run.
    EXPECT_TRUE(missing.IsFaulted()) << "an unknown template key";

    auto unlisted = rig.controller->ShowPopUpAsync<popuptest::QuitPopup>(eng::CancellationToken::None());
    // Without an entry the key lookup fails at the start of the call, so the task is faulted
    // before a frame is pumped.
    EXPECT_TRUE(unlisted.IsFaulted());
    EXPECT_THAT(ErrorOf(unlisted), HasSubstr("Add key of QuitPopup"));
}

TEST_F(PopupControllerTest, TheFailMessageShowsTheFailPopupAndTwoQuickOnesMakeTwo) {
    // Both messages arrive before the first popup has been made, so both find the cache empty and
    // build one.
    rig.bus->Post(carrom::ShowFailPopupMessage{});
    rig.bus->Post(carrom::ShowFailPopupMessage{});
    rig.pump.Seconds(0.5);
    EXPECT_EQ(rig.made["popups/fail"], 2) << "nothing guards a class against being made twice";
    auto* fail = rig.Cached<carrom::FailPopup>();
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(fail->TitleText(), "Oops");
    EXPECT_TRUE(fail->IsActive());

    rig.bus->Post(carrom::ShowFailPopupMessage{});
    rig.pump.Seconds(0.5);
    EXPECT_EQ(rig.made["popups/fail"], 2) << "the one kept first serves later messages";
}

TEST_F(PopupControllerTest, APopupNamedByItsClassNameIsFoundAndShown) {
    rig.Register<popuptest::QuitPopup>("popups/quit");
    // The overload that takes a string has no type to go by and relies on the class name used as
    // the entry's name.
    auto answer = rig.controller->ShowPopUpWithResultAsync(std::string("QuitPopup"), eng::CancellationToken::None());
    rig.pump.Seconds(0.5);
    auto* quit = rig.Cached<popuptest::QuitPopup>();
    ASSERT_NE(quit, nullptr);
    Click(*quit, "Yes");
    rig.pump.Seconds(0.5);
    EXPECT_EQ(answer.GetResult(), PopupResult::Yes);
}

}  // namespace
