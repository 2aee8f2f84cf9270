/*
 * Drives scene moves and the small menu widgets in a real engine and checks what a player would
 * end up seeing. NavigationRun sets up a game with a project root, a navigator and five stub
 * scenes whose roots note their start in the shared `started` list. The widget tests build their
 * objects in MenuScreen's callback, keep borrowed pointers to them, then compare component state
 * with the pixels of screenshots. Loads, blinking and countdowns advance only as frames pass, so
 * those steps pump frames or seconds before reading a result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FramePump.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/LogCapture.h"
#include "framework/core/CoreInstaller.h"
#include "framework/extras/ApplicationSupport.h"
#include "framework/scene/SceneRoot.h"
#include "menus/navigation/SceneNavigator.h"
#include "menus/timers/TimerListeners.h"
#include "menus/timers/TimerObject.h"
#include "menus/widgets/CameraSizeController.h"
#include "menus/widgets/ProgressLine.h"
#include "menus/widgets/ToggleButton.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

using namespace menu_look;

// Filled by every RecordingRoot in the order the scenes start. It lives as long as the program, so
// NavigationRun empties it before each run.
std::vector<std::string> started;

// The scene loader runs its loads on the application's routine runner.
class SupportInstaller final : public eng::Installer {
public:
    void InstallBindings(eng::Container& container) override {
        container
            .BindInterfacesAndSelfTo<ApplicationSupport, IApplicationSupport, IApplicationObserver, IUpdate,
                                     ILateUpdate, IRoutineRunner>()
            .FromNewComponentOnNewObject()
            .AsSingle();
    }
};

class RecordingRoot final : public SceneRoot {
public:
    // The name comes from the scene the object really lives in, not from the one given to
    // SetScene, so the list shows where the root ended up.
    eng::Task<> StartAsync() override {
        started.push_back(GetObject().GetScene()->Name());
        co_return;
    }
    // Returned by value, so a test can still ask about cancellation after this root has been
    // destroyed with its scene.
    eng::CancellationToken Token() const { return DestroyTokenSource().Token(); }
};

struct NavigationRun {
    NavigationRun() : engine(MenuScreen::Options(folder.path, eng::Backend::None)) {
        started.clear();
        auto& project = engine.Service<eng::ProjectContext>();
        // Installers and the navigator have to be in place before Run, which builds the project
        // from them. The navigator hangs under the project root and not in a scene, so a
        // single-mode load does not take it away.
        project.AddInstaller<CoreInstaller>();
        project.AddInstaller<SupportInstaller>();
        navigator = &eng::SceneObject::Create("SceneNavigator", &project.Root()).AddComponent<SceneNavigator>();
        project.Run();
        // The builder runs later, at each load. Capturing `name` by value is enough, because it
        // points at a string literal that outlives this loop.
        for (const char* name : {"Main", "Game", "PreGame", "Win", "LuckyShot"})
            engine.Scenes().Register(name, [name](eng::Scene& scene) {
                eng::SceneObject::Create("SceneRoot", scene).AddComponent<RecordingRoot>().SetScene(name);
            });
    }
    // Looks at root objects only and returns null when the active scene has no RecordingRoot. The
    // pointer is good until that scene is unloaded.
    RecordingRoot* Root() {
        for (const auto& object : engine.Scenes().ActiveScene().RootObjects())
            if (auto* root = object->GetComponent<RecordingRoot>()) return root;
        return nullptr;
    }

    // Members are built from the top and destroyed from the bottom: the engine is given the
    // folder's path and the pump refers to the engine, so this order must stay.
    TestDataFolder folder;
    eng::Engine engine;
    eng::FramePump pump{engine};
    SceneNavigator* navigator = nullptr;
};

TEST(SceneNavigator, EachMoveLoadsItsSceneInSingleModeFromTheProjectsOwnObjects) {
    NavigationRun run;
    auto toWin = run.navigator->ToWinAsync();
    // A completed task ends the wait; the two extra frames give the new scene's objects time to
    // start before they are read.
    run.pump.Until([&] { return toWin.IsCompleted(); });
    run.pump.Frames(2);
    ASSERT_EQ(run.engine.Scenes().ActiveScene().Name(), "Win");
    RecordingRoot* win = run.Root();
    ASSERT_NE(win, nullptr);
    // Taken now because the next load destroys `win`; from then on only this copy of the token may
    // be used.
    eng::CancellationToken winToken = win->Token();

    // The win scene asks for the main menu and is unloaded by that very load, which still completes.
    auto toMenu = run.navigator->ToMainMenuAsync();
    run.pump.Until([&] { return toMenu.IsCompleted(); });
    run.pump.Frames(2);
    EXPECT_EQ(run.engine.Scenes().ActiveScene().Name(), "Main");
    EXPECT_EQ(run.engine.Scenes().LoadedScenes().size(), 1u) << "single mode: the win scene is gone";
    EXPECT_TRUE(winToken.IsCancellationRequested()) << "the win scene's work was told to stop";
    // Exactly two entries: each scene's root started once, and the load of the menu did not start
    // the win scene again.
    EXPECT_EQ(started, (std::vector<std::string>{"Win", "Main"}));

    // The plain forms start the load and leave it.
    run.navigator->ToPreGame();
    // The plain form gives back no task to wait for, so the test allows a fixed number of frames
    // instead.
    run.pump.Frames(5);
    EXPECT_EQ(run.engine.Scenes().ActiveScene().Name(), "PreGame");
    run.navigator->ToGame();
    run.pump.Frames(5);
    EXPECT_EQ(run.engine.Scenes().ActiveScene().Name(), "Game");
    run.navigator->ToLuckyShot();
    run.pump.Frames(5);
    EXPECT_EQ(run.engine.Scenes().ActiveScene().Name(), "LuckyShot");
    // A scene this build lacks is not loaded; the game stays where it is.
    SceneNavigator::Scenes scenes;
    // Only the win scene's name is replaced. The others keep their defaults, which is why the main
    // menu can still be reached at the end.
    scenes.win = "NoSuchScene";
    run.navigator->SetScenes(scenes);
    // The capture must exist before the call, or the warning would be logged with nobody
    // listening.
    eng::LogCapture log;
    auto missing = run.navigator->ToWinAsync();
    run.pump.Frames(3);
    // The task completes although nothing was loaded, so a caller awaiting it is not left hanging.
    EXPECT_TRUE(missing.IsCompleted());
    EXPECT_EQ(run.engine.Scenes().ActiveScene().Name(), "LuckyShot");
    EXPECT_TRUE(log.Contains("engine_debugger", eng::LogLevel::Warn, "NoSuchScene"));
    ISceneNavigator& forTheMatch = *run.navigator;
    forTheMatch.ToMainMenu();
    run.pump.Frames(5);
    EXPECT_EQ(run.engine.Scenes().ActiveScene().Name(), SceneNavigator::MainMenuSceneName);
}

TEST(SmallWidgets, ToggleTappedProgressLineAndCameraSize) {
    // The callback below fills these while the screen is being constructed; the objects belong to
    // the canvas, so the pointers must not be used after `screen` is gone.
    ToggleButton* toggle = nullptr;
    ProgressLine* line = nullptr;
    std::vector<eng::Image*> segments;
    MenuScreen screen([&](MenuScreen&, eng::Scene&, eng::SceneObject& canvas) {
        auto& row = Panel(canvas, "SoundRow", MenuArt::Current().DarkPanel(), {0, 300}, {900, 160}).GetObject();
        Label(row, "Caption", "Sound", 52, TextOnDark, {-180, 0}, {420, 100}, eng::TextAlignment::Left);
        auto& switchObject = Centered(row, "SoundToggle", {300, 0}, {200, 100}).GetObject();
        auto& image = switchObject.AddComponent<eng::Image>();
        switchObject.AddComponent<eng::Button>();
        toggle = &switchObject.AddComponent<ToggleButton>();
        toggle->SetImage(&image);
        toggle->SetStates(MenuArt::Current().Get("ui/toggle-on.svg", 0, 200, 100),
                          MenuArt::Current().Get("ui/toggle-off.svg", 0, 200, 100));
        // Starting at true makes the later SetValue(true) a write of the same value, and makes the
        // first tap switch the toggle off.
        toggle->SetInitialValue(true);

        auto& bar = Panel(canvas, "ForceLine", MenuArt::Current().DarkPanel(), {0, 0}, {900, 120}).GetObject();
        line = &bar.AddComponent<ProgressLine>();
        // Centres run from -378 to -378 + 9 * 84 = 378, so the row is centred in the bar, with
        // gaps of 84 - 70 = 14. The order of AddDivision gives each segment its index.
        for (int i = 0; i < 10; ++i) {
            auto& segment = Centered(bar, "Segment " + std::to_string(i), {-378 + float(i) * 84, 0}, {70, 60})
                                .GetObject()
                                .AddComponent<eng::Image>();
            segment.SetSprite(MenuArt::Current().Get("ui/segment.svg", 16));
            segment.SetType(eng::ImageType::Sliced);
            line->AddDivision(segment);
            segments.push_back(&segment);
        }
    });
    UiDriver& driver = screen.driver;
    // Keeps each report in order, so a missed, doubled or wrong notification would show in the
    // comparison.
    std::vector<bool> told;
    auto subscription = toggle->onValueChanged.Subscribe([&](bool value) { told.push_back(value); });
    toggle->SetValue(true);
    EXPECT_TRUE(told.empty()) << "writing the value it has reports nothing";
    driver.Tap("SoundToggle");
    EXPECT_FALSE(toggle->Value());
    EXPECT_EQ(told, std::vector<bool>{false});
    Picture off(driver.Screenshot("toggle-off"));
    // Looks for the off picture's colour inside the toggle's box: the value alone would not prove
    // that the sprite was swapped.
    EXPECT_GT(off.Count(PixelRect::Of(driver.ScreenRectOf("SoundToggle")), Rgb::Hex(0x5a6b82), 10), 500);
    driver.Tap("SoundToggle");
    EXPECT_EQ(told, (std::vector<bool>{false, true}));

    // Ten segments, one from the power, an upgrade from 3 to 5: 0-2 white, 3 green, 4-5 blinking, the rest hidden.
    line->SetProgress(1, 3, 5);
    // Hidden segments are switched off as objects, not made transparent, so the active flag is
    // what tells them apart.
    auto shown = [&](int i) { return segments[size_t(i)]->GetObject().ActiveSelf(); };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(segments[size_t(i)]->GetColor().g, 1) << i;
    EXPECT_EQ(segments[3]->GetColor().r, 0) << "the power's segment is green";
    EXPECT_FLOAT_EQ(segments[4]->GetColor().g, 0.32f);
    EXPECT_TRUE(shown(5));
    EXPECT_FALSE(shown(6));
    EXPECT_TRUE(line->IsBlinking());
    driver.Seconds(0.3);
    EXPECT_LT(segments[4]->GetColor().a, 0.9f) << "the new segments fade out and in";
    EXPECT_FLOAT_EQ(segments[0]->GetColor().a, 1);
    Picture blinking(driver.Screenshot("progress-upgrade"));
    auto green = driver.ScreenRectOf("ForceLine/Segment 3");
    EXPECT_GT(blinking.Count(PixelRect::Of(green), Rgb::Hex(0x00ff66), 20), 300);

    // With the upgrade equal to the power there is nothing to blink. Segments 4 and 5, lit by the
    // call before, must go dark again, so a second call leaves no trace of the first.
    line->SetProgress(1, 3, 3);
    EXPECT_FALSE(line->IsBlinking());
    EXPECT_TRUE(shown(3));
    EXPECT_FALSE(shown(4));
    EXPECT_FLOAT_EQ(segments[0]->GetColor().a, 1);

    // A safe area half as wide as the screen is tall, at the default design width of 1920.
    EXPECT_FLOAT_EQ(CameraSizeController::OrthographicSize(1920, 2000, 1000), 19.2f);
    // With a design height as well: a wide screen keeps that height, a tall one the width.
    EXPECT_FLOAT_EQ(CameraSizeController::OrthographicSize(833, 1480, 720, {0, 0, 1280, 720}), 7.4f);
    // Width asks for 8.33 * 1000 / 400 / 2 = 10.41, more than the 7.4 of the height (14.8 / 2), so
    // the width decides. On the 1280 by 720 screen above it asks for only 2.34, and the height
    // decides.
    EXPECT_FLOAT_EQ(CameraSizeController::OrthographicSize(833, 1480, 1000, {0, 0, 400, 1000}), 8.33f * 2.5f * 0.5f);
    // A design height of 0 leaves the width alone to decide, even on a wide screen: 2.34.
    EXPECT_FLOAT_EQ(CameraSizeController::OrthographicSize(833, 0, 720, {0, 0, 1280, 720}), 8.33f * 0.5625f * 0.5f);
}

// A countdown on screen: a bar that shrinks from the top of its range and the time left as text.
TEST(SmallWidgets, ACountdownBarAndTextRunDownOnScreen) {
    TimerObject* timer = nullptr;
    eng::Image* bar = nullptr;
    eng::Text* text = nullptr;
    MenuScreen screen([&](MenuScreen&, eng::Scene&, eng::SceneObject& canvas) {
        auto& box = Panel(canvas, "Countdown", MenuArt::Current().DarkPanel(), {0, 200}, {600, 520}).GetObject();
        auto& barObject = Element(box, "Bar", {0.5f, 0}, {0.5f, 0}, {-150, 40}, {90, 400}).GetObject();
        // With the pivot on the bottom edge, a change of height moves only the top of the bar.
        eng::RectTransform::Of(barObject).SetPivot({0.5f, 0});
        bar = &barObject.AddComponent<eng::Image>();
        bar->SetSprite(MenuArt::Current().Get("ui/segment.svg"));
        bar->SetColor(menu_look::Rgb(0x3fae5a));
        text = &Label(box, "Left", "", 96, TextOnDark, {100, 0}, {320, 140});
        timer = &box.AddComponent<TimerObject>();
        timer->SetTimerType(TimerType::GameTime);
        auto& image = box.AddComponent<TimerImage>();
        image.SetImage(bar);
        // The bar goes from 400 at the full time to 40 at the end, so it does not vanish while
        // time runs out.
        image.SetHeightRange({40, 400});
        auto& label = box.AddComponent<TimerTextView>();
        label.SetLabelText(text);
        label.SetFormat("{0:mm}:{0:ss}");
        // Both views follow the one timer and are attached before Setup starts it, so neither
        // misses the first value.
        timer->AddListener(image);
        timer->AddListener(label);
    });
    timer->Setup(8);
    screen.driver.Seconds(4.1);
    // About 3.9 seconds are left, which reads as 4 or 3 depending on rounding; both are accepted.
    EXPECT_TRUE(text->GetText() == "00:04" || text->GetText() == "00:03") << text->GetText();
    Picture half(screen.driver.Screenshot("countdown-half"));
    auto barRect = screen.driver.ScreenRectOf("Countdown/Bar");
    // The middle of the range is (40 + 400) / 2 = 220 canvas units; the last 0.5 is the
    // canvas-to-screen scale, giving 110 pixels. The tolerance of 6 covers the 0.1 seconds past
    // the middle.
    EXPECT_NEAR(barRect.height, 0.5f * (40 + 400) * 0.5f, 6) << "half the range, at half the length";
    EXPECT_GT(half.Count(PixelRect::Of(barRect), Rgb::Hex(0x3fae5a), 10), int(barRect.width * barRect.height / 2));
    EXPECT_GT(half.Count(PixelRect::Of(screen.driver.ScreenRectOf("Countdown/Left")), Rgb::Hex(0xffffff), 40), 100);
    // Together 8.3 seconds, just past the 8 of the countdown. At the end the label is emptied and
    // does not stay at 00:00.
    screen.driver.Seconds(4.2);
    EXPECT_TRUE(timer->IsFinish());
    EXPECT_EQ(text->GetText(), "");
}

}  // namespace
}  // namespace carrom::testing
