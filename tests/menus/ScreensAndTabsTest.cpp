/*
 * Builds small menu scenes in code and drives them with taps, back presses and stepped frames,
 * checking screen transitions, a tab panel and a pulsing sprite highlight. Each scene comes from a
 * builder lambda handed to MenuScreen, which fills pointers that the test then uses to look inside
 * the controllers. The results are read from controller state, the back stack, a log of page
 * calls, sprite alpha and counts of coloured pixels in screenshots. The tests advance frames
 * themselves, so a check depends on the driver calls made before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "menus/screens/ScreenViewController.h"
#include "menus/tabs/SpriteHighlightAnimation.h"
#include "menus/tabs/TabPanel.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

using namespace menu_look;

class MenuView final : public ScreenView {};
class ProfileView final : public ScreenView {};

// Derives from the plain controller base, unlike ProfileController, so showing the menu puts
// nothing on the back stack. The transitions test relies on this when it expects an empty stack
// with the menu shown.
class MenuController final : public ScreenViewController<MenuView> {
public:
    // A counter rather than a flag, so that a second set-up would show as 2.
    int initialized = 0;

protected:
    void OnInitialize() override { ++initialized; }
};

class ProfileController final : public ScreenViewControllerBack<ProfileView> {
public:
    int initialized = 0;

protected:
    void OnInitialize() override { ++initialized; }
};

// A screen as a builder makes it: its own canvas, a panel, a title and its buttons.
template <class TView, class TController>
TController& BuildScreen(eng::Scene& scene, const std::string& name, eng::Color tint) {
    // The root's name is the first part of the paths used for lookups, such as "Menu/Panel" or
    // "Profile/Panel/Title", so it has to differ between screens.
    auto& root = eng::SceneObject::Create(name, scene);
    root.AddComponent<eng::Canvas>().SetSortingOrder(name == "Profile" ? 2 : 1);
    auto& panel = Panel(root, "Panel", MenuArt::Current().DarkPanel(), {0, 0}, {1000, 1500});
    panel.SetColor(tint);
    Label(panel.GetObject(), "Title", name, 80, TextOnDark, {0, 600}, {900, 120});
    auto& view = root.AddComponent<TView>();
    auto& controller = root.AddComponent<TController>();
    controller.SetView(&view);
    return controller;
}

// Holds two screens joined by their buttons, Menu shown and Profile hidden. The screen member
// comes last because its constructor runs the builder, which assigns menu and profile; if it were
// declared before them, their nullptr initializers would run afterwards and wipe the pointers.
struct ScreensRun {
    ScreensRun()
        : screen([this](MenuScreen&, eng::Scene& scene, eng::SceneObject&) {
              menu = &BuildScreen<MenuView, MenuController>(scene, "Menu", {1, 1, 1, 1});
              profile = &BuildScreen<ProfileView, ProfileController>(scene, "Profile", menu_look::Rgb(0xb8c7dd));
              auto& menuPanel = *menu->GetObject().FindChild("Panel");
              auto& toProfile =
                  TextButton(menuPanel, "ProfileButton", "Profile", ButtonStyle::Primary, {0, 100}, {420, 130});
              auto& hide = TextButton(menuPanel, "HideButton", "Hide", ButtonStyle::Secondary, {0, -100}, {420, 130});
              // The order of these calls matters: the destruction test takes Transitions()[0] to
              // be the ProfileButton entry. Both screens must exist by now, since a transition
              // holds a pointer to its target controller.
              menu->AddTransition({&toProfile, profile});
              menu->AddTransition({&hide, nullptr});
              auto& back = TextButton(*profile->GetObject().FindChild("Panel"), "BackButton", "Back",
                                      ButtonStyle::Danger, {0, -500}, {420, 130});
              profile->AddTransition({&back, menu});
              // Profile starts with its canvas off, so only Menu is up at the start and Profile's
              // set-up count stays 0 until its button is tapped.
              profile->GetObject().GetComponent<eng::Canvas>()->SetEnabled(false);
          }) {
        // The result is dropped, not awaited; the two frames that follow let the showing go
        // through before the test begins.
        eng::Forget(menu->ShowAsync());
        screen.driver.Frames(2);
    }
    // Counts entries instead of only finding one, so an actor pushed twice gives 2 and fails the
    // checks for 1.
    size_t OnStack(IBackButtonActor* actor) {
        auto stack = screen.BackStack();
        return size_t(std::count(stack.begin(), stack.end(), actor));
    }

    MenuController* menu = nullptr;
    ProfileController* profile = nullptr;
    MenuScreen screen;
};

TEST(ScreenKit, TransitionsBackKeyAndOneTimeSetUpThroughTaps) {
    ScreensRun run;
    UiDriver& driver = run.screen.driver;
    EXPECT_EQ(run.menu->initialized, 1);
    EXPECT_EQ(run.profile->initialized, 0) << "a screen never shown is never set up";
    Picture menu(driver.Screenshot("menu"));
    EXPECT_TRUE(menu.Contains(PixelRect::Of(driver.ScreenRectOf("Menu/Panel")), Rgb::Hex(0x24395c), 8, 1000));

    driver.Tap("ProfileButton");
    EXPECT_FALSE(run.menu->View()->IsShown());
    EXPECT_TRUE(run.profile->View()->IsShown());
    EXPECT_EQ(run.profile->initialized, 1);
    EXPECT_EQ(run.OnStack(run.profile), 1u);
    Picture profile(driver.Screenshot("profile"));
    EXPECT_GT(profile.Count(PixelRect::Of(driver.ScreenRectOf("Profile/Panel/Title")), Rgb::Hex(0xffffff), 40), 40);

    // Shown again while shown: still once on the stack, still set up once.
    eng::Forget(run.profile->ShowAsync());
    driver.Frame();
    EXPECT_EQ(run.OnStack(run.profile), 1u);
    EXPECT_EQ(run.profile->initialized, 1);

    // Back leaves for the first transition's target and takes the screen off the stack.
    driver.PressBack();
    EXPECT_TRUE(run.menu->View()->IsShown());
    EXPECT_FALSE(run.profile->View()->IsShown());
    EXPECT_EQ(run.OnStack(run.profile), 0u);
    EXPECT_EQ(run.menu->initialized, 1);

    driver.Tap("ProfileButton");
    driver.Tap("BackButton");
    EXPECT_TRUE(run.menu->View()->IsShown());
    EXPECT_EQ(run.profile->initialized, 1);
    EXPECT_TRUE(run.screen.BackStack().empty());

    // A transition without a target only hides its screen.
    driver.Tap("HideButton");
    EXPECT_FALSE(run.menu->View()->IsShown());
    EXPECT_FALSE(run.profile->View()->IsShown());

    // Once the controller is gone its buttons have no listeners at all.
    auto* button = run.menu->Transitions()[0].Button();
    // This listener is added from outside the controller, so the later count of 0 shows that all
    // listeners are cleared and not just the controller's own.
    button->OnClick().AddListener([] {});
    eng::Ref<eng::Button> kept(button);
    // Destruction is queued, so a frame has to run before its effects can be checked.
    run.screen.engine.QueueDestroy(*run.menu);
    driver.Frame();
    ASSERT_TRUE(kept) << "the controller goes, its screen's buttons stay";
    EXPECT_EQ(button->OnClick().ListenerCount(), 0u);
    EXPECT_EQ(run.profile->Transitions()[0].Controller(), nullptr) << "a destroyed target counts as absent";
}

// Records the order in which pages are shown and hidden.
class RecordingPage final : public CanvasTabPage {
public:
    // Logs before calling the base, so entries follow the order of the calls. The log pointer is
    // used without a null check and must be set before anything shows or hides the page.
    void SetActive(bool value) override {
        log->push_back(GetObject().Name() + (value ? " on" : " off"));
        CanvasTabPage::SetActive(value);
    }
    std::vector<std::string>* log = nullptr;
};

// Holds four tabs and their pages. The builder writes to log, panel and buttons while screen is
// being constructed, so all three are declared before it. Members are destroyed in reverse order,
// so the log also outlives the screen whose pages point to it.
struct TabsRun {
    TabsRun()
        : screen([this](MenuScreen&, eng::Scene& scene, eng::SceneObject& canvas) {
              auto& bar = Panel(canvas, "TabBar", MenuArt::Current().DarkPanel(), {0, -860}, {1080, 200}).GetObject();
              panel = &bar.AddComponent<MainMenuTabPanel>();
              const char* names[] = {"Home", "Friends", "Inventory", "Shop"};
              for (int i = 0; i < 4; ++i) {
                  // Centres fall at -405, -135, 135 and 405. With tabs 250 wide this leaves gaps
                  // of 20 and spans -530 to 530, inside the 1080 wide bar.
                  float x = -405 + float(i) * 270;
                  auto& tab = Centered(bar, names[i], {x, 0}, {250, 170}).GetObject();
                  // Fully transparent, so it adds no colour of its own to the pixel counts taken
                  // over the tab.
                  tab.AddComponent<eng::Image>().SetColor({0, 0, 0, 0});
                  tab.AddComponent<eng::Button>();
                  // Both state panels have the same place and size, so the colour counted inside a
                  // tab tells which state is showing.
                  auto& selected =
                      Panel(tab, "Selected", MenuArt::Current().Button(ButtonStyle::Primary), {0, 0}, {240, 150});
                  auto& unselected =
                      Panel(tab, "Default", MenuArt::Current().Button(ButtonStyle::Secondary), {0, 0}, {240, 150});
                  Label(tab, "Caption", names[i], 36, TextOnDark, {0, 0}, {240, 60});
                  auto& pageObject = eng::SceneObject::Create(std::string(names[i]) + "Page", scene);
                  // Pages are built hidden; the panel shows the first one.
                  pageObject.AddComponent<eng::Canvas>().SetEnabled(false);
                  // Titles sit at heights 500, 350, 200 and 50. Each is 120 tall, so they never
                  // overlap, and white pixels in one title's area cannot come from another page's
                  // title.
                  Label(pageObject, "Title", std::string(names[i]) + " page", 80, TextOnDark, {0, 500 - float(i) * 150},
                        {900, 120});
                  auto& page = pageObject.AddComponent<RecordingPage>();
                  // Set before the page is handed to its button and the button to the panel, so
                  // the log is in place for the panel's first SetActive call.
                  page.log = &log;
                  auto& button = tab.AddComponent<TabButton>();
                  button.SetPage(&page);
                  button.SetSelectedStateObject(&selected.GetObject());
                  button.SetDefaultStateObject(&unselected.GetObject());
                  panel->AddButton(button);
                  buttons.push_back(&button);
              }
          }) {}

    std::vector<std::string> log;
    MainMenuTabPanel* panel = nullptr;
    std::vector<TabButton*> buttons;
    MenuScreen screen;
};

TEST(TabPanels, TheMainMenuTabsAndTheBackKey) {
    TabsRun run;
    UiDriver& driver = run.screen.driver;
    ASSERT_EQ(run.panel->Current(), run.buttons[0]) << "the panel opens on its first tab";
    EXPECT_TRUE(run.buttons[0]->IsSelected.Value());
    EXPECT_TRUE(run.screen.BackStack().empty());

    // Drops the entries written while the panel opened, leaving only those caused by the tap.
    run.log.clear();
    driver.Tap("Shop");
    EXPECT_EQ(run.panel->Current(), run.buttons[3]);
    EXPECT_EQ(run.log, (std::vector<std::string>{"HomePage off", "ShopPage on"})) << "the old page goes first";
    ASSERT_EQ(run.screen.BackStack().size(), 1u);
    EXPECT_EQ(run.screen.BackStack()[0], run.panel);
    Picture shop(driver.Screenshot("shop-selected"));
    auto shopTab = driver.ScreenRectOf("Shop");
    auto homeTab = driver.ScreenRectOf("Home");
    EXPECT_GT(shop.Count(PixelRect::Of(shopTab), Rgb::Hex(0x3fae5a), 10), 1000) << "the selected tab is green";
    EXPECT_GT(shop.Count(PixelRect::Of(homeTab), Rgb::Hex(0x3f6d9a), 10), 1000) << "the others are blue";
    EXPECT_GT(shop.Count(PixelRect::Of(driver.ScreenRectOf("ShopPage/Title")), Rgb::Hex(0xffffff), 40), 40);
    EXPECT_EQ(shop.Count(PixelRect::Of(driver.ScreenRectOf("HomePage/Title")), Rgb::Hex(0xffffff), 40), 0)
        << "the home page is hidden";
    EXPECT_EQ(shop.Count(PixelRect::Of(driver.ScreenRectOf("FriendsPage/Title")), Rgb::Hex(0xffffff), 40), 0);

    // Tapping the selected tab again shows nothing anew.
    run.log.clear();
    driver.Tap("Shop");
    EXPECT_TRUE(run.log.empty());

    // Back returns home and leaves the stack; the next back asks to quit.
    driver.PressBack();
    EXPECT_EQ(run.panel->Current(), run.buttons[0]);
    EXPECT_TRUE(run.screen.BackStack().empty());
    driver.PressBack();
    driver.Seconds(0.4);
    auto* quit = run.screen.Cached<QuitPopup>();
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->IsActive());
    // Sends the popup away before the selections below, because the last check counts every entry
    // on the back stack and expects only the panel.
    driver.PressBack();
    driver.Seconds(0.4);

    // Indexes are clamped; an enum picks by its value.
    enum class Tab { Home, Friends, Inventory, Shop };
    // With four buttons the valid indexes are 0 to 3, so -3 becomes 0 and 99 becomes 3.
    // Tab::Friends has the value 1.
    run.panel->Select(-3);
    EXPECT_EQ(run.panel->Current(), run.buttons[0]);
    run.panel->Select(99);
    EXPECT_EQ(run.panel->Current(), run.buttons[3]);
    run.panel->Select(Tab::Friends);
    EXPECT_EQ(run.panel->Current(), run.buttons[1]);
    EXPECT_EQ(run.screen.BackStack().size(), 1u) << "on the stack once, whatever the number of selections";
}

// The glow the match lays over a piece: shown at its low alpha, one pulse up to the high alpha and
// back on the game clock (a frame is 1/60 s), each half over the duration; killed, it hides and its
// pulse stops where it stood.
TEST(SpriteHighlight, PulsesOnceUpAndBackAndStopsWhenKilled) {
    SpriteHighlightAnimation* glow = nullptr;
    eng::SpriteRenderer* renderer = nullptr;
    MenuScreen screen([&](MenuScreen&, eng::Scene& scene, eng::SceneObject&) {
        auto& object = eng::SceneObject::Create("Halo", scene);
        renderer = &object.AddComponent<eng::SpriteRenderer>();
        renderer->SetSprite(MenuArt::Current().Get("ui/highlight.svg", 0, 64, 64));
        renderer->SetSize({1, 1});
        glow = &object.AddComponent<SpriteHighlightAnimation>();
        glow->SetSpriteRenderer(renderer);
        // Starts inactive, so the check after Prepare proves that Prepare switched the object on.
        object.SetActive(false);
    });
    UiDriver& driver = screen.driver;
    ASSERT_NE(glow, nullptr);
    // The defaults: alphas 0 to 0.5, 0.2 s each way.
    renderer->SetColor({1, 1, 1, 1});
    glow->Prepare();
    EXPECT_TRUE(glow->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(renderer->GetColor().a, 0);
    auto pulse = glow->HighlightTween();
    EXPECT_NEAR(pulse.Duration(), 0.4f, 1e-4f);
    // Up for the duration to the high alpha, then down for the duration to the low one.
    float last = 0;
    // 24 frames at 1/60 s make the whole 0.4 s, and frame 12, at 0.2 s, is the peak. Comparing
    // with the previous frame checks only the direction, so the test does not depend on the easing
    // curve.
    for (int frame = 1; frame <= 24; ++frame) {
        driver.Frame();
        const float alpha = renderer->GetColor().a;
        if (frame <= 12) {
            EXPECT_GE(alpha, last) << frame;
        }
        if (frame > 12) {
            EXPECT_LE(alpha, last) << frame;
        }
        if (frame == 12) {
            EXPECT_NEAR(alpha, 0.5f, 1e-3f);
        }
        last = alpha;
    }
    EXPECT_NEAR(last, 0.0f, 1e-3f);
    EXPECT_FALSE(pulse.IsActive());

    glow->Prepare();
    auto second = glow->HighlightTween();
    // Stops 0.15 s into the 0.2 s rise, where a steady climb would stand near 0.375. The alpha
    // must be well above 0 here, or a stopped pulse would look the same as a finished one.
    driver.Seconds(0.15);
    const float stood = renderer->GetColor().a;
    EXPECT_GT(stood, 0.2f);
    glow->Kill();
    EXPECT_FALSE(glow->GetObject().ActiveSelf());
    EXPECT_FALSE(second.IsActive());
    // By now 0.45 s have passed since the pulse began, longer than its 0.4 s, so a pulse still
    // running would have brought the alpha back to 0.
    driver.Seconds(0.3);
    EXPECT_FLOAT_EQ(renderer->GetColor().a, stood) << "a killed pulse goes on fading";
}

}  // namespace
}  // namespace carrom::testing
