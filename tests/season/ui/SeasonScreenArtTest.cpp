/*
 * Checks how the season screen is drawn, by counting pixels of known colours in screenshots, and
 * that the developers' buttons stay out of sight. The parameterised test runs once per rendering
 * backend: it builds a pass and its screen in the scene's callback, brings ownership, points and
 * shown level to their final values, and only then shows the screen, so the picture is taken of a
 * settled state. The two plain tests work on single button components, following them from
 * creation, through a click for one of them, to their destruction, when the button must be left
 * with no listeners.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/ui/Button.h"
#include "menus/popups/GamePopups.h"
#include "season/battlepass/AddSeasonPointsMessage.h"
#include "season/battlepass/ui/AddSeasonPointsDebugButton.h"
#include "season/battlepass/ui/SeasonScreenBuilder.h"
#include "season/missions/ui/MissionsPopup.h"
#include "season/missions/ui/ProgressButtonController.h"
#include "tests/season/SeasonTestSupport.h"
#include "tests/season/ui/SeasonScreenKit.h"
#include "tests/support/XvfbDisplay.h"

namespace carrom::testing {
namespace {

// Builds a stage with the given premium rewards and one fixed free reward of 100 coins, so the
// free cell of a stage is at index 0 whichever premium list is passed. The list is taken by value
// and moved in.
Stage PremiumStage(int points, std::vector<StageReward> premium) {
    Stage stage;
    stage.PointsToUnlock = points;
    stage.FreeRewards = {{"Coins", 100, "", ""}};
    stage.PremiumRewards = std::move(premium);
    return stage;
}

// Keeps the X display for the window backend. SetUp creates it before the test body builds its
// engine, and as a fixture member it outlives everything in that body. For the headless backend
// the optional stays empty and no X server is started.
class SeasonScreenArt : public ::testing::TestWithParam<eng::Backend> {
protected:
    std::optional<XvfbDisplay> display;
    void SetUp() override {
        if (GetParam() == eng::Backend::Window) display.emplace();
    }
};

// With the pass owned and three stages reached, each premium cell stands on the card of its own reward
// code, framed in gold, with its amount written readably on it; free cells keep the plain card. The
// season's emblem shows beside its title. Both hidden developer buttons stay hidden.
TEST_P(SeasonScreenArt, PremiumCellsStandOnTheirRewardsCardsAndTheSeasonIconShows) {
    GlobalConfig config;
    // The thresholds are 0, 10, 20 and 90 points. The 25 points posted below reach the first three
    // stages and leave the fourth locked.
    config.BattlePassConfig.Seasons = {Season{
        "Monsoon",
        30,
        {PremiumStage(0, {{"Coins", 500, "", ""}}), PremiumStage(10, {{"Gems", 25, "", ""}, {"Chest", 0, "Gold", "r"}}),
         PremiumStage(20, {{"LuckyShot", 3, "", ""}, {"Power", 40, "", ""}}),
         PremiumStage(90, {{"Gems", 50, "", ""}})}}};
    auto remote = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", config);
    auto file = std::make_shared<BattlePassSaveFile>();
    std::shared_ptr<BattlePassEngine> pass;
    SeasonScreenController* controller = nullptr;
    SeasonScreen season(
        [&](MenuScreen& s, eng::Scene&, eng::SceneObject& canvas) {
            auto& project = s.engine.Service<eng::ProjectContext>().GetContainer();
            pass = std::make_shared<BattlePassEngine>(project.Get<IEventBus>(), file, remote,
                                                      std::make_shared<FakeRewardAds>());
            // Bound before Build is called, so the pass is already in the container when the
            // screen is made.
            project.Bind<BattlePassEngine>().FromInstance(pass);
            controller = &SeasonScreenBuilder::Build(canvas, nullptr);
        },
        GetParam());
    MenuScreen& screen = season.screen;
    auto& driver = screen.driver;
    controller->SetPopupController(&season.Popups());
    file->Data().ownsBattlePass.SetValue(true);
    screen.Bus().Post(AddSeasonPointsMessage(25, true));
    // Each call moves the shown level on by one stage: from 0, two calls give 2, the last stage
    // that 25 points reach. With the shown level caught up, the screen has no unlocks left to play
    // when the picture is taken.
    pass->UpdateCurrentLevel();
    pass->UpdateCurrentLevel();
    ASSERT_EQ(pass->CurrentLevel(), 2);

    eng::Forget(controller->ShowAsync());
    driver.Seconds(1.5);
    // Both backends run this same body, so the prefix keeps one run's screenshot from replacing
    // the other's.
    const std::string prefix = GetParam() == eng::Backend::Window ? "window-" : "headless-";
    Picture shown(driver.Screenshot(prefix + "season-premium"));

    // The emblem: the queen's red medallion with its gold star, beside the title and clear of it.
    const auto icon = driver.ScreenRectOf("SeasonScreen/Panel/SeasonIcon");
    EXPECT_GT(shown.Count(PixelRect::Of(icon), Rgb::Hex(0xc8323a), 30), 300) << "the medallion is drawn";
    EXPECT_GT(shown.Count(PixelRect::Of(icon), Rgb::Hex(0xf5c542), 30), 80) << "its star is drawn";
    EXPECT_LE(icon.x + icon.width, driver.ScreenRectOf("SeasonScreen/Panel/Title").x);
    const auto& title = driver.Get<eng::Text>("SeasonScreen/Panel/Title");
    // Both widths are in the label's own units, so no conversion to screen pixels is needed here.
    EXPECT_LE(title.PreferredWidth(), title.GetObject().GetComponent<eng::RectTransform>()->GetRect().width)
        << "the season's name fits its label";
    const auto titleRect = driver.ScreenRectOf("SeasonScreen/Panel/Title");
    EXPECT_LE(titleRect.x + titleRect.width, driver.ScreenRectOf("SeasonScreen/Panel/Missions").x)
        << "and stays clear of the missions button";

    // Stage and order locate the cell, code selects its "Premium..." card, fill is that card's
    // colour and kind is the text expected on it. For the chest that text is the chest's own kind,
    // "Gold", and not its code.
    struct Case {
        int stage, order;
        const char* code;
        unsigned fill;
        const char* kind;
    } cases[] = {{0, 0, "Coins", 0x6b4a12, "Coins"},
                 {1, 0, "Gems", 0x145a64, "Gems"},
                 {1, 1, "Chest", 0x4a2a6b, "Gold"},
                 {2, 0, "LuckyShot", 0x6b1a22, "Lucky Shot"},
                 {2, 1, "Power", 0x1f5a30, "Power"}};
    const auto& stages = controller->Stages();
    // Stops the test here if the count is off, since the loops below index the list without
    // checking.
    ASSERT_EQ(stages.size(), 4u);
    for (const Case& c : cases) {
        auto& cell = *stages[c.stage]->PremiumContainer()->Children()[c.order];
        EXPECT_TRUE(cell.FindChild(std::string("Premium") + c.code)->ActiveSelf()) << c.code;
        const auto rect = PixelRect::Of(driver.ScreenRectOf(cell));
        // The tolerance is tighter than the 30 used for gold because some fills are near each
        // other: the coins and lucky-shot cards share the red value 0x6b and differ mainly in
        // green, 0x4a against 0x1a.
        EXPECT_GT(shown.Count(rect, Rgb::Hex(c.fill), 12), 1500) << c.code << " stands on its own colour";
        EXPECT_GT(shown.Count(rect, Rgb::Hex(0xf5c542), 30), 300) << c.code << " is framed in gold";
        // The chest reward has an amount of 0, so there is no number to look for on its cell.
        if (std::string(c.code) != "Chest") {
            // A single digit ("3") is some 20 pixels at this size.
            EXPECT_GT(
                shown.Count(PixelRect::Of(driver.ScreenRectOf(*cell.FindChild("Amount"))), Rgb::Hex(0xffffff), 60), 12)
                << c.code << "'s amount is written on it";
        }
        EXPECT_GT(shown.Count(PixelRect::Of(driver.ScreenRectOf(*cell.FindChild("Kind"))), Rgb::Hex(0xb8c7dd), 40), 20)
            << c.code << "'s kind is written on it";
        EXPECT_EQ(cell.FindChild("Kind")->GetComponent<eng::Text>()->GetText(), c.kind);
    }
    // Measured inside the Icon child and not over the whole cell, where the gold frame alone
    // already passes the same threshold of 300 in the loop above.
    const auto shot =
        PixelRect::Of(driver.ScreenRectOf(*stages[2]->PremiumContainer()->Children()[0]->FindChild("Icon")));
    EXPECT_GT(shown.Count(shot, Rgb::Hex(0xf5c542), 30), 300) << "lucky shots show the golden striker";
    for (int stage = 0; stage < 3; ++stage) {
        auto& free = *stages[stage]->FreeContainer()->Children()[0];
        // The free reward is coins as well, so the fill of the premium coins card is the colour
        // that would show up if the free cell had been given a premium card.
        EXPECT_EQ(shown.Count(PixelRect::Of(driver.ScreenRectOf(free)), Rgb::Hex(0x6b4a12), 12), 0)
            << "free cells keep the plain card";
    }
    EXPECT_FALSE(driver.Get("SeasonScreen/Panel/AddPoints").ActiveSelf()) << "the developer's button stays hidden";

    // A mission slot carries its developer's button hidden too.
    auto& popup =
        screen.engine.Service<eng::AssetCatalog>().Instantiate(GamePopups::KeyOf("MissionsPopup"), screen.canvas);
    popup.SetActive(true);
    driver.Frames(1);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_FALSE(driver.Get("MissionsPopup/Panel/Slot" + std::to_string(slot) + "/ProgressButton").ActiveSelf())
            << slot;
}

// GoogleTest needs parameter names that are unique and alphanumeric; these make a failing backend
// readable in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, SeasonScreenArt, ::testing::Values(eng::Backend::Headless, eng::Backend::Window),
                         [](const auto& info) { return info.param == eng::Backend::Window ? "Window" : "Headless"; });

// The developer's season-points button: hidden from its creation; its click adds its points counted up
// (not at once); once destroyed it leaves no handler on the button.
TEST(AddSeasonPointsDebugButton, HiddenPostsCountedUpPointsAndLetsGoOfItsButton) {
    MenuScreen screen([](MenuScreen&, eng::Scene&, eng::SceneObject&) {});
    auto& driver = screen.driver;
    auto bus = screen.SceneContainer().Get<IEventBus>();
    Recorder<AddSeasonPointsMessage> posted(bus);
    auto& button =
        menu_look::TextButton(*screen.canvas, "AddPoints", "", menu_look::ButtonStyle::Secondary, {0, 0}, {140, 70});
    auto& holder = eng::SceneObject::Create("Debug", screen.canvas);
    auto& debug = holder.AddComponent<AddSeasonPointsDebugButton>();
    debug.Construct(bus);
    // Hands the component a button that sits on another object. Hiding must therefore act on the
    // button given, and destroying the holder later leaves the button alive to be asked for its
    // listeners.
    debug.SetParts(&button, nullptr);
    debug.SetPointsAmount(75);
    button.OnClick().AddListener([&debug] { debug.OnClick(); });
    EXPECT_FALSE(button.GetObject().ActiveSelf());
    // Its own object's button when none is given.
    auto& own =
        menu_look::TextButton(*screen.canvas, "Own", "", menu_look::ButtonStyle::Secondary, {0, 200}, {140, 70});
    // Neither Construct nor SetParts is called on this one: being hidden must not depend on a bus
    // or on parts.
    own.GetObject().AddComponent<AddSeasonPointsDebugButton>();
    EXPECT_FALSE(own.GetObject().ActiveSelf());

    // The button is inactive, so the click is raised on its event and not tapped on the screen.
    button.OnClick().Invoke();
    ASSERT_EQ(posted.messages.size(), 1u);
    EXPECT_EQ(posted.messages[0].Amount(), 75);
    EXPECT_FALSE(posted.messages[0].InstantChange());

    holder.Destroy();
    // A frame passes before the count, so the check holds whether the destruction acts at once or
    // at the end of the frame.
    driver.Frames(1);
    EXPECT_EQ(button.OnClick().ListenerCount(), 0u);
}

// The developer's progress button of a mission slot: hidden from its creation, its own object's button
// taken when none is given; once destroyed it leaves no handler on the button.
TEST(ProgressButtonController, HiddenAndLetsGoOfItsButton) {
    MenuScreen screen([](MenuScreen&, eng::Scene&, eng::SceneObject&) {});
    auto& driver = screen.driver;
    auto& button =
        menu_look::TextButton(*screen.canvas, "Progress", "+1", menu_look::ButtonStyle::Secondary, {0, 0}, {80, 70});
    auto& controller = button.GetObject().AddComponent<ProgressButtonController>();
    EXPECT_FALSE(button.GetObject().ActiveSelf());
    EXPECT_EQ(controller.Button(), &button);
    // Gives the button at least one listener, so that the zero at the end shows a removal and not
    // merely an empty list.
    button.OnClick().AddListener([] {});
    // Destroys the component only; its object and the button on it remain, so the listeners can
    // still be counted.
    controller.Destroy();
    driver.Frames(1);
    EXPECT_EQ(button.OnClick().ListenerCount(), 0u);
}

}  // namespace
}  // namespace carrom::testing
