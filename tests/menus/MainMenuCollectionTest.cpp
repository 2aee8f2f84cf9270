#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/inventory/InventoryController.h"
#include "menus/profile/ProfileController.h"
#include "menus/profile/ProfileWidgets.h"
#include "tests/menus/RoadRun.h"

namespace carrom::testing {
namespace {

bool CanvasOn(Road& road, const std::string& path) {
    auto* canvas = road.driver.Get(path).GetComponent<eng::Canvas>();
    return canvas && canvas->Enabled() && road.Shown(path);
}

// The main menu's collection: the Inventory tab opens the inventory screen with its pages built, the
// player's card opens the profile with its widgets showing the equipped striker, piece set and level,
// and the profile's ways to the strikers and pieces land on those inventory pages.
TEST(MainMenuCollection, TheInventoryTabAndTheProfileOpenTheRealScreens) {
    TestDataFolder folder;
    Road road(folder.path, 50);
    UiDriver& driver = road.driver;
    EXPECT_FALSE(CanvasOn(road, "InventoryPage/Inventory"));
    EXPECT_FALSE(road.Shown("LuckyShot")) << "no lucky-shot scene is registered";
    driver.Screenshot("main-home");

    driver.Tap("TabBar/Inventory", 10);
    ASSERT_TRUE(CanvasOn(road, "InventoryPage/Inventory"));
    auto* inventory = driver.Get("InventoryPage/Inventory").GetComponent<InventoryController>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_FALSE(inventory->Strikers()->Buttons().empty()) << "the striker cards are built on show";
    EXPECT_TRUE(road.Shown("InventoryPage/Inventory/Strikers/StrikerDefault"));
    driver.Screenshot("main-inventory");
    driver.PressBack(10);
    EXPECT_FALSE(CanvasOn(road, "InventoryPage/Inventory"));
    EXPECT_TRUE(road.Shown("HomeContent"));

    driver.Tap("ProfileCard", 10);
    ASSERT_TRUE(CanvasOn(road, "ProfileCanvas/Profile"));
    EXPECT_EQ(driver.Get<eng::Text>("ProfileCanvas/Profile/StrikerInfo/Name").GetText(), "Classic Striker");
    EXPECT_FALSE(driver.Get<eng::Text>("ProfileCanvas/Profile/PuckInfo/Name").GetText().empty());
    EXPECT_EQ(driver.Get<eng::Text>("ProfileCanvas/Profile/Card/LevelXp").GetText(), "0 / 50 XP");
    Picture profile(driver.Screenshot("main-profile"));
    // The striker's picture stands where its image is.
    auto striker = driver.ScreenPointOf("ProfileCanvas/Profile/StrikerInfo/Striker");
    EXPECT_FALSE(profile.Contains(PixelRect::Around(striker.x, striker.y, 3), Rgb::Hex(0x14213d), 8));

    // Experience moves the bar at once, wherever it came from.
    road.save->Data().xpAmount.SetValue(40);
    driver.Frames(2);
    EXPECT_EQ(driver.Get<eng::Text>("ProfileCanvas/Profile/Card/LevelXp").GetText(), "40 / 50 XP");
    EXPECT_FLOAT_EQ(driver.Get("ProfileCanvas/Profile/Card/LevelBar").GetComponent<eng::Slider>()->Value(), 40);

    driver.Tap("ProfileCanvas/Profile/Pucks", 10);
    EXPECT_FALSE(CanvasOn(road, "ProfileCanvas/Profile"));
    ASSERT_TRUE(CanvasOn(road, "InventoryPage/Inventory"));
    EXPECT_EQ(inventory->View()->ShownPage(), InventoryTabType::Pucks);
    driver.Screenshot("main-inventory-pucks");

    // Back from the profile, by its button and by the back key, shows the home page again.
    driver.Tap("TabBar/Home", 10);
    driver.Tap("ProfileCard", 10);
    ASSERT_TRUE(CanvasOn(road, "ProfileCanvas/Profile"));
    driver.PressBack();
    driver.Frames(10);
    EXPECT_FALSE(CanvasOn(road, "ProfileCanvas/Profile"));
    driver.Tap("ProfileCard", 10);
    driver.Tap("ProfileCanvas/Profile/Back", 10);
    EXPECT_FALSE(CanvasOn(road, "ProfileCanvas/Profile"));
    EXPECT_TRUE(road.Shown("HomeContent"));
}

}  // namespace
}  // namespace carrom::testing
