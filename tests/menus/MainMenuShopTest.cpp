#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/ui/Canvas.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/root/GameProject.h"
#include "framework/ui/FailPopup.h"
#include "menus/popups/GamePopups.h"
#include "menus/road/RoadScenes.h"
#include "store/billing/BillingFacade.h"
#include "store/purchase/ConversionPopup.h"
#include "store/shop/ShopController.h"
#include "season/battlepass/ui/ChestInfoPopup.h"
#include "tests/support/Picture.h"
#include "tests/foundation/game/AnalyticsRecorder.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

// The whole game opened on the main menu, with the desktop store of the shipped catalogue; its dialog
// is answered through the window like any other popup.
// The shipped assets with a desktop store that cannot start on this machine.
fs::path ClosedStoreAssets(const fs::path& folder) {
    return AssetsWithConfig(folder, "DesktopStore.json", {{"\"failInitialization\": false", "\"failInitialization\": true"}});
}

struct MenuRun {
    // Over a fresh data folder, or over a copy of `from` (the folder as an earlier run left it).
    explicit MenuRun(bool closedStore = false, const fs::path& from = {})
        : engine(MenuScreen::Options(CopyOf(from, folder.path / "data"), eng::Backend::Headless)), driver(engine) {
        fs::path assets = closedStore ? ClosedStoreAssets(folder.path) : eng::AssetCatalog::DefaultRoot();
        engine.Service<eng::AssetCatalog>().SetRoot(assets);
        ProjectInstaller& project = GameProject::Install(engine, assets / "config");
        engine.Service<eng::ProjectContext>().Run();
        save = project.Configured().userSaveFile;
        billing = engine.Service<eng::ProjectContext>().GetContainer().Get<BillingFacade>();
        RegisterRoadScenes(engine);
        engine.Scenes().LoadSceneImmediate(MainMenuScene::Name);
        driver.Frames(3);
        recorder = AnalyticsRecorder::Attach();
    }
    // The shop screen (the tab bar has a button of the same name).
    ShopController& Shop() {
        for (const auto& object : engine.Scenes().ActiveScene().RootObjects())
            if (auto* shop = object->GetComponent<ShopController>()) return *shop;
        throw std::logic_error("the main menu has no shop");
    }
    bool Shown(const std::string& path) {
        auto* object = driver.Find(path);
        return object && object->ActiveInHierarchy();
    }
    template <class TPopup>
    bool Ready(const std::string& path) {
        auto* object = driver.Find(path);
        auto* popup = object && object->ActiveInHierarchy() ? object->GetComponent<TPopup>() : nullptr;
        return popup && popup->IsReady();
    }
    // Taps a gem pack's buy button and answers the store's dialog.
    void Buy(int tile, const std::string& answer) {
        driver.Tap(driver.ScreenPointOf(*Shop().ProductViews()[tile]->GetObject().FindChild("Buy")), 3);
        ASSERT_TRUE(driver.Until([&] { return Shown("StoreDialog"); }, 60));
        driver.Tap("StoreDialog/Panel/" + answer, 6);
    }
    static fs::path CopyOf(const fs::path& from, const fs::path& data) {
        if (!from.empty()) fs::copy(from, data, fs::copy_options::recursive);
        return data;
    }
    // What the player's file holds now, as the next start would read it.
    UserData Saved() {
        UserSaveFile file(UserData{}, save->FileName());
        file.Load();
        return file.Data();
    }
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (auto& e : recorder->events) names.push_back(e.name);
        return names;
    }

    TestDataFolder folder;
    eng::Engine engine;
    UiDriver driver;
    std::shared_ptr<UserSaveFile> save;
    std::shared_ptr<BillingFacade> billing;
    std::shared_ptr<AnalyticsRecorder> recorder;
};

// The gem "+" of the balances opens the shop tab at the gem packs; a pack bought from the store is
// credited through the reward popup and reported; a cancel does nothing; a declined payment is reported
// and told on the fail popup.
TEST(MainMenuShop, TheGemPlusOpensTheShopAtTheGemsAndItsPacksAreBoughtFromTheStore) {
    MenuRun run;
    UiDriver& driver = run.driver;
    ASSERT_TRUE(driver.Until([&] { return run.billing->InitStatus() == BillingInitStatus::Success; }, 120));
    driver.Tap("Balances/Gems/Buy", 10);
    auto* page = run.Shop().GetObject().GetComponent<eng::Canvas>();
    ASSERT_TRUE(page && page->Enabled()) << "the shop tab is shown";
    EXPECT_FALSE(driver.Get("HomePage").GetComponent<eng::Canvas>()->Enabled());
    const auto viewport = driver.ScreenRectOf(*run.Shop().GetObject().FindChild("Scroll")->FindChild("Viewport"));
    const auto gems = driver.ScreenRectOf(run.Shop().View()->GemsRect()->GetObject());
    EXPECT_NEAR(gems.y + gems.height / 2, viewport.y + viewport.height / 2, 2) << "the gems section is centred";
    {
        Picture shop(driver.Screenshot("shop-at-gems"));
        auto price = driver.ScreenRectOf(*run.Shop().ProductViews()[0]->GetObject().FindChild("Buy"));
        EXPECT_GT(shop.Count(PixelRect::Of(price), Rgb::Hex(0xffffff), 60), 20) << "the store's price is written";
    }
    EXPECT_EQ(run.Shop().ProductViews()[0]->PriceText()->GetText(), "0.99 USD");

    const int before = run.save->Balance(CurrencyType::Gems);
    driver.Tap(driver.ScreenPointOf(*run.Shop().ProductViews()[0]->GetObject().FindChild("Buy")), 3);
    ASSERT_TRUE(driver.Until([&] { return run.Shown("StoreDialog"); }, 60));
    driver.Screenshot("store-dialog");
    driver.Tap("StoreDialog/Panel/Buy", 6);
    ASSERT_TRUE(driver.Until([&] { return run.Ready<TakeYourRewardPopup>("TakeYourRewardPopup"); }, 300));
    EXPECT_EQ(run.save->Balance(CurrencyType::Gems), before + 50);
    EXPECT_EQ(run.Events(), std::vector<std::string>{"purchase"});
    EXPECT_FALSE(eng::Prefs::Current().GetString(BillingFacade::CacheKey).empty()) << "the owned products are kept";
    driver.Screenshot("gems-reward");
    driver.Tap("TakeYourRewardPopup/Panel/Collect", 30);

    run.Buy(0, "Cancel");
    driver.Frames(10);
    EXPECT_EQ(run.save->Balance(CurrencyType::Gems), before + 50);
    EXPECT_EQ(run.Events().size(), 1u) << "a cancel reports nothing";
    EXPECT_FALSE(run.Shown("FailPopup"));

    run.Buy(0, "Decline");
    ASSERT_TRUE(driver.Until([&] { return run.Ready<FailPopup>("FailPopup"); }, 300)) << "the fail popup tells it";
    EXPECT_EQ(run.Events().back(), "invalid_purchase");
    EXPECT_EQ(run.save->Balance(CurrencyType::Gems), before + 50);
    Picture failed(driver.Screenshot("purchase-failed"));
    auto title = driver.ScreenRectOf("FailPopup/Panel/Title");
    EXPECT_GT(failed.Count(PixelRect::Of(title), Rgb::Hex(0x1b120c), 60), 30) << "the fail popup's title is written";
}

// A chest tile priced in coins, bought short of coins: the gems-to-coins offer is accepted, its coins come
// in through the reward popup, and the chest is still paid for before it opens.
// Scrolled to its end, the shop's last tile stands whole above the tab bar; the tiles never scroll over
// the balances.
TEST(MainMenuShop, TheLastTileScrollsClearOfTheTabBar) {
    MenuRun run;
    UiDriver& driver = run.driver;
    driver.Tap("TabBar/Shop", 10);
    const auto viewport = driver.ScreenRectOf(*run.Shop().GetObject().FindChild("Scroll")->FindChild("Viewport"));
    const eng::Vec2 middle{viewport.x + viewport.width / 2, viewport.y + viewport.height / 2};
    for (int i = 0; i < 8; ++i) driver.Drag(middle, {middle.x, middle.y - viewport.height / 2}, 10, 10);
    driver.Frames(60);
    const auto& last = *run.Shop().ProductViews().back().Get();
    const auto tile = driver.ScreenRectOf(last.GetObject());
    const auto bar = driver.ScreenRectOf("TabBar");
    driver.Screenshot("shop-at-its-end");
    EXPECT_EQ(last.GetObject().FindChild("Title")->GetComponent<eng::Text>()->GetText(), "Vault of Coins");
    EXPECT_LE(tile.y + tile.height, bar.y + 1) << "the last tile ends above the tab bar";
    EXPECT_LE(tile.y + tile.height, viewport.y + viewport.height + 1) << "and inside the scroll's view";
    const auto balances = driver.ScreenRectOf("Balances");
    EXPECT_GE(viewport.y + 1, balances.y + balances.height) << "the tiles scroll under the balances' foot, not over them";
}

// A chest tile shows its chest's picture, and its info button opens what that chest may hold.
TEST(MainMenuShop, AChestTileShowsItsChestAndItsInfoButtonOpensWhatItHolds) {
    MenuRun run;
    UiDriver& driver = run.driver;
    driver.Tap("TabBar/Shop", 10);
    run.Shop().View()->ScrollRect()->SetNormalizedPosition({0, 1});
    driver.Frames(2);
    ASSERT_FALSE(run.Shop().ChestTiles().empty());
    Picture shop(driver.Screenshot("shop-chest-tiles"));
    for (const auto& tileRef : run.Shop().ChestTiles()) {
        const auto& tile = *tileRef.Get();
        const std::string& type = tile.Data().Type;
        const std::string shown = type == "Bronze" || type == "Silver" ? type : "Gold";
        for (const char* kind : {"Bronze", "Silver", "Gold"})
            EXPECT_EQ(tile.GetObject().FindChild(std::string("Chest") + kind)->ActiveSelf(), shown == kind) << type;
        const auto picture = driver.ScreenRectOf(*tile.GetObject().FindChild("Chest" + shown));
        EXPECT_GT(shop.CountDifferent(PixelRect::Of(picture), Rgb::Hex(0x2f4a73), 40), 300)
            << "the " << type << " chest is drawn";
    }

    const auto& first = *run.Shop().ChestTiles()[0].Get();
    driver.Tap(driver.ScreenPointOf(*first.GetObject().FindChild("Info")), 4);
    ASSERT_TRUE(driver.Until([&] { return run.Ready<ChestInfoPopup>("ChestInfoPopup"); }, 120));
    EXPECT_EQ(driver.Get<eng::Text>("ChestInfoPopup/Panel/Title").GetText(), first.Data().League);
    EXPECT_TRUE(run.Shown("ChestInfoPopup/Panel/Chest" + first.Data().Type));
    driver.Screenshot("shop-chest-info");
    EXPECT_FALSE(run.Shown("ChestPopup")) << "the info opens nothing";
}

// The messages button says messages are on their way; the coin "+" opens the shop at the coin packs.
TEST(MainMenuShop, TheMessagesButtonSaysSoonAndTheCoinPlusOpensTheCoinPacks) {
    MenuRun run;
    UiDriver& driver = run.driver;
    driver.Tap("HomeContent/MessagesButton", 4);
    ASSERT_TRUE(driver.Until([&] { return run.Ready<ComingSoonPopup>("ComingSoonPopup"); }, 120));
    driver.Screenshot("messages-coming-soon");
    driver.PressBack(30);
    EXPECT_FALSE(run.Shown("ComingSoonPopup"));
    driver.Tap("Balances/Coins/Buy", 10);
    ASSERT_TRUE(run.Shop().GetObject().GetComponent<eng::Canvas>()->Enabled()) << "the shop tab is shown";
    const auto viewport = driver.ScreenRectOf(*run.Shop().GetObject().FindChild("Scroll")->FindChild("Viewport"));
    // The last section: the scroll stops at its end, with the whole section in view.
    const auto coins = driver.ScreenRectOf(run.Shop().View()->CoinsRect()->GetObject());
    EXPECT_GE(coins.y + 1, viewport.y) << "the coins section is in view";
    EXPECT_LE(coins.y + coins.height, viewport.y + viewport.height + 1) << "the coins section is in view";
}

// The packs are the project's: a configuration applied while the shop is open changes what a tap buys
// and credits; the tile still says what it said.
TEST(MainMenuShop, AConfigurationAppliedWhileTheShopIsOpenChangesWhatAPackBuys) {
    MenuRun run;
    UiDriver& driver = run.driver;
    ASSERT_TRUE(driver.Until([&] { return run.billing->InitStatus() == BillingInitStatus::Success; }, 120));
    driver.Tap("Balances/Gems/Buy", 10);
    auto& container = run.engine.Service<eng::ProjectContext>().GetContainer();
    auto products = container.Get<ProductConfig>();
    ASSERT_EQ(run.Shop().ProductViews()[0]->GetProductInfo().ID(), products->GemProducts()[0].ID());
    auto config = container.Get<RemoteGlobalConfig>();
    ShopItem bigger;
    bigger.Title = "Bigger Handful";
    bigger.Amount = 80;
    bigger.productid = products->GemProducts()[0].ID();
    config->Data().Shop.Gems = {bigger};
    products->SetupConfig(*config);
    const int before = run.save->Balance(CurrencyType::Gems);
    run.Buy(0, "Buy");
    ASSERT_TRUE(driver.Until([&] { return run.Ready<TakeYourRewardPopup>("TakeYourRewardPopup"); }, 300));
    EXPECT_EQ(run.save->Balance(CurrencyType::Gems), before + 80) << "the pack as configured now";
    EXPECT_NE(run.Shop().ProductViews()[0]->GetObject().FindChild("Title")->GetComponent<eng::Text>()->GetText(),
              "Bigger Handful");
}

TEST(MainMenuShop, AChestTileBoughtAfterAGemsToCoinsChangeIsStillCharged) {
    MenuRun run;
    UiDriver& driver = run.driver;
    auto config = run.engine.Service<eng::ProjectContext>().GetContainer().Get<RemoteGlobalConfig>();
    config->Data().ChestsConfig.ChestsData[0].Price = CurrencyData(CurrencyType::Coins, 800);  // the Rookie tile
    ASSERT_EQ(run.save->Balance(CurrencyType::Coins), 500);
    ASSERT_EQ(run.save->Balance(CurrencyType::Gems), 10);
    driver.Tap("TabBar/Shop", 10);
    run.Shop().View()->ScrollRect()->SetNormalizedPosition({0, 1});
    driver.Frames(2);
    auto& tile = run.Shop().ChestTiles()[0]->GetObject();
    EXPECT_EQ(tile.FindChild("Title")->GetComponent<eng::Text>()->GetText(), "Rookie League Chest");
    driver.Tap(driver.ScreenPointOf(*tile.FindChild("Buy")), 4);
    ASSERT_TRUE(driver.Until([&] { return run.Ready<ConversionPopup>("ConversionPopup"); }, 300));
    driver.Tap("ConversionPopup/Panel/Yes", 4);
    ASSERT_TRUE(driver.Until([&] { return run.Ready<TakeYourRewardPopup>("TakeYourRewardPopup"); }, 300));
    driver.Tap("TakeYourRewardPopup/Panel/Collect", 6);
    ASSERT_TRUE(driver.Until([&] { return run.Shown("ChestPopup"); }, 300)) << "the chest opens at once";
    EXPECT_EQ(run.save->Balance(CurrencyType::Gems), 0) << "the pack's gems";
    // The chest credits what it reveals; the price itself is told by its spending report.
    int charged = 0;
    for (const auto& event : run.recorder->events)
        if (event.name == "spend_virtual_currency") {
            std::string source;
            int value = 0;
            for (const auto& [name, v] : event.values) {
                if (name == "source") source = std::get<std::string>(v);
                if (name == "value") value = std::get<int>(v);
            }
            if (source == "Bronze") charged += value;
        }
    EXPECT_EQ(charged, 800) << "the chest is paid for once";
    EXPECT_GE(run.save->Balance(CurrencyType::Coins), 500 + 1000 - 800);
    EXPECT_LT(run.save->Balance(CurrencyType::Coins), 500 + 1000) << "the pack's coins in, the price out";
}

// A chest bought in the shop is owed in the write that takes its price and given in the write of its
// rewards: a game killed right after the price's write opens the chest at its next start and gives it
// there, once; the start after that opens nothing.
TEST(MainMenuShop, AChestPaidForIsGivenOnceAtTheNextStartWhenTheGameEndedBeforeIt) {
    // Data folders kept beside the runs' own (each run's folder goes with it).
    struct Kept {
        explicit Kept(const std::string& name)
            : path(fs::temp_directory_path() / ("carrom_menus_" + std::to_string(::getpid()) + "_" + name)) {
            fs::remove_all(path);
        }
        ~Kept() { fs::remove_all(path); }
        fs::path path;
    };
    Kept killed("shop-chest-killed");  // the data folder as a kill right after the price's write leaves it
    UserData paid;
    {
        MenuRun run;
        UiDriver& driver = run.driver;
        ASSERT_EQ(run.save->Balance(CurrencyType::Gems), 10) << "the Rookie tile's price";
        int writes = 0;
        eng::Subscription watch = run.save->OnDataChanged.Subscribe([&] {
            if (++writes == 1) fs::copy(run.folder.path / "data", killed.path, fs::copy_options::recursive);
        });
        driver.Tap("TabBar/Shop", 10);
        run.Shop().View()->ScrollRect()->SetNormalizedPosition({0, 1});
        driver.Frames(2);
        driver.Tap(driver.ScreenPointOf(*run.Shop().ChestTiles()[0]->GetObject().FindChild("Buy")), 4);
        ASSERT_TRUE(driver.Until([&] { return run.Shown("ChestPopup"); }, 300)) << "the chest opens at once";
        watch.Dispose();
        ASSERT_GE(writes, 2) << "the price, then the rewards";
        paid = run.Saved();
        EXPECT_EQ(paid.gemsAmount.Value(), 0);
        EXPECT_GT(paid.coinsAmount.Value(), 500) << "the chest's coins";
    }
    Kept afterwards("shop-chest-given");
    {
        MenuRun next(false, killed.path);
        UiDriver& driver = next.driver;
        ASSERT_TRUE(driver.Until([&] { return next.Shown("ChestPopup"); }, 300)) << "the paid chest opens at start";
        const UserData saved = next.Saved();
        EXPECT_EQ(saved.gemsAmount.Value(), 0) << "paid once";
        EXPECT_GT(saved.coinsAmount.Value(), 500) << "and given";
        EXPECT_EQ(saved.itemStatuses.size(), paid.itemStatuses.size()) << "with its pieces";
        fs::copy(next.folder.path / "data", afterwards.path, fs::copy_options::recursive);
    }
    {
        MenuRun again(false, afterwards.path);
        const UserData before = again.Saved();
        again.driver.Frames(120);
        EXPECT_FALSE(again.Shown("ChestPopup")) << "given once";
        EXPECT_EQ(again.Saved().coinsAmount.Value(), before.coinsAmount.Value());
    }
}

// A store that cannot start makes every purchase fail at once as unavailable: no store dialog, the
// failure reported and told on the fail popup, nothing credited.
TEST(MainMenuShop, WithAStoreThatCannotStartEveryPackFailsAtOnce) {
    MenuRun run(true);
    UiDriver& driver = run.driver;
    ASSERT_TRUE(driver.Until([&] { return run.billing->InitStatus() == BillingInitStatus::Fail; }, 120));
    const int coins = run.save->Balance(CurrencyType::Coins);
    // The first gem pack and the last coin pack, each with the shop opened at its section (the shop makes
    // its tiles once it shows).
    for (const char* plus : {"Balances/Gems/Buy", "Balances/Coins/Buy"}) {
        driver.Tap(plus, 10);
        const size_t tile = plus == std::string_view("Balances/Gems/Buy") ? 0 : run.Shop().ProductViews().size() - 1;
        driver.Tap(driver.ScreenPointOf(*run.Shop().ProductViews()[tile]->GetObject().FindChild("Buy")), 3);
        ASSERT_TRUE(driver.Until([&] { return run.Ready<FailPopup>("FailPopup"); }, 30)) << "at once, tile " << tile;
        EXPECT_FALSE(run.Shown("StoreDialog"));
        EXPECT_EQ(run.Events().back(), "invalid_purchase");
        driver.Tap("FailPopup/Panel/OK", 20);
    }
    EXPECT_EQ(run.Events().size(), 2u);
    EXPECT_EQ(run.save->Balance(CurrencyType::Coins), coins);
    EXPECT_EQ(run.Shop().ProductViews()[0]->PriceText()->GetText(), "...") << "no store price to show";
}

}  // namespace
}  // namespace carrom::testing
