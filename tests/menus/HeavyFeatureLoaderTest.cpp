/*
 * Checks how large screens are loaded on demand: the first request builds a screen from its
 * catalog template, later ones refresh the kept instance, and a failed or cancelled load leaves
 * the loader usable. LoaderRun builds the loader, its overlay and the templates on a test canvas,
 * and the screens and templates count their calls into one shared Calls. Loads are tasks, so the
 * tests start a request, step frames through the driver and then compare the counters, the overlay
 * and the kept features.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/tasks/Frames.h"
#include "engine/ui/Image.h"
#include "menus/heavy/HeavyFeatureLoader.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

using namespace menu_look;

// `made` is raised by the template factory and the other three by the screen itself, so a test can
// tell a newly built screen from a reused one.
struct Calls {
    int made = 0, initiated = 0, refreshed = 0, injected = 0;
};

// A large screen as the season and social screens behave: it hides the overlay once it is ready.
class SeasonScreen : public HeavyFeatureBase, public eng::IInjectable {
public:
    static constexpr const char* TypeName = "SeasonScreen";
    void Construct(eng::Resolver&) override { ++calls->injected; }
    eng::Task<> InitiateContext(LoadingScreenController& overlay, eng::CancellationToken token) override {
        ++calls->initiated;
        // Keeps the first load pending across a frame, which gives the tests time to see the
        // overlay or to cancel.
        co_await eng::NextFrameAsync();
        // After a cancel the screen neither hides the overlay nor shows itself; the instance has
        // already been built by then.
        if (token.IsCancellationRequested()) co_return;
        overlay.Hide();
        co_await ShowAsync();
    }
    eng::Task<> RefreshContext(LoadingScreenController& overlay, eng::CancellationToken) override {
        // Unlike the first load, there is no wait for a frame here, so a refresh can finish inside
        // the LoadAsync call itself.
        ++calls->refreshed;
        overlay.Hide();
        co_await ShowAsync();
    }
    // Not owned. The template factory sets it right after adding the component, and it has to be
    // set before injection or either context method runs, since they use it unchecked.
    Calls* calls = nullptr;
};
// Inherits the counting behaviour but hides the base's TypeName with its own, so it is loaded from
// a separate template.
class SpecialSeasonScreen final : public SeasonScreen {
public:
    static constexpr const char* TypeName = "SpecialSeasonScreen";
};
// The template registered under this name never adds this component, so loading it is the failure
// case.
class LeaderBoard final : public HeavyFeatureBase {
public:
    static constexpr const char* TypeName = "LeaderBoard";
};

// The template factories and the canvas builder capture `this`, so a LoaderRun has to stay where
// it was constructed for as long as its screens can be made.
struct LoaderRun {
    LoaderRun()
        : screen([this](MenuScreen& s, eng::Scene&, eng::SceneObject& canvas) {
              auto& catalog = s.engine.Service<eng::AssetCatalog>();
              // The tag is an empty std::type_identity value that carries the screen type into the
              // generic lambda, where decltype(tag)::type recovers it. One factory body thus
              // serves both season screens.
              auto make = [this](const char* name, auto tag) {
                  return [this, name, tag](eng::SceneObject* parent) -> eng::SceneObject& {
                      using Screen = typename decltype(tag)::type;
                      ++calls.made;
                      auto& panel = Panel(*parent, name, MenuArt::Current().LightPanel(), {0, 0}, {1000, 1600});
                      Label(panel.GetObject(), "Title", name, 72, TextOnLight, {0, 600}, {900, 120});
                      auto& feature = panel.GetObject().AddComponent<Screen>();
                      // Compiled only for screens derived from SeasonScreen, the ones that have a
                      // `calls` member.
                      if constexpr (std::is_base_of_v<SeasonScreen, Screen>) feature.calls = &calls;
                      return panel.GetObject();
                  };
              };
              catalog.RegisterTemplate("heavy/SeasonScreen.template",
                                       make("SeasonScreen", std::type_identity<SeasonScreen>{}));
              catalog.RegisterTemplate("heavy/SpecialSeasonScreen.template",
                                       make("SpecialSeasonScreen", std::type_identity<SpecialSeasonScreen>{}));
              // An asset whose root lacks the screen's component.
              catalog.RegisterTemplate("heavy/LeaderBoard.template", [](eng::SceneObject* parent) -> eng::SceneObject& {
                  return Centered(*parent, "Broken", {0, 0}, {10, 10}).GetObject();
              });

              auto& loaderObject = Element(canvas, "HeavyFeatures", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
              // The overlay is a child of the loader's own object, so its order among the loaded
              // screens decides which is drawn on top.
              auto& overlayObject = Element(loaderObject, "Loading", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
              overlayObject.AddComponent<eng::Image>().SetColor(Backdrop);
              auto& clock = Panel(overlayObject, "Clock", MenuArt::Current().RaisedPanel(), {0, 100}, {240, 240});
              auto& minutes = Centered(clock.GetObject(), "Minutes", {0, 0}, {16, 100});
              // Moves the pivot from the centre to the middle of one short edge, so the hand turns
              // about its end; the hour hand gets the same.
              minutes.SetPivot({0.5f, 0});
              minutes.GetObject().AddComponent<eng::Image>().SetColor(TextOnDark);
              auto& hours = Centered(clock.GetObject(), "Hours", {0, 0}, {22, 60});
              hours.SetPivot({0.5f, 0});
              hours.GetObject().AddComponent<eng::Image>().SetColor(menu_look::Rgb(0xf5c542));
              auto& text =
                  Label(overlayObject, "Text", "", 64, TextOnDark, {-60, -120}, {400, 100}, eng::TextAlignment::Left);
              view = &overlayObject.AddComponent<LoadingScreenView>();
              view->SetArrows(&minutes, &hours);
              view->SetLoadingText(&text);
              overlay = &overlayObject.AddComponent<LoadingScreenController>();
              // The overlay starts hidden, and is switched off only after its view and controller
              // have been added and wired.
              overlayObject.SetActive(false);
              loader = &loaderObject.AddComponent<HeavyFeatureLoader>();
              loader->SetLoadingScreen(overlay);
          }) {}

    Calls calls;
    HeavyFeatureLoader* loader = nullptr;
    LoadingScreenController* overlay = nullptr;
    LoadingScreenView* view = nullptr;
    // Must stay the last member. Its construction runs the builder above, which fills `loader`,
    // `overlay` and `view`; if those were declared later, their nullptr initialisers would run
    // afterwards and wipe the pointers. Being last also means it is destroyed before `calls`,
    // which the screens point to.
    MenuScreen screen;
};

// A screen of another subsystem is asked for by its name: made once, then refreshed, by name or by type.
TEST(HeavyFeatureLoader, AScreenAskedForByNameIsMadeOnceAndKept) {
    LoaderRun run;
    UiDriver& driver = run.screen.driver;
    auto first = run.loader->LoadAsync(std::string("SeasonScreen"));
    // Asked for before any frame has run, while the first request is still pending, so it has to
    // join that load instead of starting another.
    auto sameFrame = run.loader->LoadAsync(std::string("SeasonScreen"));
    driver.Frames(3);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(sameFrame.IsCompletedSuccessfully());
    EXPECT_EQ(run.calls.made, 1);
    EXPECT_EQ(run.calls.injected, 1);
    EXPECT_EQ(run.calls.initiated, 1);
    auto byName = run.loader->LoadAsync(std::string("SeasonScreen"));
    auto byType = run.loader->LoadAsync<SeasonScreen>();
    driver.Frames(2);
    EXPECT_TRUE(byName.IsCompletedSuccessfully());
    EXPECT_TRUE(byType.IsCompletedSuccessfully());
    EXPECT_EQ(run.calls.made, 1);
    // The two are `byName` and `byType`; the earlier same-frame request added no refresh of its
    // own.
    EXPECT_EQ(run.calls.refreshed, 2);
    // Two different failures: "Nothing" has no registered template, while "LeaderBoard" has one
    // whose root lacks the component.
    for (const char* name : {"Nothing", "LeaderBoard"}) {
        auto failed = run.loader->LoadAsync(std::string(name));
        driver.Frames(3);
        EXPECT_TRUE(failed.IsFaulted()) << name;
        EXPECT_FALSE(run.overlay->IsShown()) << name << ": a failed load hides the overlay again";
    }
    // Only SeasonScreen is kept; neither failed load leaves an entry behind.
    EXPECT_EQ(run.loader->Features().size(), 1u);
}

TEST(HeavyFeatureLoader, FirstRequestMakesTheScreenOnceLaterOnesRefreshIt) {
    LoaderRun run;
    UiDriver& driver = run.screen.driver;
    ASSERT_EQ(HeavyFeatureLoader::Instance(), run.loader);
    EXPECT_EQ(HeavyFeatureLoader::AssetKey<SeasonScreen>("heavy/"), "heavy/SeasonScreen.template");

    // Two first requests in the same frame: one screen is made.
    auto first = run.loader->LoadAsync<SeasonScreen>();
    auto second = run.loader->LoadAsync<SeasonScreen>();
    EXPECT_TRUE(run.overlay->IsShown());
    // A single frame leaves the load unfinished, so the screenshot and the animation count catch
    // the overlay while it is up.
    driver.Frame();
    driver.Screenshot("loading");
    EXPECT_EQ(run.view->TextAnimations(), 1);
    driver.Frames(3);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(run.calls.made, 1);
    EXPECT_EQ(run.calls.injected, 1);
    EXPECT_EQ(run.calls.initiated, 1);
    EXPECT_EQ(run.calls.refreshed, 0);
    EXPECT_FALSE(run.overlay->IsShown()) << "the screen hid the overlay when it was ready";
    EXPECT_FALSE(run.view->IsAnimating());
    EXPECT_EQ(run.view->TextAnimations(), 0);
    ASSERT_EQ(run.loader->Features().size(), 1u);
    // Child 0 comes before the overlay among the siblings, although the overlay was added to the
    // loader first.
    EXPECT_EQ(run.loader->GetObject().GetChild(0).Name(), "SeasonScreen") << "drawn behind the overlay";
    Picture season(driver.Screenshot("season-screen"));
    EXPECT_GT(
        season.Count(PixelRect::Of(driver.ScreenRectOf("HeavyFeatures/SeasonScreen/Title")), Rgb::Hex(0x1b120c), 40),
        40);

    auto again = run.loader->LoadAsync<SeasonScreen>();
    // Checked without stepping a frame, because refreshing a kept screen completes at once.
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(run.calls.made, 1);
    EXPECT_EQ(run.calls.refreshed, 1);
    EXPECT_EQ(run.loader->Features().size(), 1u);

    // A kept subclass does not answer for its base, nor the base for the subclass.
    eng::Forget(run.loader->LoadAsync<SpecialSeasonScreen>());
    driver.Frames(3);
    // Goes from 1 to 2 although a SeasonScreen is already kept, so the request for the subclass
    // built its own.
    EXPECT_EQ(run.calls.made, 2);
    EXPECT_EQ(run.loader->Features().size(), 2u);
}

TEST(HeavyFeatureLoader, FailedLoadsHideTheOverlayAndTryAgainNextTime) {
    LoaderRun run;
    UiDriver& driver = run.screen.driver;
    auto broken = run.loader->LoadAsync<LeaderBoard>();
    driver.Frames(2);
    ASSERT_TRUE(broken.IsFaulted());
    try {
        // Reading the result of a faulted task rethrows its exception; FAIL() catches the case
        // where nothing is thrown.
        broken.GetResult();
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Check heavyFeature in LeaderBoard");
    }
    EXPECT_FALSE(run.overlay->IsShown()) << "the overlay never stays up over a screen that is not coming";
    EXPECT_TRUE(run.loader->Features().empty());

    run.screen.engine.Service<eng::AssetCatalog>();
    // The folder is the prefix of the asset key, so this asks for "missing/SeasonScreen.template",
    // which no template was registered under.
    run.loader->SetFolder("missing/");
    auto missing = run.loader->LoadAsync<SeasonScreen>();
    driver.Frames(2);
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_FALSE(run.overlay->IsShown());

    run.loader->SetFolder("heavy/");
    auto retried = run.loader->LoadAsync<SeasonScreen>();
    driver.Frames(3);
    EXPECT_TRUE(retried.IsCompletedSuccessfully());
    // Only the retry counts: the LeaderBoard template does not raise `made`, and the missing key
    // reached no factory.
    EXPECT_EQ(run.calls.made, 1);
}

TEST(HeavyFeatureLoader, CancelledWhileLoadingKeepsTheScreenInactiveForTheNextRequest) {
    LoaderRun run;
    UiDriver& driver = run.screen.driver;
    eng::CancellationTokenSource cts;
    auto request = run.loader->LoadAsync<SeasonScreen>(cts.Token());
    // Cancelled before any frame is stepped, so the screen finds the token cancelled when it
    // resumes from its frame wait.
    cts.Cancel();
    driver.Frames(3);
    ASSERT_EQ(run.loader->Features().size(), 1u);
    EXPECT_FALSE(run.loader->Features()[0]->GetObject().ActiveSelf());
    eng::Forget(run.loader->LoadAsync<SeasonScreen>());
    driver.Frames(1);
    // The next request takes the refresh path on the screen left by the cancelled load, so nothing
    // is built again and the screen becomes active.
    EXPECT_EQ(run.calls.refreshed, 1);
    EXPECT_TRUE(run.loader->Features()[0]->GetObject().ActiveSelf());
    EXPECT_EQ(run.calls.made, 1);
}

TEST(LoadingScreenView, ShowingAndHidingLeavesOneAnimationOfEachKind) {
    LoaderRun run;
    UiDriver& driver = run.screen.driver;
    // Each round starts the animations and stops them again. One left running would keep the count
    // above 0 after the loop, or push it past 1 on the next Show.
    for (int i = 0; i < 3; ++i) {
        run.overlay->Show();
        driver.Frame();
        run.overlay->Hide();
        driver.Frame();
    }
    EXPECT_EQ(run.view->TextAnimations(), 0);
    run.overlay->Show();
    driver.Frames(2);
    EXPECT_EQ(run.view->TextAnimations(), 1);
    EXPECT_TRUE(run.view->IsAnimating());
    auto* text = driver.Get("HeavyFeatures/Loading/Text").GetComponent<eng::Text>();
    // Holds the text on display first, then each pass waits for it to differ from the last entry.
    // Four changes after "Loading" give five entries, one full cycle back to the start. If a wait
    // runs out, the same text is stored twice and the comparison fails.
    std::vector<std::string> seen{text->GetText()};
    for (int second = 0; second < 4; ++second) {
        driver.Until([&] { return text->GetText() != seen.back(); }, 200);
        seen.push_back(text->GetText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading"}));
    Picture loading(driver.Screenshot("loading-overlay"));
    EXPECT_GT(loading.Count(PixelRect::Of(driver.ScreenRectOf("HeavyFeatures/Loading/Text")), Rgb::Hex(0xffffff), 40),
              40);
}

}  // namespace
}  // namespace carrom::testing
