#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/TimeSpan.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/ui/Text.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "season/battlepass/SeasonTitle.h"
#include "season/battlepass/ui/PremiumOfferController.h"
#include "store/billing/BillingFacade.h"
#include "store/offers/OffersPopup.h"
#include "store/shop/ShopController.h"
#include "tests/menus/RoadRun.h"
#include "tests/support/Picture.h"
#include "tests/support/XvfbDisplay.h"

namespace carrom::testing {
namespace {

constexpr Rgb White = Rgb::Hex(0xffffff);

// The shipped game on the main menu under a manual clock, the tutorial done: the offers of the shipped
// configuration as the player meets them.
struct OffersRun {
    explicit OffersRun(eng::Backend backend) : road(folder.path, 500, backend) {
        auto& container = road.engine.Service<eng::ProjectContext>().GetContainer();
        pass = container.Get<BattlePassSaveFile>();
        billing = container.Get<BillingFacade>();
        road.save->Data().completeTutorial = true;
        road.save->Save();
    }
    void Arrive() {
        road.engine.Scenes().LoadSceneImmediate(MainMenuScene::Name);
        road.driver.Frames(3);
    }
    void Later(int minutes) { road.clock->Advance(eng::TimeSpan::FromMinutes(minutes)); }
    bool PopupUp() {
        auto* object = road.driver.Find("OffersPopup");
        auto* popup = object && object->ActiveInHierarchy() ? object->GetComponent<OffersPopup>() : nullptr;
        return popup && popup->IsReady();
    }
    ShopController& Shop() {
        for (const auto& object : road.engine.Scenes().ActiveScene().RootObjects())
            if (auto* shop = object->GetComponent<ShopController>()) return *shop;
        throw std::logic_error("the main menu has no shop");
    }
    // The strip's pages, once the shop tab is shown.
    OfferContainer& Strip() { return *Shop().Offers(); }

    TestDataFolder folder;
    Road road;
    std::shared_ptr<BattlePassSaveFile> pass;
    std::shared_ptr<BillingFacade> billing;
};

// White text of at least `least` pixels inside the object's rectangle on the picture.
void ExpectWritten(UiDriver& driver, const Picture& picture, eng::SceneObject& label, int least, const char* what) {
    EXPECT_GT(picture.Count(PixelRect::Of(driver.ScreenRectOf(label)), White, 60), least) << what;
}

// The premium-pass offer of the shipped configuration: the popup waits an interval after the first
// arrival, comes up on the first arrival after it with the season's page, and waits an interval again;
// the shop shows the same page in its strip; a pass bought through the strip closes it, and from then on
// neither the popup nor the strip shows.
void TheOffersOnTheMainMenu(eng::Backend backend, const std::string& prefix) {
    OffersRun run(backend);
    UiDriver& driver = run.road.driver;
    ASSERT_TRUE(driver.Until([&] { return run.billing->InitStatus() == BillingInitStatus::Success; }, 120));
    const int interval = 60;  // MinutesIntervalToShowOffer of the shipped configuration

    run.Arrive();
    EXPECT_FALSE(run.road.save->Data().LastOfferShow.IsEmpty()) << "the first arrival sets the deadline";
    EXPECT_FALSE(run.PopupUp()) << "and shows nothing";
    run.Later(interval - 1);
    run.Arrive();
    EXPECT_FALSE(run.PopupUp()) << "not within the interval";
    run.Later(2);
    run.Arrive();
    ASSERT_TRUE(driver.Until([&] { return run.PopupUp(); }, 120)) << "the first arrival after it";
    auto* page = driver.Find("OffersPopup/Strip/Pages/Viewport/Content/PremiumPassOffer");
    ASSERT_NE(page, nullptr) << "the shipped page of the premium pass";
    auto& title = *page->FindChild("Title");
    EXPECT_EQ(title.GetComponent<eng::Text>()->GetText(), SeasonTitle::Shown(run.pass->Data().CurrentSeason));
    {
        Picture popup(driver.Screenshot(prefix + "offers-popup"));
        ExpectWritten(driver, popup, title, 200, "the season's title on the page");
        ExpectWritten(driver, popup, *page->FindChild("Buy")->FindChild("Caption"), 40, "the page's button");
    }
    run.road.clock->Advance(eng::TimeSpan::FromMinutes(interval - 1));
    EXPECT_FALSE(run.road.save->Data().LastOfferShow.IsOver()) << "the next one an interval later";
    driver.Tap("OffersPopup/Close", 30);
    EXPECT_FALSE(run.PopupUp());
    run.Arrive();
    EXPECT_FALSE(run.PopupUp()) << "closed, it waits its interval";

    driver.Tap("TabBar/Shop", 10);
    ASSERT_EQ(run.Strip().Pages().size(), 1u);
    ASSERT_TRUE(run.Strip().GetObject().ActiveInHierarchy()) << "the shop shows the offer";
    auto& stripPage = run.Strip().Pages()[0]->GetObject();
    {
        Picture shop(driver.Screenshot(prefix + "shop-offers"));
        ExpectWritten(driver, shop, *stripPage.FindChild("Title"), 80, "the page's title in the strip");
        auto chests = driver.ScreenRectOf(*run.Shop().View()->ChestsContent()->Parent());
        auto strip = driver.ScreenRectOf(run.Strip().GetObject());
        EXPECT_LE(strip.y + strip.height, chests.y + 1) << "the strip stands above the chests";
    }

    // Bought through the strip's page: the season's purchase popup, then the store's dialog.
    driver.Tap(driver.ScreenPointOf(*stripPage.FindChild("Buy")), 6);
    ASSERT_TRUE(driver.Until([&] { return run.road.Shown("PurchasePremiumPopup"); }, 120));
    ASSERT_TRUE(driver.Until([&] { return run.road.Shown("PurchasePremiumPopup/Panel/Purchase"); }, 120));
    driver.Seconds(0.5);
    driver.Tap("PurchasePremiumPopup/Panel/Purchase", 6);
    ASSERT_TRUE(driver.Until([&] { return run.road.Shown("StoreDialog"); }, 120));
    driver.Tap("StoreDialog/Panel/Buy", 6);
    ASSERT_TRUE(driver.Until([&] { return run.pass->Data().ownsBattlePass.Value(); }, 300)) << "the pass is owned";
    ASSERT_TRUE(driver.Until([&] { return !run.Strip().GetObject().ActiveInHierarchy(); }, 300))
        << "the bought offer closes the strip";
    EXPECT_TRUE(run.Strip().Pages().empty());

    driver.Tap("TabBar/Home", 10);
    driver.Tap("TabBar/Shop", 10);
    EXPECT_FALSE(run.Strip().GetObject().ActiveInHierarchy()) << "no strip once the pass is owned";
    run.Later(interval * 3);
    run.Arrive();
    driver.Frames(30);
    EXPECT_FALSE(run.PopupUp()) << "no popup once the pass is owned";
}

TEST(MainMenuOffers, ThePremiumPassOfferFollowsItsIntervalAndEndsOnceThePassIsOwned) {
    TheOffersOnTheMainMenu(eng::Backend::Headless, "");
}

TEST(MainMenuOffers, TheOffersInAWindow) {
    XvfbDisplay display;
    TheOffersOnTheMainMenu(eng::Backend::Window, "window-");
}

}  // namespace
}  // namespace carrom::testing
