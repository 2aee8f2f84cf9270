#include <gtest/gtest.h>

#include "chests/luckyshot/LuckyShotInfo.h"
#include "chests/luckyshot/UpdateLuckyShotMessage.h"
#include "framework/core/IEventBus.h"
#include "tests/menus/RoadRun.h"
#include "tests/support/Picture.h"

namespace carrom::testing {
namespace {

struct LuckyButton {
    explicit LuckyButton(Road& road) : road(road) {}
    std::string Title() { return road.driver.Get<eng::Text>("LuckyShot/Title").GetText(); }
    std::string Description() { return road.driver.Get<eng::Text>("LuckyShot/Description").GetText(); }
    bool Indicator() { return road.Shown("LuckyShot/Indicator"); }
    std::shared_ptr<LuckyShotInfo> Info() {
        return road.engine.Service<eng::ProjectContext>().GetContainer().Get<LuckyShotInfo>();
    }
    Road& road;
};

// A fresh save offers the free shot with the dot; once it is spent the home page counts down to the
// refill without the dot, and at the deadline the free shot is back.
TEST(LuckyShotButton, FreeShotCountsDownAfterUseAndComesBackAtTheDeadline) {
    TestDataFolder folder;
    Road road(folder.path, 50);
    LuckyButton button(road);
    ASSERT_TRUE(road.Shown("LuckyShot"));
    EXPECT_EQ(button.Title(), "Lucky shot");
    EXPECT_EQ(button.Description(), "Free shot!");
    EXPECT_TRUE(button.Indicator());

    // The caption and the dot are drawn inside the button.
    road.driver.Frames(5);
    Picture picture(road.driver.Screenshot("lucky-shot-free"));
    const auto box = road.driver.ScreenRectOf("LuckyShot");
    const auto title = road.driver.ScreenRectOf("LuckyShot/Title");
    const auto dot = road.driver.ScreenRectOf("LuckyShot/Indicator");
    for (const auto& part : {title, road.driver.ScreenRectOf("LuckyShot/Description"), dot}) {
        EXPECT_GE(part.x, box.x);
        EXPECT_GE(part.y, box.y);
        EXPECT_LE(part.x + part.width, box.x + box.width);
        EXPECT_LE(part.y + part.height, box.y + box.height);
    }
    EXPECT_TRUE(picture.Contains(PixelRect::Of(title), Rgb::Hex(0xffffff), 30, 40)) << "white title letters";
    EXPECT_TRUE(picture.Contains(PixelRect::Of(dot), Rgb::Hex(0xc8323a), 30, 20)) << "the red dot";

    const auto hours = road.engine.Service<eng::ProjectContext>().GetContainer().Get<LuckyShotConfig>()->HoursTimer();
    ASSERT_EQ(button.Info()->ConsumeShot(), LuckyShotStatus::AvailableFree);
    road.engine.Scenes().LoadSceneImmediate(MainMenuScene::Name);
    road.driver.Frames(3);
    EXPECT_FALSE(button.Indicator());
    EXPECT_EQ(button.Title(), "Lucky shot");
    road.driver.Seconds(2);
    char expected[32];
    std::snprintf(expected, sizeof expected, "Free in %02d:59:5", hours - 1);
    EXPECT_NE(button.Description().find(expected), std::string::npos) << button.Description();
    road.driver.Screenshot("lucky-shot-countdown");

    // The deadline passes on the clock while the game runs.
    road.clock->Advance(eng::TimeSpan::FromHours(hours) - eng::TimeSpan::FromSeconds(30));
    road.driver.Frames(20);
    EXPECT_FALSE(button.Indicator()) << "half a minute before the deadline";
    road.clock->Advance(eng::TimeSpan::FromSeconds(31));
    road.driver.Frames(20);
    EXPECT_TRUE(button.Indicator());
    EXPECT_EQ(button.Title(), "Lucky shot");
    EXPECT_EQ(button.Description(), "Free shot!");
}

// Golden shots granted elsewhere show at once with their count when the change is posted, and stop a
// running countdown from writing over them.
TEST(LuckyShotButton, GrantedGoldenShotsShowTheirCountAtOnce) {
    TestDataFolder folder;
    Road road(folder.path, 50);
    LuckyButton button(road);
    button.Info()->ConsumeShot();
    road.engine.Scenes().LoadSceneImmediate(MainMenuScene::Name);
    road.driver.Frames(3);
    ASSERT_FALSE(button.Indicator());

    road.save->Data().premiumShotsAmount += 3;
    road.save->Save();
    EXPECT_FALSE(button.Indicator()) << "nothing told the button yet";
    road.engine.Service<eng::ProjectContext>().GetContainer().Get<IEventBus>()->Post(UpdateLuckyShotMessage{});
    EXPECT_TRUE(button.Indicator());
    EXPECT_EQ(button.Title(), "Golden shots");
    EXPECT_EQ(button.Description(), "3 left");
    road.driver.Frames(5);
    road.driver.Screenshot("lucky-shot-golden");

    road.clock->Advance(eng::TimeSpan::FromSeconds(5));
    road.driver.Frames(30);
    EXPECT_EQ(button.Description(), "3 left") << "the paused countdown no longer writes the line";
}

}  // namespace
}  // namespace carrom::testing
