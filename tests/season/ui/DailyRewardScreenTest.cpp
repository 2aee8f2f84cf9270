/*
 * Runs the daily reward calendar from two saved days to a third one collected through the popup. A
 * hand-set clock, a save file and a config are bound first, then the screen is built over them, so
 * the cells, the texts and the opening button's mark follow from known data. The test keeps its
 * own pointer to the save file and compares it with the screen after each step: showing, tapping
 * Get, and closing the reward popup. The balance is read before the tap and twice after it, which
 * is how a second payment would show.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/ManualClock.h"
#include "foundation/game/UserData.h"
#include "foundation/save/local/FileIOHelper.h"
#include "menus/popups/RewardController.h"
#include "season/daily/ui/DailyRewardScreen.h"
#include "tests/season/ui/SeasonScreenKit.h"

namespace carrom::testing {
namespace {

// Seven entries, one for each cell of the calendar. The third begins with 200, the sum the coin
// balance gains when day 3 is collected.
GlobalConfig Cycle() {
    GlobalConfig config;
    config.DailyRewards = {{100, 0}, {0, 3}, {200, 0}, {250, 0}, {300, 0}, {400, 0}, {500, 5}};
    return config;
}

// The screen of a third day in a row: days 1 and 2 already collected, today's cell focused with its
// Get button, the four days ahead dated; collecting through the reward popup pays once, and saves.
TEST(DailyRewardScreen, TodayJoinsTheCalendarAndItsCellPaysThroughTheRewardPopupOnce) {
    // At noon UTC the date is 3 March in UTC and also in local zones up to twelve hours behind or
    // less than twelve ahead. The saved days are local dates, so 3 March follows directly on the
    // two of them.
    auto clock =
        std::make_shared<eng::ManualClock>(eng::DateTime::FromCivil(2024, 3, 3, 12, 0, 0, 0, eng::DateTimeKind::Utc));
    auto daily = std::make_shared<DailyRewardSaveFile>();
    // Days count from 1 and the rewards from 0, so 2 March takes entry 1 of the cycle.
    for (int day = 1; day <= 2; ++day) {
        DateDailyReward entry;
        entry.SetDate(eng::DateTime::FromCivil(2024, 3, day, 0, 0, 0, 0, eng::DateTimeKind::Local));
        entry.Reward = Cycle().DailyRewards[day - 1];
        entry.Activated = entry.Collected = true;
        daily->Data().Rewards.push_back(entry);
    }
    auto remote = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", Cycle());
    DailyRewardController* controller = nullptr;
    eng::SceneObject* mark = nullptr;  // the opening button's mark
    // The builder fills controller and mark through its captures, and both are dereferenced right
    // after the constructor. Inside it the clock and the bindings come before Build, so the screen
    // is made with them in place.
    SeasonScreen season([&](MenuScreen& s, eng::Scene& scene, eng::SceneObject& canvas) {
        s.engine.Service<eng::Clock>().SetSource(clock);
        auto& project = s.engine.Service<eng::ProjectContext>().GetContainer();
        project.Bind<DailyRewardSaveFile>().FromInstance(daily);
        project.Bind<RemoteGlobalConfig>().FromInstance(remote);
        DailyRewardScreen::RegisterTemplates(s.engine.Service<eng::AssetCatalog>());
        static const eng::Template cell(DailyRewardScreen::CellKey, DailyRewardScreen::BuildCell);
        mark = &eng::SceneObject::Create("DailyMark", &canvas);
        controller = &DailyRewardScreen::Build(canvas, cell, mark);
        controller->SetRewardController(
            &eng::SceneObject::Create("RewardController", scene).AddComponent<RewardController>());
    });
    MenuScreen& screen = season.screen;
    auto& driver = screen.driver;
    EXPECT_FALSE(mark->ActiveSelf()) << "from the saved days alone";

    // The task is not awaited; the frames driven next carry the opening on.
    eng::Forget(controller->ShowAsync());
    driver.Frames(4);
    auto& content = driver.Get("DailyRewardScreen/Panel/List/Content");
    ASSERT_EQ(content.Children().size(), 7u);
    auto cell = [&](int i) -> eng::SceneObject& { return *content.Children()[i]; };
    EXPECT_EQ(daily->Data().Rewards.size(), 3u) << "today is day 3";
    EXPECT_TRUE(cell(2).GetComponentInChildren<eng::Button>() != nullptr);
    EXPECT_EQ(driver.Get<eng::Text>("DailyRewardScreen/Panel/ButtonText").GetText(), "Collect your reward!");
    EXPECT_TRUE(mark->ActiveSelf());
    Picture before(driver.Screenshot("daily-today"));
    const auto line = driver.ScreenRectOf("DailyRewardScreen/Panel/ButtonText");
    // The strip spans the picture's full width at the height of the button text, so a dot to
    // either side of the words would be counted as well.
    EXPECT_EQ(before.Count({0, int(line.y), before.Width(), int(line.height)}, Rgb::Hex(0xc8323a), 40), 0)
        << "no alert dot on the screen itself: the mark is the opening button's";
    const auto today = driver.ScreenRectOf(cell(2));
    EXPECT_GT(before.Count(PixelRect::Of(today), StrikerBlue, 20), 2000) << "today's cell is the blue one";
    const auto amount = driver.ScreenRectOf(*cell(2).FindChild("Reward"));
    EXPECT_GT(before.Count(PixelRect::Of(amount), Rgb::Hex(0xffffff), 60), 40) << "its amount is written on it";
    const auto get = driver.ScreenRectOf(*cell(2).FindChild("Get"));
    EXPECT_TRUE(today.Contains({get.x + get.width / 2, get.y + get.height / 2})) << "the Get button is on the cell";
    EXPECT_EQ(cell(3).FindChild("AvailableOn")->GetComponent<eng::Text>()->GetText(), "The reward\nwill open on 04.03");

    const int coins = screen.save->Data().coinsAmount.Value();
    driver.Tap(driver.ScreenPointOf(*cell(2).FindChild("Get")));
    driver.Frames(2);
    // Two frames after the tap the day is collected and paid, before the popup is waited for: the
    // payment doesn't depend on the popup's Collect button.
    EXPECT_TRUE(daily->Data().Rewards[2].Collected);
    EXPECT_EQ(screen.save->Data().coinsAmount.Value(), coins + 200);
    driver.Until([&] {
        auto* popup = screen.Cached<TakeYourRewardPopup>();
        return popup && popup->IsReady();
    });
    driver.Screenshot("daily-reward-popup");
    driver.Tap("TakeYourRewardPopup/Collect");
    driver.Seconds(0.5);
    EXPECT_TRUE(cell(2).FindChild("Collected")->ActiveSelf());
    EXPECT_FALSE(cell(2).FindChild("Get")->ActiveSelf());
    EXPECT_EQ(driver.Get<eng::Text>("DailyRewardScreen/Panel/ButtonText").GetText(), "New reward tomorrow");
    EXPECT_FALSE(mark->ActiveSelf());
    EXPECT_EQ(screen.save->Data().coinsAmount.Value(), coins + 200) << "paid once";
    driver.Screenshot("daily-collected");
}

}  // namespace
}  // namespace carrom::testing
