/*
 * Plays the main menu's shop as a player would, with taps, screenshots and the store's own dialog.
 * ShopRun wires the shop to a BillingFacade over a DesktopStore: a tap on a pack opens the dialog,
 * and its answer comes back as a change in the save, a popup message and an analytics event. Chest
 * tiles take another path and are paid in coins through InGamePurchaseController. The last test
 * needs no screen and checks how a remote configuration is laid over the shipped packs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Prefs.h"
#include "engine/sdk/store/DesktopStore.h"
#include "engine/sdk/store/StoreDialogPresenter.h"
#include "framework/ui/ShowFailPopupMessage.h"
#include "menus/popups/GamePopups.h"
#include "menus/popups/RewardController.h"
#include "store/billing/BillingInstaller.h"
#include "store/purchase/InGamePurchaseController.h"
#include "store/shop/ShopBuilder.h"
#include "tests/foundation/game/AnalyticsRecorder.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

// The shop on the main menu's canvas, buying from the desktop store through its dialog in the window.
struct ShopRun {
    // Setup has two stages. The builder passed to screen creates the store, the facade and the
    // scene objects while the screen is being made; the constructor's body then connects what
    // needs the finished screen, such as its bus and popups, and shows the shop.
    ShopRun()
        : screen([this](MenuScreen& s, eng::Scene& scene, eng::SceneObject&) {
              eng::sdk::DesktopStoreSettings settings;
              // Two products are sold here while the shop shows six packs, so a test can compare a
              // pack that has a store price with one that has none.
              settings.products = {{"carrom.gems.small", "Handful of Gems", "50 gems", 0.99, "USD"},
                                   {"carrom.coins.small", "Stack of Coins", "2000 coins", 4.99, "USD"}};
              store = std::make_shared<eng::sdk::DesktopStore>(settings,
                                                               std::make_shared<eng::sdk::StoreDialogPresenter>());
              std::vector<BillingProductDefinition> catalogue;
              for (const char* id : {"carrom.gems.small", "carrom.coins.small"})
                  catalogue.push_back(BillingInstaller::CreateProduct(id));
              facade = std::make_shared<BillingFacade>(BillingConfig{}, catalogue, store);
              reward = &eng::SceneObject::Create("RewardController", scene).AddComponent<RewardController>();
              purchases = &eng::SceneObject::Create("Purchases", scene).AddComponent<InGamePurchaseController>();
              shop = &ShopBuilder::Build(scene, ShopBuilder::DefaultProducts());
              shop->SetServices(s.save, facade, nullptr);
              GlobalConfig data;
              // The second league has no entry in ChestsData, which tests that it is skipped. The
              // first has a chest of type Wooden that costs 500 coins.
              data.Shop.Chests = {"Rookie League", "Nowhere League"};
              data.ChestsConfig.ChestsData = {{"Rookie League", "Wooden", 60, 0, {CurrencyType::Coins, 500}, {}}};
              config = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", data);
              shop->SetRemoteGlobalConfig(config);
              purchases->SetServices(s.save, config, nullptr);
              shop->SetRewardController(reward);
          }) {
        recorder = AnalyticsRecorder::Attach();
        shop->SetServices(nullptr, nullptr, screen.SceneContainer().Get<IEventBus>());
        // The screen owns the popup controller. The empty deleter lets a shared pointer be passed
        // on without deleting the controller when the last copy goes.
        purchases->SetPopups(std::make_shared<PopupControllerPurchasePopups>(
            std::shared_ptr<PopupController>(screen.popups, [](PopupController*) {})));
        failPopups = screen.Bus().Subscribe<ShowFailPopupMessage>([this] { ++failed; });
        eng::Forget(facade->InitializeAsync());
        // The shop starts to show while the store may still be setting up; the frames that follow
        // let both finish.
        eng::Forget(shop->ShowAsync());
        screen.driver.Frames(5);
        // The tiles are connected after those frames because showing the shop is what creates
        // them. Opening a chest is replaced by noting its type in opened.
        for (const auto& tile : shop->ChestTiles()) {
            tile->SetPurchaseController(purchases);
            tile->SetChestActions([this](const ChestData& chest) { opened.push_back(chest.Type); }, nullptr);
        }
    }
    std::string Price(int tile) { return shop->ProductViews()[tile]->PriceText()->GetText(); }
    // Taps a tile's buy button and answers the store's dialog with its button.
    void Buy(int tile, const std::string& answer) {
        screen.driver.Tap(screen.driver.ScreenPointOf(*(shop->ProductViews()[tile]->GetObject().FindChild("Buy"))));
        screen.driver.Frames(2);
        // A failed assertion leaves this helper but not the test that called it, so the test goes
        // on with its own checks.
        ASSERT_NE(screen.driver.Find("StoreDialog"), nullptr);
        screen.driver.Tap("StoreDialog/Panel/" + answer);
        screen.driver.Frames(4);
    }
    // Names in the order they were recorded since the run began, so comparing the whole list also
    // catches extra events.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (auto& e : recorder->events) names.push_back(e.name);
        return names;
    }

    std::shared_ptr<eng::sdk::DesktopStore> store;
    std::shared_ptr<BillingFacade> facade;
    RewardController* reward = nullptr;
    InGamePurchaseController* purchases = nullptr;
    ShopController* shop = nullptr;
    std::shared_ptr<RemoteGlobalConfig> config;
    std::vector<std::string> opened;
    // Declared after the members its builder fills. Members are initialized in order of
    // declaration, so if reward or shop came later, their nullptr defaults would wipe out what the
    // builder had stored. The order also makes the screen go before the store and the facade.
    MenuScreen screen;
    std::shared_ptr<AnalyticsRecorder> recorder;
    SubscriptionToken failPopups;
    int failed = 0;
};

TEST(ShopScreen, AGemPackBoughtFromTheStoreIsCreditedThroughTheRewardPopup) {
    ShopRun run;
    // Stops the test if the views are missing, since the checks below index into them.
    ASSERT_EQ(run.shop->ProductViews().size(), 6u);
    EXPECT_EQ(run.Price(0), "0.99 USD") << "the store's price, in the shop's format";
    EXPECT_EQ(run.Price(1), "...") << "a pack the store does not sell keeps the template's text";
    Picture shopPicture(run.screen.driver.Screenshot("shop"));
    auto title = run.screen.driver.ScreenRectOf(*run.shop->ProductViews()[0]->GetObject().FindChild("Title"));
    EXPECT_GT(shopPicture.Count(PixelRect::Of(title), Rgb::Hex(0xffffff), 60), 30) << "the pack's title is written";

    // The balance is compared with this starting value, so the test does not depend on what a new
    // save contains.
    const int gems = run.screen.save->Balance(CurrencyType::Gems);
    // Taps by hand instead of calling Buy, because the dialog has to be photographed between the
    // tap and the answer.
    run.screen.driver.Tap(
        run.screen.driver.ScreenPointOf(*(run.shop->ProductViews()[0]->GetObject().FindChild("Buy"))));
    run.screen.driver.Frames(2);
    Picture dialog(run.screen.driver.Screenshot("store-dialog"));
    auto price = run.screen.driver.ScreenRectOf("StoreDialog/Panel/Price");
    EXPECT_GT(dialog.Count(PixelRect::Of(price), Rgb::Hex(0xf5c542), 40), 30) << "the price on the dialog";
    run.screen.driver.Tap("StoreDialog/Panel/Buy");
    run.screen.driver.Frames(4);
    // Read before the popup is waited for, so the credit cannot have come from its Collect button.
    EXPECT_EQ(run.screen.save->Balance(CurrencyType::Gems), gems + 50) << "credited before the popup";
    ASSERT_TRUE(run.screen.driver.Until([&] {
        auto* popup = run.screen.Cached<TakeYourRewardPopup>();
        return popup && popup->IsReady();
    }));
    run.screen.driver.Screenshot("reward");
    EXPECT_EQ(run.Events(), std::vector<std::string>{"purchase"});
    EXPECT_TRUE(run.store->UnconfirmedTransactions().empty())
        << "confirmed once granted " << eng::Prefs::Current().GetString("DesktopStoreLedger") << " record "
        << eng::Prefs::Current().GetString("StorePendingDelivery");
    // Collecting closes the reward popup and ends the purchase. The balance is read once more
    // afterwards, as a second credit here would give 100 gems for a pack of 50.
    run.screen.driver.Tap("TakeYourRewardPopup/Collect");
    run.screen.driver.Seconds(0.5);
    EXPECT_EQ(run.shop->PurchasesRunning(), 0);
    EXPECT_EQ(run.screen.save->Balance(CurrencyType::Gems), gems + 50) << "once";
}

// Both answers leave the balance alone, but a cancel is silent while a decline leaves an event and
// a popup message. They run one after the other on the same tile, so the cancel must also leave
// the shop ready for another purchase.
TEST(ShopScreen, ACancelChangesNothingAndADeclineIsReportedWithTheFailPopup) {
    ShopRun run;
    const int gems = run.screen.save->Balance(CurrencyType::Gems);
    run.Buy(0, "Cancel");
    EXPECT_EQ(run.screen.save->Balance(CurrencyType::Gems), gems);
    EXPECT_TRUE(run.Events().empty());
    EXPECT_EQ(run.failed, 0);

    run.Buy(0, "Decline");
    EXPECT_EQ(run.screen.save->Balance(CurrencyType::Gems), gems);
    // The recorder is not cleared in between, so a single entry shows that the cancel added
    // nothing.
    EXPECT_EQ(run.Events(), std::vector<std::string>{"invalid_purchase"});
    EXPECT_EQ(run.failed, 1);
    EXPECT_EQ(run.shop->PurchasesRunning(), 0);
}

TEST(ShopScreen, SnapToBringsASectionIntoView) {
    ShopRun run;
    auto* scroll = run.shop->View()->ScrollRect();
    run.shop->SnapTo(CurrencyType::Coins);
    run.screen.driver.Frames(2);
    // The vertical position is 1 at the top of the list and falls towards 0 at the bottom, so a
    // section further down gives a smaller value.
    const float coins = scroll->NormalizedPosition().y;
    EXPECT_LT(coins, 0.5f) << "the coins lie below";
    Picture picture(run.screen.driver.Screenshot("coins"));
    auto coinsHeader = run.screen.driver.ScreenRectOf("Shop/Scroll/Viewport/Content/Coins/Header");
    // The scroll position alone could be right while the section is still out of sight, so the
    // header's place on the screen is checked as well.
    EXPECT_GT(coinsHeader.y, 0);
    EXPECT_LT(coinsHeader.y, 960);
    run.shop->SnapTo(CurrencyType::Gems);
    run.screen.driver.Frames(2);
    // Going back up is compared with the coins' position and not with a fixed number, so the test
    // holds if the length of the list changes.
    EXPECT_GT(scroll->NormalizedPosition().y, coins);
}

}  // namespace
}  // namespace carrom::testing

namespace carrom::testing {
namespace {

// Tries one chest twice, first with too few coins and then with enough. The second part reads the
// save file from disk to check that paying and owing the chest are stored together.
TEST(ShopScreen, AChestTileIsPaidThroughTheCoinPurchaseAndOpensAtOnce) {
    ShopRun run;
    ASSERT_EQ(run.shop->ChestTiles().size(), 1u) << "a league without chest data gives no tile";
    auto* tile = run.shop->ChestTiles()[0].Get();
    EXPECT_EQ(tile->GetObject().FindChild("Title")->GetComponent<eng::Text>()->GetText(), "Rookie League Chest");
    auto& buy = *tile->GetObject().FindChild("Buy");
    run.shop->SnapTo(CurrencyType::Gems);
    // Puts the list at its very top, so the rectangles, the picture and the taps below share one
    // known scroll position.
    run.shop->View()->ScrollRect()->SetNormalizedPosition({0, 1});
    // Written as the longest league's title: it still ends before the info button (no white text in the
    // strip along the button's left edge).
    auto* title = tile->GetObject().FindChild("Title")->GetComponent<eng::Text>();
    title->SetPlainText("Amateur League Chest");
    run.screen.driver.Frames(2);
    Picture picture(run.screen.driver.Screenshot("chests"));
    auto price = run.screen.driver.ScreenRectOf(buy);
    EXPECT_GT(picture.Count(PixelRect::Of(price), Rgb::Hex(0xf5c542), 40), 20) << "the coin sprite in the price";
    const auto info = run.screen.driver.ScreenRectOf(*tile->GetObject().FindChild("Info"));
    const auto titleRect = run.screen.driver.ScreenRectOf(title->GetObject());
    EXPECT_GT(picture.Count(PixelRect::Of(titleRect), Rgb::Hex(0xffffff), 40), 40) << "the title is written";
    // The strip is 10 pixels wide, from 8 left of the info button to 2 inside it. The count above
    // shows that the title is drawn, so zero white pixels here cannot come from a missing text.
    EXPECT_EQ(picture.Count({int(info.x) - 8, int(titleRect.y), 10, int(titleRect.height)}, Rgb::Hex(0xffffff), 40), 0)
        << "the title runs into the info button";
    title->SetPlainText("Rookie League Chest");

    // Short, with no gems for a pack: the no-shop popup, and nothing opens.
    run.screen.save->ChangeBalance(CurrencyType::Coins, 300 - run.screen.save->Balance(CurrencyType::Coins), false);
    run.screen.save->ChangeBalance(CurrencyType::Gems, -run.screen.save->Balance(CurrencyType::Gems), false);
    run.screen.driver.Tap(run.screen.driver.ScreenPointOf(buy));
    ASSERT_TRUE(run.screen.driver.Until([&] {
        auto* popup = run.screen.Cached<NotEnoughCoinsNoShopPopup>();
        return popup && popup->IsReady();
    }));
    run.screen.driver.Tap("NotEnoughCoinsNoShopPopup/Panel/OK");
    run.screen.driver.Seconds(0.5);
    EXPECT_TRUE(run.opened.empty());
    EXPECT_EQ(run.screen.save->Balance(CurrencyType::Coins), 300);

    // Brings the coins to 600, so paying 500 leaves 100. This happens before the subscription
    // below, which would otherwise count it as a write.
    run.screen.save->ChangeBalance(CurrencyType::Coins, 300, false);
    int writes = 0;
    UserData written;
    // On the first change the save is loaded again from disk into a separate object. Later changes
    // are counted but not read, so written shows what the first write held, and a chest stored by
    // a second write would be missing from it.
    eng::Subscription watch = run.screen.save->OnDataChanged.Subscribe([&] {
        if (++writes > 1) return;
        UserSaveFile file(UserData{}, run.screen.save->FileName());
        file.Load();
        written = file.Data();
    });
    run.screen.driver.Tap(run.screen.driver.ScreenPointOf(buy));
    run.screen.driver.Frames(3);
    // The handler refers to locals and counts every change, so it is ended before the results are
    // checked.
    watch.Dispose();
    EXPECT_EQ(run.opened, std::vector<std::string>{"Wooden"});
    EXPECT_EQ(run.screen.save->Balance(CurrencyType::Coins), 100);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(written.coinsAmount.Value(), 100) << "the price and the chest owed: one write";
    // Stops the test before the first element is read if no chest was stored.
    ASSERT_EQ(written.owedChests.size(), 1u);
    EXPECT_EQ(written.owedChests[0].Chest.Type, "Wooden") << "owed until a popup gives it";
}

}  // namespace
}  // namespace carrom::testing

namespace carrom {
namespace {

// The remote packs pair with the shipped ones by position: a shorter remote list leaves the last packs
// as shipped, a longer one has its extra items ignored; the currency stays the pack's own.
TEST(ProductConfig, RemotePacksReplaceTheShippedOnesByPosition) {
    struct Case {
        size_t shipped, remote;
    };
    // With 6 shipped and 4 remote, packs 0 to 3 become remote and 4 and 5 stay shipped. With 4
    // shipped and 6 remote, all four are replaced and remote items 4 and 5 are dropped.
    for (const Case c : {Case{6, 4}, Case{4, 6}}) {
        std::vector<ProductInfo> gems;
        // The shipped packs differ from the remote ones in every field checked but the currency:
        // not special and worth 10, against special and worth 100 plus the index. A field that was
        // not copied over therefore shows up.
        for (size_t i = 0; i < c.shipped; ++i)
            gems.emplace_back("shipped." + std::to_string(i), "Shipped", false, nullptr,
                              CurrencyData(CurrencyType::Gems, 10));
        ProductConfig products(gems, {});
        GlobalConfig data;
        for (size_t i = 0; i < c.remote; ++i)
            data.Shop.Gems.push_back(
                {"Remote " + std::to_string(i), int(100 + i), "remote." + std::to_string(i), true});
        products.SetupConfig(RemoteGlobalConfig("GlobalConfig", "{}", data));

        // The shipped list alone decides the count, and the loop below relies on it when it
        // indexes the packs.
        ASSERT_EQ(products.GemProducts().size(), c.shipped) << c.shipped << " packs, " << c.remote << " remote";
        for (size_t i = 0; i < c.shipped; ++i) {
            const ProductInfo& pack = products.GemProducts()[i];
            const bool remote = i < c.remote;
            // In the first case pack 3 is expected as "remote.3" and pack 4 as "shipped.4", so the
            // border between the two sources is checked exactly.
            EXPECT_EQ(pack.ID(), (remote ? "remote." : "shipped.") + std::to_string(i));
            EXPECT_EQ(pack.Name(), remote ? "Remote " + std::to_string(i) : "Shipped");
            EXPECT_EQ(pack.IsSpecial(), remote);
            EXPECT_EQ(pack.CurrencyData().value, remote ? int(100 + i) : 10);
            EXPECT_EQ(pack.CurrencyData().type, CurrencyType::Gems);
        }
    }
}

}  // namespace
}  // namespace carrom
