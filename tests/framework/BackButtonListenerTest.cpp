/*
 * Sends back presses to a stack of actors and checks who receives each one: the top actor alone,
 * or in the main menu a quit question when the stack is empty. Actors join and leave through
 * messages on the bus, popups do so as they open and close, and the listener reads the stack at
 * each press. Popups need time to finish showing before they accept a press, so the tests pump
 * half a second between steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/reactive/Event.h"
#include "engine/tasks/CancellationToken.h"
#include "framework/scene/ILoadSceneController.h"
#include "framework/scene/SceneButtonBack.h"
#include "framework/ui/AddBackButtonActorMessage.h"
#include "framework/ui/RemoveBackButtonActorMessage.h"
#include "framework/ui/WebViewBackButtonActor.h"
#include "tests/framework/PopupRig.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using carrom::IBackButtonActor;
using carrom::PopupResult;
using popuptest::PopupRig;

struct CountingActor final : IBackButtonActor {
    int presses = 0;
    void DoOnBackButton() override { ++presses; }
};

struct ThrowingActor final : IBackButtonActor {
    void DoOnBackButton() override { throw std::runtime_error("the web view is gone"); }
};

// Stands in for scene loading: it notes the requested name and returns a completed task, so a test
// can read the request right after the press.
class RecordingLoader final : public carrom::ILoadSceneController {
public:
    eng::Event<>& OnLoadStart() override { return _onLoadStart; }
    eng::Task<> LoadAsync(const std::string& name, eng::LoadSceneMode) override {
        loads.push_back(name);
        return eng::Task<>::CompletedTask();
    }
    eng::Task<> LoadAsync(const std::string& name, eng::LoadSceneMode mode, std::function<void(float)>) override {
        // Forwards to the overload above so that both end up in the same list; the progress
        // callback is not called.
        return LoadAsync(name, mode);
    }
    std::vector<std::string> loads;

private:
    eng::Event<> _onLoadStart;
};

class BackButtonListenerTest : public ::testing::Test {
protected:
    // The scene name decides what a press on an empty stack does, so a derived fixture can pass
    // another one.
    explicit BackButtonListenerTest(const std::string& scene = "Match") : rig({}, scene) {
        rig.Register<popuptest::QuestionPopup>("popups/question");
        rig.Register<popuptest::InfoPopup>("popups/info", {.title = "Info", .description = "Pockets: 4"});
        rig.Register<popuptest::QuitPopup>("popups/quit", {.title = "Quit?", .description = "Leave the game?"});
        listener = rig.Listener();
    }

    // Goes over the bus and not to the listener directly, so the tests cover its subscriptions
    // too. The stack holds the actor's address, so the actor has to live as long as its entry.
    void Add(IBackButtonActor& actor) { rig.bus->Post(carrom::AddBackButtonActorMessage(actor)); }
    void Remove(IBackButtonActor& actor) { rig.bus->Post(carrom::RemoveBackButtonActorMessage(actor)); }

    PopupRig rig;
    std::shared_ptr<carrom::BackButtonListener> listener;
};

TEST_F(BackButtonListenerTest, TheNewestActorIsOnTopAndEachStandsOnce) {
    CountingActor a, b, c;
    Add(a);
    Add(b);
    Add(a);
    // The list reads from the top down. Adding a, b and a again leaves b on top, since a repeated
    // add does not move an entry.
    EXPECT_THAT(listener->Actors(), ElementsAre(&b, &a)) << "announced twice, it keeps its first place";
    Remove(c);
    EXPECT_THAT(listener->Actors(), ElementsAre(&b, &a)) << "removing a stranger changes nothing";
    Remove(a);
    Add(c);
    Add(a);
    // With a removed only b is left; c goes above it, and a, now new again, above both.
    EXPECT_THAT(listener->Actors(), ElementsAre(&a, &c, &b)) << "back after its removal, it is the top";

    rig.PressBack();
    EXPECT_EQ(a.presses, 1);
    EXPECT_EQ(b.presses + c.presses, 0);
    EXPECT_THAT(listener->Actors(), ElementsAre(&a, &c, &b)) << "the press does not take the actor off";
}

TEST_F(BackButtonListenerTest, TheBackKeyClosesTheNewestPopupFirst) {
    auto question = rig.controller->ShowPopUpWithResultAsync<popuptest::QuestionPopup>(eng::CancellationToken::None());
    auto info = rig.controller->ShowPopUpWithResultAsync<popuptest::InfoPopup>(eng::CancellationToken::None());
    // Both popups must have finished showing, or the press would be swallowed without closing
    // anything.
    rig.pump.Seconds(0.5);
    rig.PressBack();
    rig.pump.Seconds(0.5);
    ASSERT_TRUE(info.IsCompleted());
    EXPECT_EQ(info.GetResult(), PopupResult::Cancel);
    EXPECT_FALSE(question.IsCompleted());
    rig.PressBack();
    rig.pump.Seconds(0.5);
    ASSERT_TRUE(question.IsCompleted());
    EXPECT_EQ(question.GetResult(), PopupResult::Cancel);
    // Closing a popup also takes it off the stack, which is why the second press reached the
    // question.
    EXPECT_THAT(listener->Actors(), IsEmpty());
}

TEST_F(BackButtonListenerTest, APopupStillShowingTakesThePressAndIgnoresIt) {
    CountingActor below;
    Add(below);
    auto question = rig.controller->ShowPopUpWithResultAsync<popuptest::QuestionPopup>(eng::CancellationToken::None());
    // Two frames are enough to put the popup on the stack but too few to finish showing it.
    rig.pump.Frames(2);
    ASSERT_EQ(listener->Actors().size(), 2u);
    rig.PressBack();
    rig.pump.Seconds(0.5);
    EXPECT_EQ(below.presses, 0) << "the press is not passed on";
    EXPECT_FALSE(question.IsCompleted());
}

TEST_F(BackButtonListenerTest, OutsideTheMainMenuAnEmptyStackDoesNothing) {
    rig.PressBack();
    rig.pump.Seconds(0.5);
    // No popup was even created: the fixture runs in "Match", where the quit question is not
    // asked.
    EXPECT_EQ(rig.Cached<popuptest::QuitPopup>(), nullptr);
    EXPECT_FALSE(rig.engine.QuitRequested());
}

TEST_F(BackButtonListenerTest, AFailingActorFailsOnlyItsPress) {
    eng::LogCapture log;
    ThrowingActor broken;
    CountingActor next;
    Add(next);
    // Added last, so the failing actor is on top and takes the first press.
    Add(broken);
    rig.PressBack();
    EXPECT_TRUE(log.Contains("the web view is gone"));
    Remove(broken);
    rig.PressBack();
    // Exactly one: the press that failed was not handed down to the actor below.
    EXPECT_EQ(next.presses, 1);
}

TEST_F(BackButtonListenerTest, AnActorWhoseObjectIsGoneNeverHearsAPress) {
    CountingActor survivor;
    Add(survivor);
    auto& webView = eng::SceneObject::Create("WebView").AddComponent<carrom::WebViewBackButtonActor>();
    int closes = 0;
    auto subscription = webView.OnBackButtonEvent().Subscribe([&] { ++closes; });
    Add(webView);
    rig.PressBack();
    EXPECT_EQ(closes, 1);
    webView.GetObject().Destroy();
    // Destruction takes effect during a frame, so one has to pass before the object counts as
    // gone.
    rig.pump.Frame();
    rig.PressBack();
    EXPECT_EQ(survivor.presses, 1);
    // The destroyed actor has left the stack without a remove message, and the press went to the
    // next one down.
    EXPECT_THAT(listener->Actors(), ElementsAre(&survivor));
    subscription.Dispose();
}

TEST_F(BackButtonListenerTest, DisposedItNoLongerListens) {
    CountingActor a;
    Add(a);
    listener->Dispose();
    rig.PressBack();
    CountingActor b;
    Add(b);
    EXPECT_EQ(a.presses, 0);
    // Neither the press nor the later add gets through: a has no presses and b is missing from the
    // stack.
    EXPECT_THAT(listener->Actors(), ElementsAre(&a)) << "the stack stays as it was";
}

TEST_F(BackButtonListenerTest, ASceneBackButtonStandsOnTheStackWhileEnabled) {
    auto loader = std::make_shared<RecordingLoader>();
    rig.container.Bind<carrom::ILoadSceneController>().FromInstance(loader);
    auto& object = eng::SceneObject::Create("Back");
    // Keeps the button from being enabled while it is half set up. The scene name and the injected
    // services have to be in place before SetActive(true), which puts it on the stack.
    object.SetActive(false);
    auto& button = object.AddComponent<carrom::SceneButtonBack>();
    button.SetScene("Main");
    rig.container.InjectComponent(button);
    object.SetActive(true);
    CountingActor popup;

    ASSERT_THAT(listener->Actors(), ElementsAre(&button));
    Add(popup);
    object.SetActive(false);
    EXPECT_THAT(listener->Actors(), ElementsAre(&popup));
    object.SetActive(true);
    // Disabling took the button off and enabling added it anew, so it now stands above the popup
    // that had covered it.
    EXPECT_THAT(listener->Actors(), ElementsAre(&button, &popup));

    rig.PressBack();
    EXPECT_THAT(loader->loads, ElementsAre("Main"));
    eng::PointerEventData click;
    object.GetComponent<eng::Button>()->OnPointerClick(click);
    // A click and a back press lead to the same load, hence the second "Main".
    EXPECT_THAT(loader->loads, ElementsAre("Main", "Main"));
}

// Runs in the scene "Main", where a press on an empty stack opens the quit question.
class MainMenuBackButtonTest : public BackButtonListenerTest {
protected:
    MainMenuBackButtonTest() : BackButtonListenerTest("Main") {}
};

TEST_F(MainMenuBackButtonTest, AnEmptyStackAsksToQuitAndTheQuestionItselfAnswersTheNextPress) {
    rig.PressBack();
    rig.pump.Seconds(0.5);
    auto* quit = rig.Cached<popuptest::QuitPopup>();
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->IsReady());
    EXPECT_THAT(listener->Actors(), ElementsAre(quit));

    // The question is now the top actor itself, so this press cancels it and does not open
    // another.
    rig.PressBack();
    rig.pump.Seconds(0.5);
    EXPECT_FALSE(quit->IsActive());
    EXPECT_EQ(quit->Result(), PopupResult::Cancel);
    EXPECT_FALSE(rig.engine.QuitRequested()) << "Cancel: the game goes on";

    // The cancelled question left the stack empty, so the same press asks again. It is answered
    // with "No" here and with "Yes" in the last round, the only one that requests the quit.
    rig.PressBack();
    rig.pump.Seconds(0.5);
    popuptest::Click(*quit, "No");
    rig.pump.Seconds(0.5);
    EXPECT_FALSE(rig.engine.QuitRequested());

    rig.PressBack();
    rig.pump.Seconds(0.5);
    popuptest::Click(*quit, "Yes");
    rig.pump.Seconds(0.5);
    EXPECT_TRUE(rig.engine.QuitRequested());
    // Three showings but a single creation: the popup is cached and reused.
    EXPECT_EQ(rig.made["popups/quit"], 1);
}

}  // namespace
