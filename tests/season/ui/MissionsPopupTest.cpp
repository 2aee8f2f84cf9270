/*
 * Takes the missions popup through a whole session on a real save handler, once per display
 * backend. Progress messages posted on the bus change the handler's missions, and the open popup
 * and the menu button's indicator show the result; taps on the popup collect rewards back into the
 * balance and the chest. The steps build on each other: the counts, the chest points and the state
 * of each slot carry over from one part to the next, so a step added or removed early shifts the
 * numbers expected later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/game/ChestsSaveFile.h"
#include "foundation/game/UserData.h"
#include "foundation/save/local/FileIOHelper.h"
#include "season/missions/HandleMissionProgressMessage.h"
#include "season/missions/MissionsSaveHandler.h"
#include "season/missions/ui/MissionButtonController.h"
#include "season/missions/ui/MissionsPopup.h"
#include "tests/season/SeasonTestSupport.h"
#include "tests/season/ui/SeasonScreenKit.h"
#include "tests/support/XvfbDisplay.h"

namespace carrom::testing {
namespace {

// The aims read "Go <type> <text>".
GlobalConfig Config() {
    GlobalConfig config = RookieLeagueWithChest("Silver", 40);
    // The first three missions fill slots 0 to 2 in this order, which the checks on the slots rely
    // on. A reward lists coins, gems, MP and CP: the third mission pays 300 coins and 2 gems, and
    // its slot reads 15 MP and 10 CP.
    config.MissionsConfig = {3,
                             2,
                             1,
                             5,
                             4,
                             {MakeMission("Pot", "PotPuck", 3, "Undefined", {100, 0, 10, 5}),
                              MakeMission("Win", "WinInRow", 2, "Undefined", {200, 1, 10, 5}),
                              MakeMission("Win", "WinInRoom", 1, "Rookie", {300, 2, 15, 10}),
                              MakeMission("Misc", "SpendCoins", 500, "Undefined", {50, 0, 5, 5}),
                              MakeMission("Play", "PlayWithStriker", 2, "Rare", {50, 0, 5, 5})}};
    return config;
}

// Loads into a fresh UserData instead of asking the live save, so it tells what has really been
// written to storage at that moment.
int StoredCoins() {
    UserData stored;
    FileIOHelper::Load("UserData", stored);
    return stored.coinsAmount.Value();
}

class MissionsPopupRun : public ::testing::TestWithParam<eng::Backend> {
protected:
    // Filled for the window backend alone, and before the test body builds its screen. As a member
    // of the fixture it outlives the screen, which is a local of the body.
    std::optional<XvfbDisplay> display;
    void SetUp() override {
        if (GetParam() == eng::Backend::Window) display.emplace();
    }
    // The prefix keeps the pictures of the two backends apart; without it the second run would
    // reuse the names of the first.
    std::string Shot(const std::string& name) const {
        return (GetParam() == eng::Backend::Window ? "window-" : "headless-") + name;
    }
};

// The popup over a handler with three slots, the third one won and waiting to be collected.
TEST_P(MissionsPopupRun, ShowsEverySlotAdvancesWhileOpenAndCollectsIntoTheBalanceAndTheChest) {
    auto remote = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", Config());
    auto ads = std::make_shared<FakeRewardAds>();
    auto file = std::make_shared<MissionsSaveFile>();
    // Declared ahead of the screen but made inside its builder, because the handler needs the
    // screen's bus and save. It stays a concrete pointer here, while the container gets it as an
    // interface, so the test can reach the data and dispose of it.
    std::shared_ptr<MissionsSaveHandler> handler;
    SeasonScreen season(
        [&](MenuScreen& s, eng::Scene&, eng::SceneObject&) {
            auto bus = s.engine.Service<eng::ProjectContext>().GetContainer().Get<IEventBus>();
            auto chests = std::make_shared<ChestEngine>(bus, std::make_shared<ChestsSaveFile>(), remote, nullptr);
            handler = std::make_shared<MissionsSaveHandler>(file, remote, bus, chests, s.save, ads);
            auto& project = s.engine.Service<eng::ProjectContext>().GetContainer();
            project.Bind<IMissionsSaveHandler>().FromInstance(std::static_pointer_cast<IMissionsSaveHandler>(handler));
            project.Bind<IRewardAdsService>().FromInstance(std::static_pointer_cast<IRewardAdsService>(ads));
            project.Bind<RemoteGlobalConfig>().FromInstance(remote);
        },
        GetParam());
    MenuScreen& screen = season.screen;
    auto& driver = screen.driver;
    auto& bus = screen.Bus();
    // A reference to the handler's own data, not a copy: later checks see each change through it,
    // and the test writes the reserve and the chest kind through it too.
    MissionsData& data = handler->GetMissionsData();
    // The menu's missions button: its indicator goes on as a mission is finished.
    auto& menuButton = menu_look::TextButton(*screen.canvas, "MissionsButton", "Missions",
                                             menu_look::ButtonStyle::Secondary, {0, -700}, {300, 120});
    auto& indicator = eng::SceneObject::Create("Indicator", &menuButton.GetObject());
    auto& missionsButton = menuButton.GetObject().AddComponent<MissionButtonController>();
    missionsButton.SetParts(&indicator, &menuButton, &season.Popups());
    missionsButton.Construct(handler);
    EXPECT_FALSE(indicator.ActiveSelf());
    // The Rookie mission asks for a count of 1, so this single step finishes it and gives slot 2 a
    // reward to collect.
    bus.Post(HandleMissionProgressMessage("WinInRoom", 1, "Rookie"));
    EXPECT_TRUE(indicator.ActiveSelf()) << "on as soon as the step finishes a mission";

    // Opening: the slots' headings wait off the panel, then slide in from the bottom slot up, and the
    // popup is ready only once they rest.
    driver.Tap("MissionsButton");
    // A heading's local x is -1500 while it waits off the panel and 10 once it rests in its slot.
    auto titleX = [&](int slot) {
        return driver.Get("MissionsPopup/Panel/Slot" + std::to_string(slot) + "/Mission/Title")
            .GetTransform()
            .LocalPosition()
            .x;
    };
    // Each stage of the slide lasts a short while, so the flags gather what was seen over all the
    // polled frames. The last one records the wrong order, the top heading moving while the bottom
    // one still waits, and has to stay false.
    bool allOut = false, bottomFirst = false, topBeforeBottom = false;
    ASSERT_TRUE(driver.Until([&] {
        auto* popup = screen.Cached<MissionsPopup>();
        // The popup may not exist yet in the first frames after the tap, so a null pointer means
        // keep waiting.
        if (!popup || !popup->IsActive()) return false;
        if (!popup->IsReady()) {
            allOut = allOut || (titleX(0) == -1500 && titleX(1) == -1500 && titleX(2) == -1500);
            bottomFirst = bottomFirst || (titleX(2) > -1500 && titleX(0) == -1500);
            topBeforeBottom = topBeforeBottom || (titleX(0) > -1500 && titleX(2) == -1500);
        }
        return popup->IsReady();
    }));
    EXPECT_TRUE(allOut) << "every heading starts off the panel";
    EXPECT_TRUE(bottomFirst);
    EXPECT_FALSE(topBeforeBottom);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FLOAT_EQ(titleX(slot), 10) << slot;
        EXPECT_TRUE(driver.Get("MissionsPopup/Panel/Slot" + std::to_string(slot) + "/Mission/Title").ActiveSelf());
    }
    auto text = [&](const std::string& path) { return driver.Get<eng::Text>("MissionsPopup/Panel/" + path).GetText(); };
    EXPECT_EQ(text("Slot0/Mission/Title/Aim"), "Go PotPuck Undefined");
    EXPECT_EQ(text("Slot2/Mission/Title/Aim"), "Go WinInRoom Rookie");
    EXPECT_EQ(text("Slot2/Mission/Count"), "1/1");
    EXPECT_TRUE(driver.Get("MissionsPopup/Panel/Slot2/Mission/CollectObject").ActiveSelf());
    EXPECT_FALSE(driver.Get("MissionsPopup/Panel/Slot0/Mission/CollectObject").ActiveSelf());
    EXPECT_EQ(text("Chest/Count"), "0/40");
    Picture opened(driver.Screenshot(Shot("missions-open")));
    const auto aim = driver.ScreenRectOf("MissionsPopup/Panel/Slot0/Mission/Title/Aim");
    EXPECT_GT(opened.Count(PixelRect::Of(aim), Rgb::Hex(0xffffff), 60), 40) << "the aim is written in its slot";
    EXPECT_TRUE(driver.ScreenRectOf("MissionsPopup/Panel/Slot0").Contains({aim.x + 5, aim.y + 5}));
    EXPECT_FALSE(driver.Get("MissionsPopup/Panel/Slot0/Mission/Gems").ActiveSelf()) << "the first mission pays no gems";
    EXPECT_EQ(opened.Count(PixelRect::Of(driver.ScreenRectOf("MissionsPopup/Panel/Slot0/Mission/Gems")),
                           Rgb::Hex(0x3ec1d3), 30),
              0)
        << "and no gem is drawn where they would be";
    const auto collect = driver.ScreenRectOf("MissionsPopup/Panel/Slot2/Mission/CollectObject/Collect");
    EXPECT_GT(opened.Count(PixelRect::Of(collect), MarkGreen, 30), 500) << "the collect button is drawn";

    // A pot during the popup moves the first slot's count and bar.
    bus.Post(HandleMissionProgressMessage("PotPuck", 1, "Undefined"));
    // Long enough for the bar's fill of 0.5 s, so the value read next is the resting one, a third.
    driver.Seconds(0.7);
    EXPECT_EQ(text("Slot0/Mission/Count"), "1/3");
    EXPECT_NEAR(driver.Get<eng::Slider>("MissionsPopup/Panel/Slot0/Mission/Bar").Value(), 1.f / 3, 1e-3f);

    // Collecting: the coins are in the saved balance at once; the balance on the popup counts up to them.
    const int coins = screen.save->Data().coinsAmount.Value();
    driver.Tap("MissionsPopup/Panel/Slot2/Mission/CollectObject/Collect");
    EXPECT_EQ(screen.save->Data().coinsAmount.Value(), coins + 300);
    EXPECT_EQ(StoredCoins(), coins + 300) << "a quit during the count-up loses nothing";
    EXPECT_EQ(text("Coins/Value"), std::to_string(coins)) << "still to count up";
    // The coins and gems fly from the slot to their balances as they count up, the mission points to the
    // chest; the slot keeps its mission until the points have landed.
    auto distance = [&](const std::string& flight, const std::string& target) {
        const auto icon = driver.ScreenRectOf(*driver.Get("MissionsPopup/Panel/Slot2/Flights/" + flight).Children()[0]);
        const auto to = driver.ScreenRectOf("MissionsPopup/Panel/" + target);
        const float dx = (icon.x + icon.width / 2) - (to.x + to.width / 2);
        const float dy = (icon.y + icon.height / 2) - (to.y + to.height / 2);
        return std::sqrt(dx * dx + dy * dy);
    };
    EXPECT_EQ(text("Slot2/Mission/MP/Amount"), "15");
    EXPECT_EQ(text("Slot2/Mission/CP/Amount"), "10");
    driver.Seconds(0.3);
    for (const char* flight : {"Coins", "Gems", "MP"})
        EXPECT_TRUE(driver.Get(std::string("MissionsPopup/Panel/Slot2/Flights/") + flight).ActiveSelf()) << flight;
    // Taken 0.3 s into the flight and compared 0.6 s later, when each distance has to be under
    // half of this one.
    const float coinsEarly = distance("Coins", "Coins"), pointsEarly = distance("MP", "Chest/ChestHolder/PointsTarget");
    driver.Seconds(0.6);
    EXPECT_LT(distance("Coins", "Coins"), coinsEarly / 2) << "the coins are on their way to the balance";
    EXPECT_LT(distance("MP", "Chest/ChestHolder/PointsTarget"), pointsEarly / 2)
        << "the points are on their way to the chest";
    Picture flying(driver.Screenshot(Shot("missions-reward-flight")));
    const auto pointIcon = driver.ScreenRectOf(*driver.Get("MissionsPopup/Panel/Slot2/Flights/MP").Children()[0]);
    EXPECT_GT(flying.Count(PixelRect::Of(pointIcon), Rgb::Hex(0x3f6d9a), 30), 100)
        << "a mission point is drawn in flight";
    driver.Seconds(0.6);
    // About 1.5 s after the tap the count-up is still under way, so the shown number lies strictly
    // between the old balance and the new one.
    const int shown = std::stoi(text("Coins/Value"));
    EXPECT_GT(shown, coins);
    EXPECT_LT(shown, coins + 300);
    EXPECT_EQ(text("Slot2/Mission/Title/Aim"), "Go WinInRoom Rookie") << "the points are still flying";
    EXPECT_FLOAT_EQ(titleX(2), 10) << "the mission leaves only once they land";
    driver.Seconds(0.4);
    EXPECT_LT(distance("MP", "Chest/ChestHolder/PointsTarget"), 2.f) << "landed on the chest";
    driver.Seconds(2.0);
    EXPECT_EQ(text("Coins/Value"), std::to_string(coins + 300));
    EXPECT_EQ(text("Chest/Count"), "15/40");
    // The chest grows by the mission's 15 MP; its 10 CP are not part of this count.
    EXPECT_EQ(data.Chest.CurrentCount, 15);
    EXPECT_FALSE(indicator.ActiveSelf()) << "off once the finished mission is collected";
    EXPECT_TRUE(data.Missions[2].IsAvailable) << "refilled at once without videos";
    EXPECT_NE(text("Slot2/Mission/Title/Aim"), "Go WinInRoom Rookie");
    // Which mission refills the slot isn't fixed here: it must differ from the collected one, and
    // its target count is read from the data.
    EXPECT_EQ(text("Slot2/Mission/Count"), "0/" + std::to_string(data.Missions[2].Mission.MissionParams.Count));
    driver.Screenshot(Shot("missions-collected"));

    // The longest shipped aim keeps to one line inside its label, and the label stays clear of the swap button.
    auto& longest = driver.Get<eng::Text>("MissionsPopup/Panel/Slot1/Mission/Title/Aim");
    // Written straight into the label, leaving the mission itself as it was. Slot 1 is not read
    // again after these checks.
    longest.SetPlainText("Play with a Legendary striker");
    driver.Frames(1);
    const auto aimRect = driver.ScreenRectOf("MissionsPopup/Panel/Slot1/Mission/Title/Aim");
    EXPECT_LE(longest.PreferredWidth(), longest.GetObject().GetComponent<eng::RectTransform>()->GetRect().width);
    EXPECT_LE(aimRect.x + aimRect.width, driver.ScreenRectOf("MissionsPopup/Panel/Slot1/Mission/Replace").x);
    // With the reserve spent and a video to be had, a collected slot waits: its countdown runs to the
    // reserve's return and its bar fills over the four-hour regain period.
    // The step that finishes it lets its collect button pop in after the bar; the end of a countdown
    // meanwhile stops the slot's update, and the pop ends at once at its full size. A finished mission
    // may still be swapped.
    bus.Post(HandleMissionProgressMessage("PotPuck", 2, "Undefined"));
    driver.Seconds(0.6);  // the bar's fill (0.5 s) and the pop's beginning
    auto& collectObject = driver.Get("MissionsPopup/Panel/Slot0/Mission/CollectObject");
    ASSERT_TRUE(collectObject.ActiveSelf());
    EXPECT_LT(collectObject.GetTransform().LocalScale().x, 1.f) << "popping in";
    // Raised by hand instead of waiting out a countdown. No frame is driven before the scale is
    // read again, so the pop has to be ended by the event itself and not by the next update.
    driver.Get("MissionsPopup/Panel/Slot0").GetComponent<MissionContainerView>()->OnTimerEnded.Raise();
    EXPECT_FLOAT_EQ(collectObject.GetTransform().LocalScale().x, 1.f) << "stopped at its end";
    driver.Frames(2);
    Picture finished(driver.Screenshot(Shot("missions-finished")));
    EXPECT_TRUE(driver.Get("MissionsPopup/Panel/Slot0/Mission/Replace").ActiveInHierarchy());
    EXPECT_GT(finished.Count(PixelRect::Of(driver.ScreenRectOf("MissionsPopup/Panel/Slot0/Mission/Replace")),
                             StrikerBlue, 30),
              500)
        << "the swap button is drawn beside the finished mission";
    driver.Seconds(1);
    // Both values must be in place before the tap, since collecting is what decides whether the
    // slot refills or waits. The earlier collection, made without videos, got its new mission at
    // once.
    data.Reserve = 0;
    ads->available = true;
    driver.Tap("MissionsPopup/Panel/Slot0/Mission/CollectObject/Collect");
    driver.Seconds(3.5);
    ASSERT_FALSE(data.Missions[0].IsAvailable);
    EXPECT_TRUE(driver.Get("MissionsPopup/Panel/Slot0/Waiting").ActiveInHierarchy());
    const std::string countdown = text("Slot0/Waiting/TimeLeft");
    // Finding the prefix at position 0 means the text starts with it. A few seconds into four
    // hours the countdown reads 03h 59m, and the seconds are left open because they depend on the
    // time driven.
    EXPECT_EQ(countdown.rfind("Next mission in 03h 59m", 0), 0u) << countdown;
    const float regained = driver.Get<eng::Slider>("MissionsPopup/Panel/Slot0/Waiting/Bar").Value();
    // The 3.5 s driven since the tap are about 0.0002 of the 14400 s period, far below the limit
    // of 0.01, which would take 144 s to reach.
    EXPECT_GE(regained, 0.f);
    EXPECT_LT(regained, 0.01f) << "the period has only begun";
    Picture waiting(driver.Screenshot(Shot("missions-waiting")));
    EXPECT_GT(waiting.Count(PixelRect::Of(driver.ScreenRectOf("MissionsPopup/Panel/Slot0/Waiting/TimeLeft")),
                            Rgb::Hex(0xffffff), 60),
              40)
        << "the countdown is written";

    // A chest kind the popup has no picture for shows none rather than failing the popup.
    data.Chest.ChestData.Type = "Platinum";
    // The kind was changed behind the popup's back, so the popup is initialized again to draw from
    // the altered data.
    screen.Cached<MissionsPopup>()->Initialize(data);
    for (const char* kind : {"Bronze", "Silver", "Gold"})
        EXPECT_FALSE(driver.Get(std::string("MissionsPopup/Panel/Chest/ChestHolder/") + kind).ActiveSelf()) << kind;
    // The 15 points from slot 2 and the 10 from the pot mission in slot 0.
    EXPECT_EQ(text("Chest/Count"), "25/40");

    driver.PressBack();
    driver.Seconds(0.5);
    EXPECT_FALSE(screen.Cached<MissionsPopup>()->IsActive());
    // Called while the screen still stands: the handler was declared before it, so at the end of
    // the test the screen goes first.
    handler->Dispose();
}

// Runs the whole session once per backend and names each run after it, so a failure tells which
// display it came from.
INSTANTIATE_TEST_SUITE_P(Backends, MissionsPopupRun, ::testing::Values(eng::Backend::Headless, eng::Backend::Window),
                         [](const auto& info) { return info.param == eng::Backend::Window ? "Window" : "Headless"; });

}  // namespace
}  // namespace carrom::testing
