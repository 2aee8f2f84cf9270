#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/sdk/ads/IAdNetwork.h"
#include "engine/ui/Text.h"
#include "foundation/root/GameProject.h"
#include "framework/core/GameplayEventBus.h"
#include "framework/ui/PopupController.h"
#include "match/chat/HintBubbleController.h"
#include "match/communicator/ChatData.h"
#include "match/flow/GameSessionData.h"
#include "match/flow/SessionDataController.h"
#include "match/gameplay/ApplyTurnEvent.h"
#include "match/gameplay/IGameTextConfig.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/PlayerModel.h"
#include "match/gameplay/PucksHighlightController.h"
#include "match/gameplay/StartPlayerTurnEvent.h"
#include "match/scene/CarromSceneRoot.h"
#include "match/scene/MatchScene.h"
#include "match/striker/OpponentStrikerController.h"
#include "match/striker/PlayerInputModule.h"
#include "match/striker/PlayerStrikerController.h"
#include "match/striker/StrikerView.h"
#include "match/table/PuckView.h"
#include "match/table/TableController.h"
#include "match/ui/ClassicScoreView.h"
#include "match/ui/FreestyleScoreView.h"
#include "match/ui/OptionController.h"
#include "match/ui/StartGameMessage.h"
#include "menus/popups/GamePopups.h"
#include "match/ui/MatchPalette.h"
#include "menus/tabs/SpriteHighlightAnimation.h"
#include "menus/timers/TimerObject.h"
#include "tests/support/GameWindow.h"
#include "tests/support/Picture.h"
#include "tests/support/WindowShapes.h"

namespace carrom::testing {
namespace {

// The palette's colours that must show: the striker's centre dot, the turn ring's green and the name
// plates' panel.
constexpr Rgb StrikerDot = Rgb::Hex(0x3f6d9a);
constexpr Rgb TurnRing = Rgb::Hex(0x3fae5a);
constexpr Rgb NamePlate = Rgb::Hex(0x24395c);

// The game in a window of its own X server, opened on the match, played through SDL's event queue.
struct WindowMatch : GameWindow {
    // `deal` changes the stored session before the match scene reads it.
    // `width` and `height` the window's pixels (0: the portrait default).
    explicit WindowMatch(eng::Backend backend = eng::Backend::Window,
                         const std::function<void(GameSessionData&)>& deal = {}, int width = 0, int height = 0)
        : GameWindow(backend, 2, width, height) {
        auto& context = engine.Service<eng::ProjectContext>();
        bus = context.GetContainer().Get<GameplayEventBus>();
        startToken = bus->Subscribe<StartPlayerTurnEvent>(
            [this](const StartPlayerTurnEvent& e) { starts.push_back(e.PlayerController.Get()->Type()); });
        applyToken = bus->Subscribe<ApplyTurnEvent>(
            [this](const ApplyTurnEvent& e) { applied.push_back(e.TurnInfo.TurnPlayer->Type()); });
        session = context.GetContainer().Get<SessionDataController>()->GetData(true, false);
        if (deal) deal(*session);
        MatchScene::Register(engine);
        engine.Scenes().LoadSceneImmediate(MatchScene::Name);
        driver.Frames(2);
    }
    ~WindowMatch() {
        bus->Unsubscribe<StartPlayerTurnEvent>(startToken);
        bus->Unsubscribe<ApplyTurnEvent>(applyToken);
    }

    template <class T>
    T& Component() {
        for (const auto& object : engine.Scenes().ActiveScene().RootObjects())
            if (auto* found = object->GetComponentInChildren<T>(true)) return *found;
        throw std::logic_error("nothing of that kind in the match");
    }
    PlayerStrikerController& Human() { return Component<PlayerStrikerController>(); }
    eng::Vec2 ScreenOf(eng::Vec3 world) const {
        eng::Vec3 screen = eng::Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    size_t Count(const std::vector<PlayerType>& list, PlayerType side) const {
        return static_cast<size_t>(std::count(list.begin(), list.end(), side));
    }
    // The human side's turn has begun and its striker takes touches.
    bool HumanReady() const {
        return !starts.empty() && starts.back() == PlayerType::Player &&
               const_cast<WindowMatch*>(this)->Human().InputModule()->IsStrikerEnabled();
    }

    std::shared_ptr<GameplayEventBus> bus;
    std::shared_ptr<GameSessionData> session;
    std::vector<PlayerType> starts;
    std::vector<PlayerType> applied;
    SubscriptionToken startToken, applyToken;
};

// The two faces of the pieces, as the art draws them.
constexpr Rgb WhiteFace = Rgb::Hex(0xf4ead2);
constexpr Rgb BlackFace = Rgb::Hex(0x2b2420);

// A picture of a piece in the middle of an icon shows that colour's face.
void ExpectPieceIcon(const Picture& picture, UiDriver& driver, const std::string& path, PuckType colour) {
    const auto rect = driver.ScreenRectOf(path);
    const PixelRect inner =
        PixelRect::Around(rect.x + rect.width / 2, rect.y + rect.height / 2, std::max(2, int(rect.width / 4)));
    const int area = inner.width * inner.height;
    const Rgb face = colour == PuckType::White ? WhiteFace : BlackFace;
    const Rgb other = colour == PuckType::White ? BlackFace : WhiteFace;
    EXPECT_GE(picture.Count(inner, face, 24), area / 3)
        << path << " does not show the " << (colour == PuckType::White ? "white" : "black") << " piece";
    EXPECT_EQ(picture.Count(inner, other, 24), 0) << path;
}

// What a player must be able to read: a label's text drawn inside its plate.
void ExpectLabelShown(const Picture& picture, UiDriver& driver, const std::string& path, Rgb plate) {
    eng::Vec2 at = driver.ScreenPointOf(path);
    EXPECT_GE(picture.CountDifferent(PixelRect::Around(at.x, at.y, 10), plate, 60), 12) << path << " shows no text";
}

// A whole turn as a person plays it in the window: the striker slid along its baseline with the slider,
// pulled back and let go, the shot replayed and judged; the screen shows both sides, their names from
// the session's profiles, both scores, the turn plate and the messages.
TEST(MatchWindow, TheHumanTurnIsPlayedWithTheMouse) {
    eng::LogCapture log;
    WindowMatch match;
    ASSERT_NE(match.engine.GetPlatform()->Window(), nullptr);
    UiDriver& driver = match.driver;

    // The opening message, on its own panel.
    ASSERT_TRUE(driver.Until(
        [&] { return driver.Find("StartMessage") && driver.Get("StartMessage").ActiveInHierarchy(); }, 120));
    driver.Seconds(0.5);
    {
        Picture opening(driver.Screenshot("opening"));
        ExpectLabelShown(opening, driver, "StartMessage/Popup/Panel/Title", NamePlate);
    }

    ASSERT_TRUE(driver.Until([&] { return match.HumanReady(); }, 600)) << "the human side's turn never began";
    driver.Seconds(0.3);
    PuckView& striker = match.Human().StrikerView();
    const eng::Vec3 placed = striker.GetTransform().Position();
    EXPECT_NEAR(placed.y, -2.6f, 1e-3f) << "on the human side's baseline";

    // Slide it to the right along the baseline with the slider's handle.
    const eng::Vec2 handle = driver.ScreenPointOf("StrikerSlider/HandleSlideArea/Handle");
    driver.Drag(handle, {handle.x + 60, handle.y}, 8, 10);
    const eng::Vec3 moved = striker.GetTransform().Position();
    EXPECT_GT(moved.x, placed.x + 0.4f) << "the striker follows the slider";
    EXPECT_NEAR(moved.y, -2.6f, 1e-3f);

    // Before the shot: the striker drawn where it stands, the names, scores and the turn plate shown.
    const eng::Vec2 onStriker = match.ScreenOf(moved);
    {
        Picture aiming(driver.Screenshot("striker-on-baseline"));
        EXPECT_TRUE(aiming.Contains(PixelRect::Around(onStriker.x, onStriker.y, 3), StrikerDot, 30))
            << "no striker drawn at " << onStriker.x << ", " << onStriker.y;
        for (const char* name : {"PlayerView/NamePlate/Name", "OpponentView/NamePlate/Name"})
            ExpectLabelShown(aiming, driver, name, NamePlate);
        for (const char* score : {"PlayerScore/ScoreText", "OpponentScore/ScoreText"})
            ExpectLabelShown(aiming, driver, score, NamePlate);
        // Both avatars are pictures in their frames, not the background showing through.
        for (const char* side : {"PlayerView/Avatar", "OpponentView/Avatar"}) {
            const eng::Vec2 at = driver.ScreenPointOf(side);
            EXPECT_GE(aiming.CountDifferent(PixelRect::Around(at.x, at.y, 20), Rgb::Hex(0x14213d), 30), 1200) << side;
        }
        const auto ring = driver.ScreenRectOf("PlayerView/TimerImage");
        EXPECT_GE(aiming.Count({int(ring.x), int(ring.y + ring.height / 2) - 10, 8, 20}, TurnRing, 30), 40)
            << "the human side's turn ring is not shown";
    }
    EXPECT_EQ(driver.Get<eng::Text>("PlayerView/NamePlate/Name").GetText(),
              match.session->PlayerData.profile->name.Value());
    EXPECT_EQ(driver.Get<eng::Text>("OpponentView/NamePlate/Name").GetText(),
              match.session->OpponentData.profile->name.Value());
    EXPECT_NE(match.session->OpponentData.profile->name.Value(), match.session->PlayerData.profile->name.Value());

    // Pull straight back from the striker and let go: a shot up the board, replayed and judged.
    driver.Drag(onStriker, {onStriker.x, onStriker.y + 40}, 10, 2);
    ASSERT_TRUE(driver.Until([&] { return match.Count(match.applied, PlayerType::Player) >= 1; }, 1200))
        << "the shot was never judged";

    // The opponent's turn shows its own striker on its baseline.
    ASSERT_TRUE(driver.Until(
        [&] {
            return !match.starts.empty() && match.starts.back() == PlayerType::Opponent &&
                   match.Component<OpponentStrikerController>().StrikerView().GetObject().ActiveInHierarchy();
        },
        1200));
    driver.Seconds(0.5);
    const eng::Vec3 theirs = match.Component<OpponentStrikerController>().StrikerView().GetTransform().Position();
    const eng::Vec2 onTheirs = match.ScreenOf(theirs);
    Picture opponentTurn(driver.Screenshot("opponent-turn"));
    EXPECT_NEAR(theirs.y, 2.6f, 0.05f);
    EXPECT_TRUE(opponentTurn.Contains(PixelRect::Around(onTheirs.x, onTheirs.y, 3), StrikerDot, 30))
        << "no opponent striker drawn";

    for (const auto& entry : log.Entries()) EXPECT_LT(entry.level, eng::LogLevel::Error) << entry.line;
}

// The back key in the match asks whether to leave it; staying closes the question and the match goes on.
TEST(MatchWindow, TheBackKeyAsksWhetherToLeave) {
    WindowMatch match;
    UiDriver& driver = match.driver;
    ASSERT_TRUE(driver.Until([&] { return match.HumanReady(); }, 600));
    driver.PressBack(20);
    eng::SceneObject* question = driver.Find("ExitMatchPopup");
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->ActiveInHierarchy());
    Picture asked(driver.Screenshot("exit-question"));
    ExpectLabelShown(asked, driver, "ExitMatchPopup/Panel/Title", Rgb::Hex(0xf4ead2));

    driver.Tap("ExitMatchPopup/Panel/Stay", 30);
    EXPECT_FALSE(question->ActiveInHierarchy());
    EXPECT_EQ(match.engine.Scenes().ActiveScene().Name(), MatchScene::Name);
}

// The options button opens the menu with its exit entry; the chat button opens the panel, and a chosen
// emoji shows in the human side's bubble.
TEST(MatchScreen, OptionsAndChatOpenFromTheirButtons) {
    WindowMatch match(eng::Backend::Headless);
    UiDriver& driver = match.driver;
    ASSERT_TRUE(driver.Until([&] { return match.HumanReady(); }, 600));

    driver.Tap("OptionsButton", 20);
    ASSERT_TRUE(driver.Get("OptionView").ActiveInHierarchy());
    Picture options(driver.Screenshot("options"));
    ExpectLabelShown(options, driver, "OptionView/Panel/Exit/Caption", Rgb::Hex(0xc8323a));
    driver.Tap("OptionView/Panel/Exit", 30);
    ASSERT_NE(driver.Find("ExitMatchPopup"), nullptr);
    EXPECT_TRUE(driver.Get("ExitMatchPopup").ActiveInHierarchy()) << "the exit entry asks the question";
    driver.Tap("ExitMatchPopup/Panel/Stay", 30);

    driver.Tap("ChatButton", 20);
    ASSERT_TRUE(driver.Get("ChatView").ActiveInHierarchy());
    {
        // The lines end inside the panel (its own colour shows below the last one) and the cross keeps
        // off the emoji.
        Picture chat(driver.Screenshot("chat-panel"));
        const auto panel = driver.ScreenRectOf("ChatView/Panel");
        auto& lines = driver.Get("ChatView/Panel/Lines");
        ASSERT_FALSE(lines.Children().empty());
        const auto last = driver.ScreenRectOf(*lines.Children().back());
        const Rgb panelColour = chat.At(int(panel.x) + 10, int(panel.y + panel.height / 2));
        const int top = int(last.y + last.height) + 2, bottom = int(panel.y + panel.height) - 4;
        ASSERT_GE(bottom - top, 4) << "the last line reaches the panel's foot";
        EXPECT_EQ(chat.Count({int(last.x + last.width / 2) - 20, top, 40, bottom - top}, panelColour, 12),
                  40 * (bottom - top));
        const auto close = driver.ScreenRectOf("ChatView/Panel/Close");
        for (const auto& emoji : driver.Get("ChatView/Panel/Emoji").Children())
            EXPECT_FALSE(close.Overlaps(driver.ScreenRectOf(*emoji))) << emoji->Name();
    }
    driver.Tap("ChatView/Panel/Emoji/EmojiButton", 20);
    EXPECT_FALSE(driver.Get("ChatView").ActiveInHierarchy());
    driver.Seconds(0.5);
    eng::SceneObject& bubble = driver.Get("ChatBubblePlayer");
    EXPECT_GT(bubble.GetTransform().LocalScale().x, 0.9f) << "the bubble pops up";
    EXPECT_TRUE(driver.Get("ChatBubblePlayer/Emoji").ActiveInHierarchy());
    driver.Screenshot("chat-bubble");

    // A hint shows beside the side it is for, never beside the other one.
    auto& hints = match.Component<HintBubbleController>();
    ChatData hint = ChatData::From(std::string("Now cover the queen"));
    hint.playerType = PlayerType::Opponent;
    hints.ShowHint(hint);
    driver.Seconds(0.5);
    EXPECT_GT(driver.Get("HintBubbleOpponent").GetTransform().LocalScale().x, 0.9f);
    EXPECT_EQ(driver.Get<eng::Text>("HintBubbleOpponent/Text").GetText(), "Now cover the queen");
    EXPECT_LT(driver.Get("HintBubblePlayer").GetTransform().LocalScale().x, 0.1f);
    Picture hinted(driver.Screenshot("opponent-hint"));
    ExpectLabelShown(hinted, driver, "HintBubbleOpponent/Text", Rgb::Hex(0xf4ead2));
}

// Whichever colour the session deals the human side, the opening's piece and both score badges show the
// colours dealt, and each badge counts the pieces of its side's colour that have left the board, turn
// after turn, as the rules judge them.
TEST(MatchScreen, TheBadgesAndTheOpeningShowTheColoursDealt) {
    for (PuckType dealt : {PuckType::Black, PuckType::White}) {
        SCOPED_TRACE(dealt == PuckType::White ? "human side white" : "human side black");
        const PuckType theirs = dealt == PuckType::White ? PuckType::Black : PuckType::White;
        WindowMatch match(eng::Backend::Headless, [&](GameSessionData& session) {
            session.GameStartData.playerPuckType = dealt;
            session.GameStartData.opponentPuckType = theirs;
        });
        UiDriver& driver = match.driver;
        ASSERT_TRUE(driver.Until(
            [&] { return driver.Find("StartMessage") && driver.Get("StartMessage").ActiveInHierarchy(); }, 120));
        driver.Seconds(0.5);
        {
            Picture opening(
                driver.Screenshot(std::string("opening-") + (dealt == PuckType::White ? "white" : "black")));
            ExpectPieceIcon(opening, driver, "StartMessage/Popup/Panel/PuckIconRoot", dealt);
        }

        // Pieces of each colour off the board, counted at each judged turn against the badges' numbers.
        auto& table = match.Component<TableController>();
        auto offBoard = [&](PuckType colour) {
            int count = 0;
            for (PuckView* puck : table.PuckViews())
                if (puck && puck->Type() == colour && !puck->IsActive()) ++count;
            return count;
        };
        int checked = 0, pocketed = 0;
        const SubscriptionToken judged = match.bus->Subscribe<ApplyTurnEvent>([&](const ApplyTurnEvent&) {
            const int mine = offBoard(dealt), others = offBoard(theirs);
            EXPECT_EQ(driver.Get<eng::Text>("PlayerScore/ScoreText").GetText(), std::to_string(mine));
            EXPECT_EQ(driver.Get<eng::Text>("OpponentScore/ScoreText").GetText(), std::to_string(others));
            pocketed = std::max(pocketed, mine + others);
            ++checked;
        });
        // While the human side aims, the halos pulse round its own pieces, one on each, none on the other's.
        ASSERT_TRUE(driver.Until([&] { return match.HumanReady(); }, 600));
        driver.Seconds(0.3);
        auto& highlight = match.Component<PucksHighlightController>();
        EXPECT_TRUE(highlight.IsRunning());
        {
            Picture aiming(driver.Screenshot(std::string("halos-") + (dealt == PuckType::White ? "white" : "black")));
            int onOwnPieces = 0;
            for (const auto& halo : highlight.Highlights()) {
                auto* glow = dynamic_cast<SpriteHighlightAnimation*>(halo.get());
                if (!glow || !glow->GetObject().ActiveInHierarchy()) continue;
                const eng::Vec3 at = glow->GetTransform().Position();
                for (PuckView* puck : table.PuckViews())
                    if (puck->IsActive() && puck->GetTransform().Position().XY() == at.XY()) {
                        EXPECT_NE(puck->Type(), theirs) << puck->GetObject().Name();
                        onOwnPieces += puck->Type() == dealt;
                    }
            }
            EXPECT_EQ(onOwnPieces, 9);
        }

        auto& root = match.Component<CarromSceneRoot>();
        for (int shot = 0; shot < 30 && (checked < 8 || pocketed == 0) && !root.IsBooked(); ++shot) {
            ASSERT_TRUE(driver.Until([&] { return match.HumanReady() || root.IsBooked(); }, 6000));
            if (root.IsBooked()) break;
            driver.Seconds(0.3);
            const eng::Vec2 onStriker = match.ScreenOf(match.Human().StrikerView().GetTransform().Position());
            const size_t before = match.applied.size();
            driver.Drag(onStriker, {onStriker.x + float(shot % 3 - 1) * 6, onStriker.y + 45}, 10, 2);
            ASSERT_TRUE(driver.Until([&] { return match.applied.size() > before; }, 3000));
        }
        match.bus->Unsubscribe<ApplyTurnEvent>(judged);
        EXPECT_GE(checked, 8);
        EXPECT_GT(pocketed, 0) << "no piece left the board: the counts were never put to the test";
        Picture board(driver.Screenshot(std::string("badges-") + (dealt == PuckType::White ? "white" : "black")));
        ExpectPieceIcon(board, driver, "PlayerScore/PuckIcon", dealt);
        ExpectPieceIcon(board, driver, "OpponentScore/PuckIcon", theirs);
    }
}

// In windows of several shapes (portrait ones with and without a banner at the bottom, and a landscape
// one), nothing of the human
// side's band covers the striker slider's knob (avatar, level, score badge with the queen pending, name,
// bubbles), the knob shows the striker, and a long hint's bubble stays whole above the banner.
// The desktop network loads its banner on the wall clock: waits for it, running frames meanwhile.
bool BannerLoaded(WindowMatch& match) {
    auto ads = match.engine.Service<eng::ProjectContext>().GetContainer().Get<eng::sdk::IAdNetwork>();
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         !ads->IsLoaded(eng::sdk::AdType::Banner) && std::chrono::steady_clock::now() < until;) {
        match.driver.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ads->IsLoaded(eng::sdk::AdType::Banner);
}

TEST(MatchWindow, NothingCoversTheSliderAndBubblesClearTheBanner) {
    struct Size {
        eng::Backend backend;
        int width, height;
        // The desktop's house banner is as high as a phone's only on a portrait screen.
        bool banner = true;
    } sizes[] = {{eng::Backend::Window, 540, 960},
                 {eng::Backend::Window, 400, 1000},
                 {eng::Backend::Headless, 1080, 1920},
                 {eng::Backend::Headless, 1280, 720, false}};
    for (const Size& size : sizes) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        WindowMatch match(size.backend, {}, size.width, size.height);
        UiDriver& driver = match.driver;
        ASSERT_TRUE(driver.Until([&] { return match.HumanReady(); }, 600));
        driver.Get("PlayerScore").GetComponent<ClassicScoreView>()->UpdateView(QueenState::Covering, 3);
        auto ads = match.engine.Service<eng::ProjectContext>().GetContainer().Get<eng::sdk::IAdNetwork>();
        ASSERT_TRUE(!size.banner || BannerLoaded(match)) << "no banner to show";
        ChatData hint = ChatData::From(std::string("Now cover the queen: pocket one of yours"));
        hint.playerType = PlayerType::Player;
        auto& hints = match.Component<HintBubbleController>();
        for (bool banner : {false, true}) {
            if (banner && !size.banner) continue;
            SCOPED_TRACE(banner ? "with a banner" : "without a banner");
            hints.HideBubble(PlayerType::Player);
            hints.ShowHint(hint);
            if (banner) {
                ASSERT_TRUE(ads->Show(eng::sdk::AdType::Banner));
                driver.Seconds(1.2);
                ASSERT_NE(driver.Find("HouseBanner"), nullptr);
            } else {
                driver.Seconds(0.5);
            }
            Picture picture(driver.Screenshot("band-" + name + (banner ? "-banner" : "")));
            const auto knob = driver.ScreenRectOf("StrikerSlider/HandleSlideArea/Handle");
            for (const char* part : {"PlayerView", "PlayerView/LevelBadge", "PlayerView/NamePlate", "PlayerScore",
                                     "PlayerScore/QueenIcon", "HintBubblePlayer", "ChatButton"})
                EXPECT_FALSE(knob.Overlaps(driver.ScreenRectOf(part))) << part << " covers the slider's knob";
            EXPECT_TRUE(picture.Contains(PixelRect::Around(knob.x + knob.width / 2, knob.y + knob.height / 2, 3),
                                         StrikerDot, 30))
                << "the knob does not show the striker";
            const auto bubble = driver.ScreenRectOf("HintBubblePlayer");
            EXPECT_GE(bubble.y, 0);
            const float bottom = banner ? driver.ScreenRectOf("HouseBanner/Strip").y : float(picture.Height());
            EXPECT_LE(bubble.y + bubble.height, bottom) << "the bubble reaches under the banner";
            for (const char* part : {"PlayerView", "PlayerScore", "ChatButton"})
                EXPECT_LE(driver.ScreenRectOf(part).y + driver.ScreenRectOf(part).height, bottom) << part;
            // The hint's dark text stands inside the bubble, clear of its edges.
            const auto rows = picture.RowsWith(
                {int(bubble.x) + 8, int(bubble.y) - 10, int(bubble.width) - 16, int(bubble.height) + 20},
                Rgb::Hex(0x1b120c), 40);
            ASSERT_FALSE(rows.empty()) << "the hint shows no text";
            EXPECT_GT(rows.front(), int(bubble.y) + 2);
            EXPECT_LT(rows.back(), int(bubble.y + bubble.height) - 2) << "the hint's text runs out of its bubble";
        }
    }
}

// The whole board, frame and corners, is on the screen in windows of every shape, and nothing of the
// bands above and below it lies over it.
TEST(MatchWindow, TheWholeBoardShowsInWindowsOfEveryShape) {
    for (const WindowShape& size : WindowShapes) {
        const std::string name = size.Name();
        SCOPED_TRACE(name);
        WindowMatch match(eng::Backend::Headless, {}, size.width, size.height);
        UiDriver& driver = match.driver;
        ASSERT_TRUE(driver.Until([&] { return match.HumanReady(); }, 600));
        Picture picture(driver.Screenshot("board-" + name));
        auto& board = match.Component<TableController>().GetObject();
        auto* boardPicture = driver.Get("Table/Board").GetComponent<eng::SpriteRenderer>();
        ASSERT_NE(boardPicture, nullptr);
        const eng::Vec2 half = boardPicture->Size() * 0.5f;
        const eng::Vec3 centre = board.GetTransform().Position();
        const eng::Vec2 low = match.ScreenOf(centre + eng::Vec3{-half.x, -half.y, 0});
        const eng::Vec2 high = match.ScreenOf(centre + eng::Vec3{half.x, half.y, 0});
        const float left = std::min(low.x, high.x), right = std::max(low.x, high.x);
        const float top = std::min(low.y, high.y), bottom = std::max(low.y, high.y);
        EXPECT_GE(left, 0);
        EXPECT_LE(right, float(size.width));
        EXPECT_GE(top, 0);
        EXPECT_LE(bottom, float(size.height));
        EXPECT_GT(right - left, 0.5f * float(std::min(size.width, size.height))) << "the board is drawn too small";
        // The frame's wood is drawn at each of the four corners, a little inside the picture's edge.
        const eng::Color paper = palette::Background;
        const Rgb background{uint8_t(paper.r * 255 + 0.5f), uint8_t(paper.g * 255 + 0.5f),
                             uint8_t(paper.b * 255 + 0.5f)};
        const int inset = std::max(3, int((right - left) * 0.02f));
        for (const auto& [x, y] : {std::pair{left + inset, top + inset}, std::pair{right - inset, top + inset},
                                   std::pair{left + inset, bottom - inset}, std::pair{right - inset, bottom - inset}})
            EXPECT_GE(picture.CountDifferent(PixelRect::Around(int(x), int(y), 2), background, 30), 20)
                << "no board at " << x << "," << y;
        const UiDriver::ScreenRect boardRect{left, top, right - left, bottom - top};
        for (const char* band : {"PlayerView", "OpponentView", "PlayerScore", "OpponentScore"})
            EXPECT_FALSE(driver.ScreenRectOf(band).Overlaps(boardRect)) << band << " lies over the board";
    }
}

// The settings opened over the match stand clear of the banner at the screen's foot, whole on the screen.
TEST(MatchWindow, TheSettingsOverTheMatchClearTheBanner) {
    for (auto [width, height] : {std::pair{540, 960}, std::pair{400, 1000}}) {
        const std::string name = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(name);
        WindowMatch match(eng::Backend::Window, {}, width, height);
        UiDriver& driver = match.driver;
        ASSERT_TRUE(driver.Until([&] { return match.HumanReady(); }, 600));
        ASSERT_TRUE(BannerLoaded(match)) << "no banner to show";
        auto ads = match.engine.Service<eng::ProjectContext>().GetContainer().Get<eng::sdk::IAdNetwork>();
        ASSERT_TRUE(ads->Show(eng::sdk::AdType::Banner));
        driver.Seconds(1.2);
        driver.Tap("OptionsButton", 20);
        driver.Tap("OptionView/Panel/Settings", 30);
        ASSERT_TRUE(match.Component<OptionController>().IsOverTheMatch());
        driver.Screenshot("settings-" + name);
        const auto panel = driver.ScreenRectOf("SettingsCanvas/Settings/Panel");
        const auto banner = driver.ScreenRectOf("HouseBanner/Strip");
        EXPECT_GE(panel.y, 0);
        EXPECT_LE(panel.y + panel.height, banner.y) << "the settings run under the banner";
        const auto back = driver.ScreenRectOf("SettingsCanvas/Settings/Panel/BackButton");
        EXPECT_LE(back.y + back.height, banner.y);
        // Closer together, the panel's parts still stand apart, top to bottom.
        const char* column[] = {"Title",         "SoundRow",         "MusicRow",       "ChatRow",
                                "TapToPlaceRow", "NotificationsRow", "FacebookButton", "TermsOfUseButton",
                                "SupportButton", "Version",          "BackButton"};
        for (size_t i = 0; i + 1 < std::size(column); ++i) {
            const auto upper = driver.ScreenRectOf(std::string("SettingsCanvas/Settings/Panel/") + column[i]);
            const auto lower = driver.ScreenRectOf(std::string("SettingsCanvas/Settings/Panel/") + column[i + 1]);
            EXPECT_LE(upper.y + upper.height, lower.y) << column[i] << " runs into " << column[i + 1];
        }
        driver.Tap("SettingsCanvas/Settings/Panel/BackButton", 30);
        EXPECT_FALSE(match.Component<OptionController>().IsOverTheMatch()) << "its back button does not answer";
    }
}

// The options menu and the settings opened from it hold the human side's turn: however long they stay
// open, the countdown stands still and the turn is not lost; once they are closed it goes on. The
// turn's last seconds then show plainly: the seconds left on a red badge over the avatar, the ring in
// red and a tick heard; only on the side whose turn it is; once the turn is lost the badge goes.
TEST(MatchScreen, MenusHoldTheTurnAndItsLastSecondsShow) {
    WindowMatch match(eng::Backend::Headless);
    UiDriver& driver = match.driver;
    ASSERT_TRUE(driver.Until([&] { return match.HumanReady(); }, 600));
    auto& countdown = *driver.Get("TurnCountdown").GetComponent<TimerObject>();
    auto& options = match.Component<OptionController>();
    const size_t judged = match.applied.size();

    driver.Tap("OptionsButton", 20);
    ASSERT_TRUE(driver.Get("OptionView").ActiveInHierarchy());
    const float before = countdown.CurrentTime();
    ASSERT_GT(before, 10);
    driver.Seconds(30);
    EXPECT_NEAR(countdown.CurrentTime(), before, 0.5f) << "the options menu cost turn time";
    driver.Tap("OptionView/Panel/Settings", 30);
    EXPECT_FALSE(driver.Get("OptionView").ActiveInHierarchy());
    EXPECT_TRUE(options.IsOverTheMatch()) << "the settings are not shown";
    driver.Seconds(30);
    EXPECT_NEAR(countdown.CurrentTime(), before, 0.5f) << "the settings cost turn time";
    EXPECT_EQ(match.applied.size(), judged) << "the turn was lost while a menu was open";
    driver.Screenshot("settings-over-the-match");

    driver.PressBack(30);
    EXPECT_FALSE(options.IsOverTheMatch());
    const float released = countdown.CurrentTime();
    driver.Seconds(2);
    EXPECT_NEAR(countdown.CurrentTime(), released - 2, 0.3f) << "the countdown goes on once the menus are closed";
    EXPECT_EQ(match.applied.size(), judged);

    // The last seconds.
    ASSERT_TRUE(driver.Until([&] { return countdown.CurrentTime() < 3.5f; }, 3000));
    driver.Frames(15);
    EXPECT_TRUE(driver.Get("PlayerView/SecondsBadge").ActiveInHierarchy());
    const int left = std::stoi(driver.Get<eng::Text>("PlayerView/SecondsBadge/Seconds").GetText());
    EXPECT_GE(left, 1);
    EXPECT_LE(left, 4);
    EXPECT_FALSE(driver.Get("OpponentView/SecondsBadge").ActiveInHierarchy()) << "not the opponent's turn";
    {
        Picture last(driver.Screenshot("last-seconds"));
        const auto badge = driver.ScreenRectOf("PlayerView/SecondsBadge");
        EXPECT_GE(last.Count(PixelRect::Of(badge), Rgb::Hex(0xc8323a), 30), int(badge.width * badge.height / 3));
        ExpectLabelShown(last, driver, "PlayerView/SecondsBadge/Seconds", Rgb::Hex(0xc8323a));
        const auto ring = driver.ScreenRectOf("PlayerView/TimerImage");
        EXPECT_GE(last.Count({int(ring.x), int(ring.y + ring.height / 2) - 4, 8, 8}, Rgb::Hex(0xc8323a), 30), 12)
            << "the ring is not red";
    }
    bool ticked = false;
    for (const auto& sound : match.engine.Service<eng::AudioMixer>().Played()) ticked |= sound.clip == "turn_tick";
    EXPECT_TRUE(ticked) << "no tick in the last seconds";

    // Run out, the turn is lost and the badge goes.
    ASSERT_TRUE(driver.Until([&] { return match.applied.size() > judged; }, 600));
    EXPECT_FALSE(driver.Get("PlayerView/SecondsBadge").ActiveInHierarchy());
}

// A freestyle badge holds its points and the points to win on one line, however many digits they take.
TEST(MatchScreen, FreestyleBadgesKeepTheirScoreOnOneLine) {
    WindowMatch match(eng::Backend::Headless, [](GameSessionData& session) { session.GameMode = GameMode::Freestyle; });
    UiDriver& driver = match.driver;
    ASSERT_TRUE(driver.Until(
        [&] { return driver.Find("PlayerPoints") && driver.Get("PlayerPoints").ActiveInHierarchy(); }, 120));
    driver.Get("PlayerPoints").GetComponent<FreestyleScoreView>()->UpdateView(QueenState::Unchanged, 50);
    driver.Get("OpponentPoints").GetComponent<FreestyleScoreView>()->UpdateView(QueenState::Covered, 150);
    driver.Frames(2);
    Picture picture(driver.Screenshot("freestyle-badges"));
    for (const auto& [badge, text] : {std::pair{"PlayerPoints", "50/160"}, std::pair{"OpponentPoints", "150/160"}}) {
        SCOPED_TRACE(badge);
        auto& label = driver.Get<eng::Text>(std::string(badge) + "/ScoreText");
        EXPECT_EQ(label.GetText(), text);
        const auto rect = driver.ScreenRectOf(std::string(badge) + "/ScoreText");
        EXPECT_LE(label.PreferredWidth(), eng::RectTransform::Of(label.GetObject()).GetRect().width);
        // The label's white rows, taken a little beyond the label's height: one line of text, not two.
        const auto rows =
            picture.RowsWith({int(rect.x), int(rect.y - rect.height * 0.3f), int(rect.width), int(rect.height * 1.6f)},
                             Rgb::Hex(0xffffff), 60);
        ASSERT_FALSE(rows.empty()) << "no score drawn";
        EXPECT_LE(rows.back() - rows.front(), int(rect.height * 0.6f)) << "the score wraps";
    }
}

// Every opening the match can show, in the shipped texts: the title and the description each stay in
// their own label's rows of the panel (white text rows above the piece's icon lie in one of the two
// labels, which do not overlap), and both show.
TEST(MatchScreen, EachOpeningKeepsItsTitleAndDescriptionApart) {
    WindowMatch match(eng::Backend::Headless);
    UiDriver& driver = match.driver;
    ASSERT_TRUE(driver.Until(
        [&] { return driver.Find("StartMessage") && driver.Get("StartMessage").ActiveInHierarchy(); }, 120));
    driver.Seconds(0.3);
    auto texts = match.Component<eng::SceneContext>().GetContainer().Get<IGameTextConfig>();
    auto& message = match.Component<StartGameMessage>();
    const std::string classic = texts->ClassicDescriptionText(), freestyle = texts->GetFreestyleDescription(160);
    const struct {
        PlayerType starter;
        std::string description;
    } openings[] = {{PlayerType::Player, classic},
                    {PlayerType::Opponent, classic},
                    {PlayerType::Player, freestyle},
                    {PlayerType::Opponent, freestyle}};
    const std::string panel = "StartMessage/Popup/Panel/";
    int index = 0;
    for (const auto& opening : openings) {
        const std::string title = texts->GetStartText(opening.starter);
        SCOPED_TRACE(title + " / " + opening.description);
        message.SetTitle(title);
        message.SetDescription(opening.description);
        driver.Frames(2);
        ASSERT_TRUE(driver.Get("StartMessage").ActiveInHierarchy());
        Picture picture(driver.Screenshot("opening-" + std::to_string(index++)));
        const auto back = driver.ScreenRectOf(panel.substr(0, panel.size() - 1));
        const auto titleRect = driver.ScreenRectOf(panel + "Title");
        const auto descriptionRect = driver.ScreenRectOf(panel + "Description");
        const float iconTop = driver.ScreenRectOf(panel + "PuckIconRoot").y;
        ASSERT_LE(titleRect.y + titleRect.height, descriptionRect.y);
        const auto rows = picture.RowsWith({int(back.x), int(back.y), int(back.width), int(iconTop - back.y)},
                                           Rgb::Hex(0xffffff), 60);
        int inTitle = 0, inDescription = 0;
        for (int row : rows) {
            const float centre = float(row) + 0.5f;
            const bool ofTitle = centre >= titleRect.y && centre <= titleRect.y + titleRect.height;
            const bool ofDescription =
                centre >= descriptionRect.y && centre <= descriptionRect.y + descriptionRect.height;
            EXPECT_TRUE(ofTitle || ofDescription) << "text at row " << row << " lies in neither label";
            inTitle += ofTitle;
            inDescription += ofDescription;
        }
        EXPECT_GT(inTitle, 10);
        EXPECT_GT(inDescription, 6);
    }
}

}  // namespace
}  // namespace carrom::testing
