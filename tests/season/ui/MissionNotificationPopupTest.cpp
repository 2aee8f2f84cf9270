/*
 * Plays the mission notification twice, once for a step that leaves the mission unfinished and
 * once for the step that reaches its target. The test drives time in fixed stretches and reads the
 * popup's parts between them, so its checks follow the order of the animation: old count, moving
 * bar, new count, closing. Changing those durations in the popup means changing the stretches
 * here.
 */
#include <gtest/gtest.h>

#include "season/missions/ui/MissionNotificationPopup.h"
#include "tests/season/ui/SeasonScreenKit.h"

namespace carrom::testing {
namespace {

// A step from 2 to 3 of 5: first 2/5 on a bar at 0.4, then the bar runs to 0.6 and the text becomes
// 3/5; the popup closes by itself without the completion mark. A step to the target ends on the mark.
TEST(MissionNotificationPopup, RunsTheBarFromTheOldCountToTheNewAndMarksAFinishedMission) {
    SeasonScreen season;
    MenuScreen& screen = season.screen;
    auto& driver = screen.driver;
    auto shown = season.Popups().ShowPopUpAsync<MissionNotificationPopup>(
        MissionNotificationPopupData{"Pot", "Pot 10 pieces", 2, 3, 5}, {});
    driver.Frames(3);
    auto& count = driver.Get<eng::Text>("MissionNotificationPopup/Panel/Progress/Count");
    auto& bar = driver.Get<eng::Slider>("MissionNotificationPopup/Panel/Progress/Bar");
    EXPECT_EQ(count.GetText(), "2/5");
    // The tolerance lets the bar have set off already in the three frames, yet keeps it well short
    // of 0.6.
    EXPECT_NEAR(bar.Value(), 0.4f, 0.05f);
    EXPECT_EQ(driver.Get<eng::Text>("MissionNotificationPopup/Panel/Aim").GetText(), "Pot 10 pieces");

    driver.Seconds(0.9);
    EXPECT_NEAR(bar.Value(), 0.6f, 1e-4f);
    Picture picture(driver.Screenshot("toast-progress"));
    const auto sign = driver.ScreenRectOf("MissionNotificationPopup/Panel/Sign");
    EXPECT_GT(picture.Count(PixelRect::Of(sign), Ivory, 20), 300) << "the puck sign of a pot mission";
    const auto aim = driver.ScreenRectOf("MissionNotificationPopup/Panel/Aim");
    EXPECT_GT(picture.Count(PixelRect::Of(aim), Rgb::Hex(0xffffff), 60), 40) << "the aim is written on the panel";
    EXPECT_FALSE(sign.Overlaps(aim));
    // The bar has reached its end at 0.9 s; the new count is read 0.4 s later, and the closing 0.8
    // s after that.
    driver.Seconds(0.4);
    EXPECT_EQ(count.GetText(), "3/5");
    driver.Seconds(0.8);
    auto* popup = screen.Cached<MissionNotificationPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsActive()) << "closed by itself";
    EXPECT_FALSE(driver.Get("MissionNotificationPopup/Panel/Complete").ActiveSelf());

    // From 4 to 5 of 5 reaches the target, so the mark takes the place of the progress row.
    season.Popups().ShowPopUpAsync<MissionNotificationPopup>(
        MissionNotificationPopupData{"Win", "Win 5 matches", 4, 5, 5}, {});
    driver.Seconds(1.7);
    EXPECT_TRUE(driver.Get("MissionNotificationPopup/Panel/Complete").ActiveSelf());
    EXPECT_FALSE(driver.Get("MissionNotificationPopup/Panel/Progress").ActiveSelf());
    driver.Seconds(0.45);  // the white flash has faded
    Picture done(driver.Screenshot("toast-complete"));
    EXPECT_GT(done.Count(PixelRect::Of(driver.ScreenRectOf("MissionNotificationPopup/Panel/Complete")), MarkGreen, 30),
              200)
        << "the completion mark";
    EXPECT_GT(done.Count(PixelRect::Of(driver.ScreenRectOf("MissionNotificationPopup/Panel/Sign")), StrikerBlue, 30),
              300)
        << "the list sign of a win mission";
    driver.Seconds(1.0);
    // This pointer was taken after the first showing, so the check relies on a closed popup
    // staying alive in the cache.
    EXPECT_FALSE(popup->IsActive());
}

}  // namespace
}  // namespace carrom::testing
