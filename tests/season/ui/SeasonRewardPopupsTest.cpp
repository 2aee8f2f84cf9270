/*
 * Drives the season's reward and offer popups through a menu scene and checks both what the player
 * sees and what is left in the save. Each test builds a SeasonScreen, whose callback runs while
 * the scene is being set up, so the config, the save file and the offer page are put in place
 * there. Popups show asynchronously, so a test starts one, polls until it reports ready, and only
 * then reads or taps it. After a close a second of driven time passes before the checks, so that
 * whatever the close sets off can happen first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "chests/luckyshot/UpdateLuckyShotMessage.h"
#include "chests/popup/ChestPopup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "season/battlepass/ui/PremiumOfferController.h"
#include "season/battlepass/ui/SeasonOfferPopups.h"
#include "season/battlepass/ui/StageRewardPopup.h"
#include "tests/season/SeasonTestSupport.h"
#include "tests/season/ui/SeasonScreenKit.h"

namespace carrom::testing {
namespace {

// A chest reward whose kind and league match no configured chest: closing its popup opens nothing and
// offers nothing after it, and the game goes on.
TEST(ChestRewardPopup, AChestNoConfigurationMatchesOpensNothing) {
    auto remote = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", RookieLeagueWithChest("Bronze", 40));
    SeasonScreen season([&](MenuScreen& s, eng::Scene&, eng::SceneObject&) {
        s.engine.Service<eng::ProjectContext>().GetContainer().Bind<RemoteGlobalConfig>().FromInstance(remote);
    });
    MenuScreen& screen = season.screen;
    auto& driver = screen.driver;
    // The fields are reward code, amount, kind and league. Kind and code alone make up the "Bronze
    // Chest" expected below, so the popup can be named although its league matches nothing.
    eng::Forget(season.Popups().ShowPopUpAsync<ChestRewardPopup>(StageReward{"Chest", 0, "Bronze", "Nowhere"}, {}));
    ASSERT_TRUE(driver.Until([&] {
        auto* popup = screen.Cached<ChestRewardPopup>();
        return popup && popup->IsReady();
    }));
    EXPECT_EQ(driver.Get<eng::Text>("ChestRewardPopup/Panel/Description").GetText(), "Bronze Chest");
    driver.Tap("ChestRewardPopup/Panel/Collect");
    driver.Seconds(1);
    EXPECT_FALSE(driver.Get("ChestRewardPopup").ActiveSelf());
    // A null entry means the popup was never created in this scene, which is stricter than finding
    // it closed.
    EXPECT_EQ(screen.Cached<ChestPopup>(), nullptr);
    EXPECT_EQ(screen.Cached<ExtraPointsPopup>(), nullptr);
    EXPECT_EQ(screen.Cached<PurchasePremiumPopup>(), nullptr);
}

// Lucky shots are named in the singular for one; the popup only shows them (their claim gave them), so
// the back key's close adds nothing and tells the lucky-shot button nothing.
TEST(LuckyShotRewardPopup, NamesTheShotsAndItsCloseAddsNothing) {
    SeasonScreen season;
    MenuScreen& screen = season.screen;
    auto& driver = screen.driver;
    int told = 0;
    auto token = screen.Bus().Subscribe<UpdateLuckyShotMessage>([&](const UpdateLuckyShotMessage&) { ++told; });
    // Five hours cannot run out in the few seconds driven here, so the IsOver check at the end
    // fails only if something changed the date.
    screen.save->Data().freeLuckyShotDate.SetupFromNow(eng::TimeSpan::FromHours(5));
    const int golden = screen.save->Data().premiumShotsAmount;
    struct Case {
        int amount;
        const char* text;
        int goldenAdded;
    } cases[] = {{1, "1 Lucky Shot", 0}, {3, "3 Lucky Shots", 0}};
    for (const Case& c : cases) {
        eng::Forget(
            season.Popups().ShowPopUpAsync<LuckyShotRewardPopup>(StageReward{"LuckyShot", c.amount, "", ""}, {}));
        ASSERT_TRUE(driver.Until([&] {
            auto* popup = screen.Cached<LuckyShotRewardPopup>();
            // On the second pass the popup is still cached from the first, so a mere null check
            // would not wait for the new showing.
            return popup && popup->IsActive() && popup->IsReady();
        }));
        EXPECT_EQ(driver.Get<eng::Text>("LuckyShotRewardPopup/Panel/Description").GetText(), c.text);
        Picture shown(driver.Screenshot("lucky-shot-reward-" + std::to_string(c.amount)));
        const auto picture = driver.ScreenRectOf("LuckyShotRewardPopup/Panel/Picture");
        EXPECT_GT(shown.Count(PixelRect::Of(picture), Rgb::Hex(0xf5c542), 30), 1000) << "the golden striker is drawn";
        // The text is centred in its label: its ink starts where its width leaves off.
        auto& label = driver.Get<eng::Text>("LuckyShotRewardPopup/Panel/Description");
        const auto text = driver.ScreenRectOf(label.GetObject());
        // Converts the label's own units to screen pixels, since PreferredWidth is in the former.
        // A label 400 units wide drawn 200 pixels wide gives 0.5; text of 300 units then takes 150
        // pixels and its ink starts (200 - 150) / 2 = 25 pixels in.
        const float scale = text.width / label.GetObject().GetComponent<eng::RectTransform>()->GetRect().width;
        EXPECT_LE(picture.x + picture.width, text.x + (text.width - label.PreferredWidth() * scale) / 2)
            << "and clear of the text";
        // Reset once the popup is up, so that only messages sent by the close are counted.
        told = 0;
        const int before = screen.save->Data().premiumShotsAmount;
        driver.PressBack();
        driver.Seconds(1);
        EXPECT_EQ(told, 0) << c.amount;
        EXPECT_EQ(screen.save->Data().premiumShotsAmount, before + c.goldenAdded) << c.amount;
    }
    EXPECT_FALSE(screen.save->Data().freeLuckyShotDate.IsOver()) << "the waiting free shot still waits";
    EXPECT_EQ(screen.save->Data().premiumShotsAmount, golden);
    // The handler writes to a local that is destroyed before the scene is, so it has to be gone
    // before the scene's teardown could post anything.
    screen.Bus().Unsubscribe<UpdateLuckyShotMessage>(token);
}

}  // namespace
}  // namespace carrom::testing

namespace carrom::testing {
namespace {

// The premium pass's offer page names the running season and leads to the purchase popup; closing that
// without buying is no purchase of the page.
TEST(PremiumOfferController, NamesTheSeasonAndClosingThePurchaseWithoutBuyingBuysNothing) {
    auto file = std::make_shared<BattlePassSaveFile>();
    file->Data().CurrentSeason = "Monsoon";
    // Filled by the callback, which runs inside the SeasonScreen constructor, so it must be
    // declared before the season.
    PremiumOfferController* page = nullptr;
    SeasonScreen season([&](MenuScreen& s, eng::Scene&, eng::SceneObject& canvas) {
        s.engine.Service<eng::ProjectContext>().GetContainer().Bind<BattlePassSaveFile>().FromInstance(file);
        page = eng::AssetCatalog::Current()
                   .Instantiate(PremiumOfferController::Key, &canvas)
                   .GetComponent<PremiumOfferController>();
    });
    MenuScreen& screen = season.screen;
    auto& driver = screen.driver;
    ASSERT_NE(page, nullptr);
    // Called for its side effect: the first call adds the season's popups to screen.popups, the
    // controller handed to the page below. Without it the purchase popup would not be listed
    // there.
    season.Popups();
    page->SetBattlePassSaveFile(file);
    page->SetPopupController(screen.popups);
    int purchases = 0;
    page->OnPurchase = [&](OfferControllerBase&) { ++purchases; };
    // Comes after the save file is set, since the title checked next is made from its
    // CurrentSeason.
    page->Initialize({"carrom.premiumpass"});
    EXPECT_EQ(driver.Get<eng::Text>("PremiumPassOffer/Title").GetText(), "Monsoon Season");
    driver.Screenshot("premium-offer-page");
    driver.Tap("PremiumPassOffer/Buy");
    ASSERT_TRUE(driver.Until([&] {
        auto* popup = screen.Cached<PurchasePremiumPopup>();
        return popup && popup->IsReady();
    }));
    driver.PressBack();
    driver.Seconds(1);
    EXPECT_EQ(purchases, 0);
    EXPECT_FALSE(file->Data().ownsBattlePass.Value());
}

}  // namespace
}  // namespace carrom::testing
