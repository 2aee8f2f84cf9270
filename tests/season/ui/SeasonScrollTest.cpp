#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Canvas.h"
#include "framework/core/IEventBus.h"
#include "season/battlepass/AddSeasonPointsMessage.h"
#include "season/battlepass/ui/SeasonScreenController.h"
#include "tests/season/SeasonGameKit.h"

namespace carrom::testing {
namespace {

// The season screen opened from the home page after matches brought points: the reached stages unlock,
// then a drag anywhere on the list, between its rows too, scrolls the shipped season to its last stage.
TEST(SeasonScreen, TheShippedSeasonScrollsToItsLastStageInTheGame) {
    SeasonGame game;
    auto& driver = *game.driver;
    game.Get<IEventBus>()->Post(AddSeasonPointsMessage(95, true));
    driver.Tap("HomeContent/Season");
    ASSERT_TRUE(driver.Until(
        [&] {
            auto* screen = driver.Find("SeasonScreen");
            auto* canvas = screen ? screen->GetComponent<eng::Canvas>() : nullptr;
            return canvas && canvas->Enabled() && screen->ActiveInHierarchy();
        },
        300));
    driver.Seconds(8);
    auto& controller = driver.Get<SeasonScreenController>("SeasonScreen");
    ASSERT_GT(controller.Stages().size(), 6u);
    EXPECT_FALSE(controller.IsUnlocking());
    EXPECT_FALSE(driver.Get("SeasonScreen/Panel/Block").ActiveSelf()) << "the unlocks have let go of the input";
    const auto list = driver.ScreenRectOf("SeasonScreen/Panel/List");
    auto& last = controller.Stages().back()->GetObject();
    const eng::Vec2 middle{list.x + list.width / 2, list.y + list.height / 2};

    for (size_t i = 0; i < controller.Stages().size(); ++i) {
        driver.Drag(middle, {middle.x, middle.y - list.height / 2}, 10, 10);
    }
    driver.Seconds(1);
    const auto shown = driver.ScreenRectOf(last);
    driver.Screenshot("shipped-season-at-its-end");
    EXPECT_GE(shown.y + 1, list.y) << "the last stage is in view";
    EXPECT_LE(shown.y + shown.height, list.y + list.height + 1) << "the last stage is in view";
}

}  // namespace
}  // namespace carrom::testing
