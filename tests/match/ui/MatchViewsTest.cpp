/*
 * Checks what the match screen shows and how its menus behave: texts, score and player views,
 * messages, the banner panel, the options menu and its leave question. ScreenTest offers a bare
 * engine and a parent object; OptionsTest adds a popup rig, a back-key listener and a controller
 * wired to fakes. Much of the behaviour is animated, so a test starts an action, pumps enough time
 * and then looks. In OptionsTest every outward effect lands in one log, which makes its order
 * checkable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/tasks/Frames.h"
#include "foundation/game/HideBannerEventMessage.h"
#include "foundation/game/ProfileData.h"
#include "foundation/game/ShowBannerEventMessage.h"
#include "match/flow/ISceneNavigator.h"
#include "match/ui/AdBannerPanelAnimator.h"
#include "match/ui/ClassicScoreView.h"
#include "match/ui/FreestyleScoreView.h"
#include "match/ui/GameLeavePopups.h"
#include "match/ui/GameMessagePopup.h"
#include "match/ui/GameTextConfig.h"
#include "match/ui/HintTextConfig.h"
#include "match/ui/OptionController.h"
#include "match/ui/OptionView.h"
#include "match/ui/PlayerView.h"
#include "match/ui/StartGameMessage.h"
#include "season/events/LeaveGameEventMessage.h"
#include "store/ads/IBannerAdsService.h"
#include "tests/framework/PopupRig.h"

namespace viewstest {

using carrom::FoulType;
using carrom::PlayerType;
using carrom::QueenState;

// These add nothing to PopupView. Each is a type of its own because the rig registers and finds a
// popup by its type.
class ExitMatchPopup final : public carrom::PopupView<> {};
class GameLeavePopup final : public carrom::PopupView<> {};

// A component set up before its object comes alive, as the scene builder does.
template <class T, class F>
T& Configured(const std::string& name, eng::SceneObject* parent, F configure) {
    auto& object = eng::SceneObject::Create(name, parent);
    // Switched off before the component is added and on again after `configure`, so whatever the
    // component does on coming alive finds its dependencies set. A null parent gives a root
    // object.
    object.SetActive(false);
    auto& component = object.AddComponent<T>();
    configure(component);
    object.SetActive(true);
    return component;
}

// Calls the click handler directly with default event data, so the button's place on the screen
// plays no part.
void Tap(eng::Button& button) {
    eng::PointerEventData data;
    button.OnPointerClick(data);
}

TEST(MatchTextsTest, EachTextFollowsItsSideAndFoul) {
    carrom::GameTextConfig texts;
    texts._youStartText = "You start";
    texts._opponentStartsText = "Opponent starts";
    texts._freestyleDescriptionFormat = "First to {0} points";
    texts._foulStrikerText = "Striker pocketed";
    texts._foulQueenBeforeText = "Queen first";
    texts._winText = "You win";
    texts._loseText = "You lose";
    carrom::HintTextConfig hints;
    hints._coverQueenPlayerFailHint = "You lost the queen";
    hints._coverQueenOpponentFailHint = "The opponent lost the queen";

    // The None row shows how the two configs differ at the edge. The start and winner texts treat
    // anything but Player as the opponent, while the queen hint treats anything but Opponent as
    // the player.
    const std::vector<std::tuple<PlayerType, std::string, std::string, std::string>> sides{
        {PlayerType::Player, "You start", "You win", "You lost the queen"},
        {PlayerType::Opponent, "Opponent starts", "You lose", "The opponent lost the queen"},
        {PlayerType::None, "Opponent starts", "You lose", "You lost the queen"},
    };
    for (const auto& [side, start, winner, fail] : sides) {
        SCOPED_TRACE(static_cast<int>(side));
        EXPECT_EQ(texts.GetStartText(side), start);
        EXPECT_EQ(texts.GetWinnerText(side), winner);
        EXPECT_EQ(hints.GetQueenFailHint(side), fail);
    }
    EXPECT_EQ(texts.GetFoulText(FoulType::Striker), "Striker pocketed");
    EXPECT_EQ(texts.GetFoulText(FoulType::LastBeforeQueen), "Queen first");
    // No foul gives an empty text, not an error.
    EXPECT_EQ(texts.GetFoulText(FoulType::None), "");
    EXPECT_EQ(texts.GetFreestyleDescription(160), "First to 160 points");
    // Broken in two ways: the last brace is never closed, and {1} has no value, since the
    // description takes only the points.
    texts._freestyleDescriptionFormat = "Win {1} {0";
    EXPECT_EQ(texts.GetFreestyleDescription(5), "Win {1} {0") << "a broken format is shown as it stands";
}

// Members are built from top to bottom, so the engine exists before the pump that refers to it and
// before the screen object is created.
class ScreenTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::FramePump pump{engine};
    eng::SceneObject& screen = eng::SceneObject::Create("Screen");
};

TEST_F(ScreenTest, ClassicScoreFollowsEachTurn) {
    auto& view = carrom::ClassicScoreView::Build(screen, "PlayerScore", {-300, 700});
    EXPECT_FALSE(view.GetObject().ActiveSelf()) << "the view of a mode not played stays hidden";
    auto sprite = popuptest::PanelSprite();
    // Initialize is what makes the view visible; it also sets the score to 0 and leaves the
    // queen's icon hidden.
    view.Initialize(sprite);
    EXPECT_TRUE(view.GetObject().ActiveSelf());
    EXPECT_EQ(view.PuckIcon()->GetSprite(), sprite);
    EXPECT_EQ(view.ScoreText()->GetText(), "0");
    EXPECT_FALSE(view.QueenIcon()->GetObject().ActiveSelf());

    struct Turn {
        QueenState queen;
        int pucks;
        bool queenShown;
        float queenAlpha;
    };
    // The rows run one after another on the same view, so each also tests the change from the row
    // before. The icon is half transparent while the queen is being covered and opaque once she is
    // covered. The last row shows that Unchanged hides an icon that was showing and does not
    // merely leave it alone.
    const std::vector<Turn> turns{{QueenState::Unchanged, 2, false, 0},  {QueenState::Covering, 3, true, 0.5f},
                                  {QueenState::Covered, 4, true, 1.0f},  {QueenState::Return, 4, false, 0},
                                  {QueenState::Covering, 5, true, 0.5f}, {QueenState::Unchanged, 5, false, 0}};
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.pucks);
        view.UpdateView(turn.queen, turn.pucks);
        EXPECT_EQ(view.ScoreText()->GetText(), std::to_string(turn.pucks));
        EXPECT_EQ(view.QueenIcon()->GetObject().ActiveSelf(), turn.queenShown);
        // The alpha of a hidden icon is not checked, so the zeros in the rows above are only
        // fillers.
        if (turn.queenShown) {
            EXPECT_FLOAT_EQ(view.QueenIcon()->GetColor().a, turn.queenAlpha);
        }
    }
}

TEST_F(ScreenTest, FreestyleScoreShowsPointsOfTheTarget) {
    auto& view = carrom::FreestyleScoreView::Build(screen, "OpponentScore", {300, 700});
    view.Initialize(160);
    EXPECT_TRUE(view.GetObject().ActiveSelf());
    // The target is given once, to Initialize, and appears in every later text; UpdateView passes
    // only the points.
    EXPECT_EQ(view.ScoreText()->GetText(), "0/160");
    view.UpdateView(QueenState::Unchanged, 7);
    EXPECT_EQ(view.ScoreText()->GetText(), "7/160");
    view.UpdateView(QueenState::Covering, 57);
    EXPECT_EQ(view.ScoreText()->GetText(), "57/160");
    EXPECT_TRUE(view.QueenIcon()->GetObject().ActiveSelf());
    // {0} takes the points and {1} the target. The new format is checked after the next
    // UpdateView.
    view.SetTextFormat("{0} of {1}");
    view.UpdateView(QueenState::Covered, 160);
    EXPECT_EQ(view.ScoreText()->GetText(), "160 of 160");
}

TEST_F(ScreenTest, PlayerViewGreysAndHidesTheTimerOutOfTurn) {
    auto& view = carrom::PlayerView::Build(screen, "Player", {-400, -800});
    carrom::ProfileData profile;
    profile.name.SetValue("Mira");
    profile.level.SetValue(12);
    view.Initialize(profile);
    EXPECT_EQ(view.NameText()->GetText(), "Mira");
    EXPECT_EQ(view.LevelText()->GetText(), "12");

    // The first argument says whether it is this player's turn, the second whether to animate.
    // Without animation the values are final when the call returns, so nothing is pumped here.
    view.SetActive(false, false);
    EXPECT_FLOAT_EQ(view.AvatarGreyScale()->Ratio(), 1.0f) << "at once without animation";
    EXPECT_FLOAT_EQ(view.TimerImage()->GetColor().a, 0.0f);

    view.SetActive(true, true);
    // After a single frame the avatar must still be partly grey, which tells a gradual change from
    // a jump. One second is then enough to finish it.
    pump.Frame();
    EXPECT_GT(view.AvatarGreyScale()->Ratio(), 0.0f) << "animated, it takes its time";
    pump.Seconds(1);
    EXPECT_FLOAT_EQ(view.AvatarGreyScale()->Ratio(), 0.0f);
    EXPECT_FLOAT_EQ(view.TimerImage()->GetColor().a, 1.0f);
}

TEST_F(ScreenTest, StartMessageShowsThePieceOnlyWithOne) {
    auto& message = carrom::StartGameMessage::Build(screen, "StartMessage");
    message.SetTitle("You start");
    message.SetDescription("");
    // Without a sprite the icon's whole root is switched off, not just the picture left empty.
    message.Setup(nullptr);
    EXPECT_FALSE(message.PuckIconRoot()->ActiveSelf());
    EXPECT_EQ(message.Popup()->TitleText(), "You start");

    auto show = message.ShowAsync();
    pump.Seconds(1);
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_TRUE(message.GetObject().ActiveSelf());
    EXPECT_TRUE(message.Popup()->GetObject().ActiveSelf());

    auto close = message.CloseAsync();
    // The message hides its own object at the end of closing, so the check waits for the task.
    pump.Seconds(1);
    ASSERT_TRUE(close.IsCompleted());
    EXPECT_FALSE(message.GetObject().ActiveSelf());

    // The same message is used again after closing. Only the sprite and the description are
    // replaced, so the title has to survive from the first use.
    message.Setup(popuptest::PanelSprite());
    message.SetDescription("Pocket all your pieces");
    EXPECT_TRUE(message.PuckIconRoot()->ActiveSelf());
    EXPECT_EQ(message.Popup()->DescriptionText(), "Pocket all your pieces");
    EXPECT_EQ(message.Popup()->TitleText(), "You start") << "the title stays";
}

// The turn loop's use of the notice: shown, left for two seconds, closed.
eng::Task<> FoulNotice(carrom::IGameMessagePopup& popup, std::vector<std::string>& log) {
    // The coroutine keeps both parameters by reference, so the popup and the log must outlive the
    // task. It runs up to its first real wait inside the call itself, so text and visibility are
    // set before any frame is pumped.
    popup.Setup("Foul", "Striker pocketed", carrom::GameMessageColor::Alert);
    popup.SetActive(true);
    co_await popup.ShowAsync();
    log.push_back("shown");
    co_await eng::DelayAsync(2000);
    log.push_back("waited");
    co_await popup.CloseAsync();
    log.push_back("closed");
}

TEST_F(ScreenTest, FoulNoticeShowsForItsTimeThenHides) {
    auto& popup = carrom::GameMessagePopup::Build(screen, "FoulMessage");
    std::vector<std::string> log;
    // Declared after `log`, so the task is destroyed before the list it writes to.
    auto notice = FoulNotice(popup, log);
    EXPECT_TRUE(popup.GetObject().ActiveSelf());
    EXPECT_EQ(popup.TitleText(), "Foul");
    for (const auto& line : popup.Lines()) EXPECT_EQ(line->GetColor(), popup.AlertLineColor());

    // Half a second is enough for the opening, so the log holds its first entry and the two-second
    // wait has begun.
    pump.Seconds(0.5);
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
    // 1.7 s have passed since the start, less than the wait alone, so the notice must still be up.
    pump.Seconds(1.2);
    EXPECT_TRUE(popup.GetObject().ActiveSelf()) << "still up inside its two seconds";
    EXPECT_EQ(log.size(), 1u);
    // 2.7 s in all: the two seconds of waiting leave 0.7 s for opening and closing together.
    pump.Seconds(1.0);
    EXPECT_TRUE(notice.IsCompleted());
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "waited", "closed"}));
    EXPECT_FALSE(popup.GetObject().ActiveSelf());

    // This form takes no description and must clear the old one. It must also bring the lines back
    // from the alert colour to the default one.
    popup.Setup("You win", false);
    EXPECT_EQ(popup.DescriptionText(), "");
    for (const auto& line : popup.Lines()) EXPECT_EQ(line->GetColor(), popup.DefaultLineColor());
}

TEST_F(ScreenTest, BannerPanelSlidesUpAndDropsBackAtOnce) {
    auto bus = std::make_shared<carrom::GlobalEventBus>();
    auto& panelObject = eng::SceneObject::Create("BottomPanel", &screen);
    auto& panel = eng::RectTransform::Of(panelObject);
    auto& animator = Configured<carrom::AdBannerPanelAnimator>("Banner", &screen, [&](auto& a) {
        a.SetEventBus(bus);
        a.SetPanel(&panel);
        // The first offset is the panel's place with a banner, the second its place without one.
        a.SetOffsets({0, 150}, {0, 0});
    });
    (void)animator;
    bus->Post(carrom::ShowBannerEventMessage{});
    // At 0.4 s the slide must be under way, strictly between its ends; at 1.0 s it must have
    // arrived at 150.
    pump.Seconds(0.4);
    EXPECT_GT(panel.AnchoredPosition().y, 0.0f);
    EXPECT_LT(panel.AnchoredPosition().y, 150.0f);
    pump.Seconds(0.6);
    EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, 150.0f);

    // Posted with the panel already up, so that hiding comes 0.2 s into a second request to show.
    bus->Post(carrom::ShowBannerEventMessage{});
    pump.Seconds(0.2);
    bus->Post(carrom::HideBannerEventMessage{});
    // No frame is pumped after the post: the drop is immediate, unlike the slide up.
    EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, 0.0f);
    pump.Seconds(1);
    EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, 0.0f) << "a slide under way does not carry it back up";
}

// Plays both the scene navigator and the ads service, so calls to either land in one list in the
// order they came. The list is held by reference and belongs to the fixture.
struct Recorder final : carrom::ISceneNavigator, carrom::IBannerAdsService {
    explicit Recorder(std::vector<std::string>& log) : log(log) {}
    void ToMainMenu() override { log.push_back("main menu"); }
    void ToWin() override { log.push_back("win"); }
    void ShowBanner(const std::string&) override { log.push_back("show banner"); }
    void HideBanner() override { log.push_back("hide banner"); }
    std::vector<std::string>& log;
};

class OptionsTest : public ::testing::Test {
protected:
    // Builds the menu as the match would, with fakes at its edges. The popup is registered and the
    // view injected before the controller comes alive, and the controller gets everything it needs
    // inside Configured, while its object is still inactive.
    OptionsTest() : rig({}, "Match") {
        rig.Register<ExitMatchPopup>("popups/exit", {.title = "Leave?", .description = "Your bet is lost"});
        listener = rig.Listener();
        auto recorder = std::make_shared<Recorder>(log);
        view = &carrom::OptionView::Build(rig.canvas->GetObject(), "Options");
        rig.container.InjectComponent(*view);
        openButton =
            &popuptest::AddButton(rig.canvas->GetObject(), "OptionsButton", {480, 900}, {0.3f, 0.3f, 0.3f, 1}, "...");
        // Writes the leave event to the same log as the navigator and the ads service, so a test
        // can check which of them came first.
        leaveSubscription = rig.bus->Subscribe<carrom::LeaveGameEventMessage>([this] { log.push_back("leave"); });
        controller = &Configured<carrom::OptionController>("OptionController", nullptr, [&](auto& c) {
            c.SetView(view);
            c.SetOpenButton(openButton);
            c.SetEventBus(rig.bus);
            c.SetPopupController(rig.controller);
            c.SetSceneNavigator(recorder);
            c.SetAdsService(recorder);
            c.SetSettingsOpener([this] { log.push_back("settings"); });
        });
    }
    // The handler captures this fixture, so it is taken off the bus before the fixture's members
    // go.
    ~OptionsTest() override { rig.bus->Unsubscribe<carrom::LeaveGameEventMessage>(leaveSubscription); }

    ExitMatchPopup* Exit() { return rig.Cached<ExitMatchPopup>(); }
    // The popup is made on first use, so Exit is null until then; that counts as not shown.
    bool ExitShown() { return Exit() && Exit()->GetObject().ActiveSelf(); }

    popuptest::PopupRig rig;
    std::shared_ptr<carrom::BackButtonListener> listener;
    std::vector<std::string> log;
    carrom::OptionView* view = nullptr;
    eng::Button* openButton = nullptr;
    carrom::OptionController* controller = nullptr;
    carrom::SubscriptionToken leaveSubscription;
};

TEST_F(OptionsTest, MenuOpensByItsButtonAndTheBackKeyClosesItFirst) {
    // Opening is animated, hence the half second after each tap before the state is read.
    Tap(*openButton);
    rig.pump.Seconds(0.5);
    ASSERT_TRUE(view->GetObject().ActiveSelf());
    ASSERT_FALSE(listener->Actors().empty());
    // The front of the list is the actor that gets the next press. The open menu puts itself ahead
    // of the controller, which would otherwise ask about leaving.
    EXPECT_EQ(listener->Actors().front(), view) << "the open menu is the newest back-key handler";

    rig.PressBack();
    rig.pump.Seconds(0.5);
    EXPECT_FALSE(view->GetObject().ActiveSelf());
    EXPECT_FALSE(ExitShown()) << "the first press only closes the menu";
    // Closing takes the menu off the list, so the controller is first in line again and the next
    // press would reach it.
    EXPECT_EQ(listener->Actors().front(), controller);

    Tap(*openButton);
    rig.pump.Seconds(0.5);
    // Choosing settings closes the menu and calls the opener once; nothing else may appear in the
    // log.
    Tap(*view->SettingsButton());
    rig.pump.Seconds(0.5);
    EXPECT_FALSE(view->GetObject().ActiveSelf());
    EXPECT_EQ(log, std::vector<std::string>{"settings"});
}

TEST_F(OptionsTest, BackKeyAsksToLeaveAndOnlyYesLeaves) {
    rig.PressBack();
    rig.pump.Seconds(0.5);
    ASSERT_TRUE(ExitShown()) << "with no menu open the question comes at once";
    EXPECT_FALSE(view->GetObject().ActiveSelf());

    // With the question open, a second press answers it like a No: the popup goes and the
    // controller's flag is cleared with it.
    rig.PressBack();
    rig.pump.Seconds(0.5);
    EXPECT_FALSE(ExitShown());
    EXPECT_FALSE(controller->IsExitDialogOpen());

    Tap(*openButton);
    rig.pump.Seconds(0.5);
    Tap(*view->ExitButton());
    rig.pump.Seconds(0.5);
    EXPECT_FALSE(view->GetObject().ActiveSelf()) << "the menu closes for the question";
    ASSERT_TRUE(ExitShown());
    popuptest::Click(*Exit(), "No");
    rig.pump.Seconds(0.5);
    EXPECT_TRUE(log.empty()) << "No keeps the player in the match";

    // Asked twice in a row without an answer. The count covers the earlier openings in this test
    // too, so one popup object serves all of them.
    controller->ExitGame();
    rig.pump.Seconds(0.5);
    controller->ExitGame();
    rig.pump.Seconds(0.5);
    EXPECT_EQ(rig.made["popups/exit"], 1) << "the question is made once and asked once at a time";
    popuptest::Click(*Exit(), "Yes");
    rig.pump.Seconds(0.5);
    // The order matters: the leave event goes out while the match is still there, then the banner
    // is hidden, and the change of scene comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"leave", "hide banner", "main menu"}));
}

TEST_F(OptionsTest, DisabledControllerLeavesTheBackKeyStack) {
    ASSERT_EQ(listener->Actors().front(), controller);
    controller->SetEnabled(false);
    // Disabling must remove the controller from the whole list, not just from the front. Both
    // changes take effect without pumping a frame.
    for (auto* actor : listener->Actors()) EXPECT_NE(actor, controller);
    controller->SetEnabled(true);
    EXPECT_EQ(listener->Actors().front(), controller);
}

TEST_F(OptionsTest, PlayerAwayNoticeWaitsForItsAnswer) {
    // Registered only here, because the other tests never open this popup.
    rig.Register<GameLeavePopup>("popups/leave", {.title = "You were away"});
    carrom::GameLeavePopups popups(rig.controller);
    auto wait = popups.ShowGameLeavePopupWithResultAsync();
    rig.pump.Seconds(0.5);
    auto* popup = rig.Cached<GameLeavePopup>();
    ASSERT_NE(popup, nullptr);
    // After half a second the popup is on screen, yet the task must still be open: it stands for
    // the answer, not for the end of the opening animation.
    EXPECT_FALSE(wait.IsCompleted());
    popuptest::Click(*popup, "Close");
    rig.pump.Seconds(0.5);
    EXPECT_TRUE(wait.IsCompleted());
}

}  // namespace viewstest
