#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "match/gameplay/IItemDataProvider.h"
#include "menus/inventory/InventoryController.h"
#include "menus/inventory/StrikerButton.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/navigation/SceneNavigator.h"
#include "menus/profile/ProfileController.h"
#include "menus/profile/ProfileWidgets.h"
#include "season/events/EquipPuckEventMessage.h"
#include "season/events/UpgradeStrikerEventMessage.h"
#include "tests/menus/RoadRun.h"
#include "tests/support/XvfbDisplay.h"

namespace carrom::testing {
namespace {

bool CanvasOn(Road& road, const std::string& path) {
    auto* canvas = road.driver.Get(path).GetComponent<eng::Canvas>();
    return canvas && canvas->Enabled() && road.Shown(path);
}

// The main menu's collection: the Inventory tab opens the inventory screen with its pages built, the
// player's card opens the profile with its widgets showing the equipped striker, piece set and level,
// and the profile's ways to the strikers and pieces land on those inventory pages.
void OpenTheCollectionScreens(eng::Backend backend) {
    TestDataFolder folder;
    Road road(folder.path, 50, backend);
    UiDriver& driver = road.driver;
    EXPECT_FALSE(CanvasOn(road, "InventoryPage/Inventory"));
    driver.Screenshot("main-home");

    driver.Tap("TabBar/Inventory", 10);
    ASSERT_TRUE(CanvasOn(road, "InventoryPage/Inventory"));
    auto* inventory = driver.Get("InventoryPage/Inventory").GetComponent<InventoryController>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_FALSE(inventory->Strikers()->Buttons().empty()) << "the striker cards are built on show";
    EXPECT_TRUE(road.Shown("InventoryPage/Inventory/Strikers/StrikerDefault"));
    EXPECT_EQ(driver.Get<eng::Text>("InventoryPage/Inventory/PowerCollector/Progress/Count").GetText(), "0/10");
    EXPECT_EQ(driver.Get<eng::Text>("InventoryPage/Inventory/PowerCollector/Progress/Rank").GetText(), "2");
    Picture inventoryShot(driver.Screenshot("main-inventory"));
    // The collector's power picture (Steady Hand's gold) and the striker card's white level segments.
    auto power = driver.ScreenRectOf("InventoryPage/Inventory/PowerCollector/Progress/Power");
    EXPECT_TRUE(inventoryShot.Contains(PixelRect::Of(power), Rgb::Hex(0xf5c542), 30, 20));
    auto& force = driver.Get("InventoryPage/Inventory/Strikers/StrikerDefault/Properties/ForceLine");
    auto first = driver.ScreenPointOf(*force.Children().front());
    EXPECT_TRUE(inventoryShot.Contains(PixelRect::Around(first.x, first.y, 0), Rgb::Hex(0xffffff), 40));
    auto last = driver.ScreenPointOf(*force.Children().back());
    EXPECT_FALSE(inventoryShot.Contains(PixelRect::Around(last.x, last.y, 0), Rgb::Hex(0xffffff), 80))
        << "force 50 fills ten segments of the line, not the last";
    driver.PressBack(10);
    EXPECT_FALSE(CanvasOn(road, "InventoryPage/Inventory"));
    EXPECT_TRUE(road.Shown("HomeContent"));

    driver.Tap("ProfileCard", 10);
    ASSERT_TRUE(CanvasOn(road, "ProfileCanvas/Profile"));
    EXPECT_EQ(driver.Get<eng::Text>("ProfileCanvas/Profile/StrikerInfo/Name").GetText(), "Classic Striker");
    EXPECT_FALSE(driver.Get<eng::Text>("ProfileCanvas/Profile/PuckInfo/Name").GetText().empty());
    EXPECT_EQ(driver.Get<eng::Text>("ProfileCanvas/Profile/Card/LevelXp").GetText(), "0 / 50 XP");
    Picture profile(driver.Screenshot("main-profile"));
    // The striker widget's bars: force 50 in white segments, the rest of the line dark.
    auto& profileForce = driver.Get("ProfileCanvas/Profile/StrikerInfo/Properties/ForceLine");
    auto lit = driver.ScreenPointOf(*profileForce.Children()[9]);
    auto dark = driver.ScreenPointOf(*profileForce.Children()[10]);
    EXPECT_TRUE(profile.Contains(PixelRect::Around(lit.x, lit.y, 0), Rgb::Hex(0xffffff), 40));
    EXPECT_FALSE(profile.Contains(PixelRect::Around(dark.x, dark.y, 0), Rgb::Hex(0xffffff), 80));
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

TEST(MainMenuCollection, TheInventoryTabAndTheProfileOpenTheRealScreens) {
    OpenTheCollectionScreens(eng::Backend::Headless);
}

TEST(MainMenuCollection, TheCollectionScreensInAWindow) {
    XvfbDisplay display;
    OpenTheCollectionScreens(eng::Backend::Window);
}

// The road registers the lucky-shot scene, so its button shows on the home page and a tap loads it
// through the navigator.
TEST(MainMenuCollection, TheLuckyShotButtonLoadsItsScene) {
    TestDataFolder folder;
    Road road(folder.path, 50);
    ASSERT_TRUE(road.Shown("LuckyShot"));
    road.driver.Screenshot("lucky-shot-button");
    road.driver.Tap("LuckyShot");
    EXPECT_TRUE(road.driver.Until([&] { return road.Scene() == "LuckyShot"; }, 600)) << road.Scene();
}

eng::SceneObject* Descendant(eng::SceneObject& root, const std::string& name) {
    for (const auto& child : root.Children()) {
        if (child->Name() == name) return child.get();
        if (auto* found = Descendant(*child, name)) return found;
    }
    return nullptr;
}

// From the main menu, over a save with a striker at level 2 of 4 with 12 pieces and a chain of powers:
// the striker upgraded for coins, a locked piece set bought for gems and equipped, the name edited on
// the profile; after a restart every status is as it was left, and the striker's parameters the match
// asks for are those of its new level.
TEST(MainMenuCollection, UpgradeBuyEquipAndRenameFromTheMenuSurviveARestart) {
    TestDataFolder folder;
    auto road = std::make_unique<Road>(folder.path, 50);
    {
        UserData& data = road->save->Data();
        for (auto& status : data.itemStatuses)
            if (status.Name == "StrikerDefault") status = {"StrikerDefault", 2, 12};
        data.itemStatuses.push_back({"PuckWood", 0, 4});
        data.powerStatuses = {{"PowerDefault", 1, 0}, {"Power0", 0, 3}};
        road->save->ChangeBalance(CurrencyType::Coins, 5000 - road->Coins(), false);
        road->save->ChangeBalance(CurrencyType::Gems, 300 - road->save->Balance(CurrencyType::Gems), false);
        road->engine.Scenes().LoadSceneImmediate(MainMenuScene::Name);
        road->driver.Frames(3);
    }
    auto bus = road->engine.Service<eng::ProjectContext>().GetContainer().Get<IEventBus>();
    int upgrades = 0, puckEquips = 0;
    auto upgradeToken = bus->Subscribe<UpgradeStrikerEventMessage>([&] { ++upgrades; });
    auto equipToken = bus->Subscribe<EquipPuckEventMessage>([&] { ++puckEquips; });
    UiDriver& driver = road->driver;
    const std::string strikers = "InventoryPage/Inventory/Strikers/StrikerDefault";

    driver.Tap("TabBar/Inventory", 10);
    auto* card = driver.Get(strikers).GetComponent<StrikerButton>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->State(), StrikerButton::CardState::Upgrade);
    EXPECT_EQ(driver.Get<eng::Text>(strikers + "/Upgrade/Caption").GetText(), "500");
    driver.Screenshot("collection-upgrade-offered");
    driver.Tap(strikers + "/Upgrade", 4);
    // The badge's points fly into the collector, which fills Power0, flashes and moves on.
    ASSERT_TRUE(driver.Until([&] { return !card->IsUpgrading(); }, 600));
    EXPECT_EQ(driver.Get<eng::Text>("InventoryPage/Inventory/PowerCollector/Progress/Count").GetText(), "13/35");
    EXPECT_EQ(driver.Get<eng::Text>(strikers + "/Progress/Pieces").GetText(), "2/20");
    driver.Screenshot("collection-upgraded");
    EXPECT_EQ(road->Coins(), 4500);
    EXPECT_EQ(road->SavedCoins(), 4500);
    EXPECT_EQ(road->save->GetItemStatus("StrikerDefault").Level, 3);
    EXPECT_EQ(road->save->GetItemStatus("StrikerDefault").Pieces, 2);
    EXPECT_EQ(road->save->GetPowerStatus("Power1").Level, 1) << "the badge's 40 points went down the chain";
    EXPECT_EQ(upgrades, 1);

    driver.Tap("InventoryPage/Inventory/PucksTab", 4);
    driver.Tap("InventoryPage/Inventory/Pucks/PuckWood/Buy", 4);
    ASSERT_TRUE(driver.Until([&] { return road->Shown("PurchaseConfirmPopup"); }, 300));
    driver.Frames(30);
    {
        // The question shows what is bought and for how much: the pieces' picture, their name and the gems.
        Picture confirm(driver.Screenshot("collection-buy-confirm"));
        const int gems = road->save->Balance(CurrencyType::Gems);
        EXPECT_EQ(driver.Get<eng::Text>("PurchaseConfirmPopup/Panel/ItemTitle").GetText(), "Wooden Pieces");
        const std::string price = driver.Get<eng::Text>("PurchaseConfirmPopup/Panel/Price/Amount").GetText();
        EXPECT_EQ(price, std::to_string(gems - 250)) << "the price is the gems the purchase takes";
        const auto picture = PixelRect::Of(driver.ScreenRectOf("PurchaseConfirmPopup/Panel/Picture"));
        EXPECT_GT(confirm.CountDifferent(picture, Ivory, 40), picture.width * picture.height / 5)
            << "no picture of the item";
        const auto priceRow = PixelRect::Of(driver.ScreenRectOf("PurchaseConfirmPopup/Panel/Price"));
        EXPECT_GT(confirm.Count(priceRow, GemBlue, 30), 40) << "the price shows no gem";
        EXPECT_GT(confirm.Count(priceRow, Rgb::Hex(0xffffff), 60), 30) << "the price is not written";
        for (const char* part : {"Picture", "ItemTitle", "Price"})
            EXPECT_FALSE(driver.ScreenRectOf(std::string("PurchaseConfirmPopup/Panel/") + part)
                             .Overlaps(driver.ScreenRectOf("PurchaseConfirmPopup/Panel/Title")))
                << part;
    }
    eng::SceneObject* buy = Descendant(driver.Get("PurchaseConfirmPopup"), "Buy");
    ASSERT_NE(buy, nullptr);
    driver.Tap(driver.ScreenPointOf(*buy), 60);
    EXPECT_EQ(road->save->Balance(CurrencyType::Gems), 250);
    EXPECT_EQ(road->save->Profile().puckSkin.Value(), "PuckWood");
    EXPECT_EQ(puckEquips, 1);
    driver.Screenshot("collection-puck-bought");

    driver.Tap("TabBar/Home", 10);
    driver.Tap("ProfileCard", 10);
    EXPECT_EQ(driver.Get<eng::Text>("ProfileCanvas/Profile/PuckInfo/Name").GetText(), "Wooden Pieces");
    driver.Tap("ProfileCanvas/Profile/Card/EditName", 2);
    ASSERT_TRUE(driver.Until([&] { return road->Shown("EditNamePopup/Panel/Save"); }, 300));
    driver.Frames(30);
    driver.Tap("EditNamePopup/Panel/Name");
    Type(driver, 5, "Ravi");
    driver.Screenshot("collection-rename");
    driver.Tap("EditNamePopup/Panel/Save", 30);
    EXPECT_EQ(road->save->Profile().name.Value(), "Ravi");
    driver.Screenshot("collection-profile-after");
    bus->Unsubscribe<UpgradeStrikerEventMessage>(upgradeToken);
    bus->Unsubscribe<EquipPuckEventMessage>(equipToken);

    // The game started again on the same folder.
    road.reset();
    Road again(folder.path, 50);
    EXPECT_EQ(again.Coins(), 4500);
    EXPECT_EQ(again.save->Balance(CurrencyType::Gems), 250);
    EXPECT_EQ(again.save->GetItemStatus("StrikerDefault").Level, 3);
    EXPECT_EQ(again.save->GetItemStatus("StrikerDefault").Pieces, 2);
    EXPECT_EQ(again.save->GetItemStatus("PuckWood").Level, 1);
    EXPECT_EQ(again.save->Profile().puckSkin.Value(), "PuckWood");
    EXPECT_EQ(again.save->Profile().name.Value(), "Ravi");
    EXPECT_EQ(again.save->GetPowerStatus("Power2").Pieces, 13);
    auto& container = again.engine.Service<eng::ProjectContext>().GetContainer();
    auto items = container.Get<ItemDataProvider>();
    const auto& levels = items->GetStriker("StrikerDefault")->ParametersByLevel;
    ASSERT_GE(levels.size(), 3u);
    ASSERT_NE(levels[2].Force, levels[1].Force) << "the levels differ, so the check below tells them apart";
    // What the match asks the project for, with no power equipped.
    EXPECT_EQ(container.Get<IItemDataProvider>()->GetStrikerParams("StrikerDefault", "").Force, levels[2].Force);
}

}  // namespace
}  // namespace carrom::testing
