/*
 * Checks when an OffersController asks for its popup, which offers it hands over, and how an offer
 * page turns a tap on its buy button into one granted purchase. Offers go from GlobalConfig
 * through the controller to an OfferContainer, which builds its pages from the templates
 * registered in the AssetCatalog under the offers' keys. The fixture's tests drive the components
 * directly, with a manual clock and a store dialog answered in code; the two screen tests build a
 * MenuScreen, tap its buttons and look at the state or pixels that result. Store setup, page setup
 * and purchases spread over several frames, so frames are run before results are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneObject.h"
#include "engine/sdk/store/DesktopStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/ShowFailPopupMessage.h"
#include "store/billing/BillingInstaller.h"
#include "store/offers/OfferControllerBase.h"
#include "store/offers/OffersController.h"
#include "tests/store/StoreTestKit.h"

namespace carrom {
namespace {

class OffersTest : public testing::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The engine reads this clock before the controller is created, so time in these tests
        // moves when Later advances it and the intervals come out exact.
        _engine->Service<eng::Clock>().SetSource(_clock);
        GlobalConfig data;
        data.BattlePassConfig.PremiumPassProductId = "carrom.premiumpass";
        data.BattlePassConfig.MinutesIntervalToShowOffer = 60;
        // The gem offer sits between the two pass offers on purpose: a list that reads "offers/A
        // offers/B " shows both that the gem offer was filtered out and that the configured order
        // survived.
        data.Offers = {{"offers/A", {"carrom.premiumpass"}},
                       {"offers/Gems", {"carrom.gems.small"}},
                       {"offers/B", {"carrom.premiumpass"}}};
        _config = Config(data);
        _pass = std::make_shared<BattlePassSaveFile>();
        auto& object = eng::SceneObject::Create("Offers", _engine->Scenes().PersistentScene());
        // The scene object owns the component; _offers is a plain pointer to it and is usable
        // while that object lives.
        _offers = &object.AddComponent<OffersController>();
        _offers->SetServices(_pass, _save, _config);
        // Stands in for the real popup. One call adds one entry to _shown, with a space after each
        // key, so the size counts the popups and the text gives the offers in them.
        _offers->SetShowOffersPopup([this](std::vector<Offer> offers, eng::CancellationToken) {
            std::string keys;
            for (const auto& offer : offers) keys += offer.OfferKey + " ";
            _shown.push_back(keys);
        });
    }
    void Arrive() { _offers->OnMainMenuArrival(); }
    void Later(int minutes) { _clock->Advance(eng::TimeSpan::FromMinutes(minutes)); }

    // Shared with the engine's Clock service, which reads the same object that Later moves.
    std::shared_ptr<eng::ManualClock> _clock = std::make_shared<eng::ManualClock>();
    std::shared_ptr<RemoteGlobalConfig> _config;
    std::shared_ptr<BattlePassSaveFile> _pass;
    OffersController* _offers = nullptr;
    std::vector<std::string> _shown;
};

// Timeline in minutes from the first arrival after the tutorial: the deadline is set to 60, the
// arrival at 59 is too early, and the one at 61 shows the popup and moves the deadline to 121. An
// arrival straight after that shows nothing. The last arrival comes at 122, past the deadline, so
// owning the pass is what holds the popup back.
TEST_F(OffersTest, ThePopupWaitsForTheTutorialAndItsIntervalAndNeverShowsOnceThePassIsOwned) {
    Arrive();
    EXPECT_TRUE(_save->Data().LastOfferShow.IsEmpty()) << "nothing before the tutorial is done";
    _save->Data().completeTutorial = true;
    Arrive();
    EXPECT_TRUE(_shown.empty()) << "the first arrival only sets the deadline";
    Later(59);
    Arrive();
    EXPECT_TRUE(_shown.empty());
    Later(2);
    Arrive();
    EXPECT_EQ(_shown, std::vector<std::string>{"offers/A offers/B "}) << "the pass offers, in order";
    Arrive();
    EXPECT_EQ(_shown.size(), 1u) << "the next one an interval later";

    // Ownership is set in the save file directly; no purchase runs here. The shop's list must come
    // back empty too, since both offers left after filtering sell the pass.
    _pass->Data().ownsBattlePass.SetValue(true);
    Later(61);
    Arrive();
    EXPECT_EQ(_shown.size(), 1u);
    EXPECT_TRUE(_offers->GetShopOffers().empty());
}

// A page with one buy button, granting by counting.
class CountingOffer final : public OfferControllerBase {
public:
    int collected = 0;

protected:
    // Takes the place of a real reward. Counting calls, where a flag would do for a single grant,
    // also reveals a purchase that is granted twice.
    void CollectPurchase() override { ++collected; }
};

TEST_F(OffersTest, APageShowsItsStorePriceAndGrantsWhatItSoldOnSuccess) {
    struct Buyer final : eng::sdk::IStoreDialog {
        // Answers from inside Ask, so the purchase meets a dialog that is already settled when the
        // call returns. The held dialog of the next test covers the answer that comes later.
        void Ask(const eng::sdk::StoreProduct&, std::function<void(eng::sdk::StoreDialogAnswer)> answer) override {
            answer(eng::sdk::StoreDialogAnswer::Buy);
        }
    };
    eng::sdk::DesktopStoreSettings settings;
    settings.products = {{"carrom.premiumpass", "Premium Pass", "The season's premium rewards", 4.99, "USD"}};
    auto store = std::make_shared<eng::sdk::DesktopStore>(settings, std::make_shared<Buyer>());
    auto facade = std::make_shared<BillingFacade>(
        BillingConfig{}, std::vector{BillingInstaller::CreateProduct("carrom.premiumpass")}, store);
    // Starts the store's setup without waiting for it; the frames run further down let it finish.
    eng::Forget(facade->InitializeAsync());

    auto& page = eng::SceneObject::Create("Page", _engine->Scenes().PersistentScene());
    auto& offer = page.AddComponent<CountingOffer>();
    offer.SetServices(facade, _save, _bus);
    auto& buttonObject = eng::SceneObject::Create("Buy", &page);
    auto& price = eng::SceneObject::Create("Price", &buttonObject).AddComponent<eng::Text>();
    // A marker text: as long as it is still there, no price has been written to the button.
    price.SetPlainText("template");
    auto& button = buttonObject.AddComponent<eng::Button>();
    auto& purchase = buttonObject.AddComponent<PurchaseButton>();
    purchase.SetParts(&price, &button);
    // The button is registered before Initialize, which pairs the product ids it is given with the
    // buttons the page already has.
    offer.AddPurchaseButton(purchase);
    int reported = 0;
    offer.OnPurchase = [&](OfferControllerBase&) { ++reported; };

    // Two ids cannot be paired with one button, so the page is left as it was. The marker has to
    // survive five frames, not just the call, because prices are written later.
    offer.Initialize({"carrom.premiumpass", "carrom.extra"});
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(price.GetText(), "template") << "two ids for one button: nothing is set";

    // The same page can be initialized again after the mismatch. Now one id meets one button, and
    // the product's 4.99 and USD come out as "4.99 USD".
    offer.Initialize({"carrom.premiumpass"});
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(price.GetText(), "4.99 USD");
    button.OnClick().Invoke();
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(offer.collected, 1);
    EXPECT_EQ(reported, 1);
    // A transaction stays in this list until it is confirmed, so an empty list shows that the sale
    // was closed with the store as well as granted to the player.
    EXPECT_TRUE(store->UnconfirmedTransactions().empty());
}

// The game quits while the store's dialog waits for an answer: the purchase does not keep the store
// alive, and the answer coming after it is gone grants and reports nothing.
TEST_F(OffersTest, APurchaseWaitingForTheStoreDoesNotKeepItPastTheQuit) {
    // Keeps the callback instead of calling it, which leaves the purchase waiting until the test
    // decides to answer. The test holds the dialog itself, so the callback can still be called
    // once the store is gone.
    struct Held final : eng::sdk::IStoreDialog {
        std::function<void(eng::sdk::StoreDialogAnswer)> answer;
        void Ask(const eng::sdk::StoreProduct&, std::function<void(eng::sdk::StoreDialogAnswer)> a) override {
            answer = std::move(a);
        }
    };
    auto dialog = std::make_shared<Held>();
    eng::sdk::DesktopStoreSettings settings;
    settings.products = {{"carrom.premiumpass", "Premium Pass", "The season's premium rewards", 4.99, "USD"}};
    auto store = std::make_shared<eng::sdk::DesktopStore>(settings, dialog);
    auto facade = std::make_shared<BillingFacade>(
        BillingConfig{}, std::vector{BillingInstaller::CreateProduct("carrom.premiumpass")}, store);
    // From here the test reaches the store through the facade alone. A leftover pointer of its own
    // would keep the store alive and spoil the lifetime check below.
    store.reset();
    eng::Forget(facade->InitializeAsync());
    auto& page = eng::SceneObject::Create("Page", _engine->Scenes().PersistentScene());
    auto& offer = page.AddComponent<CountingOffer>();
    offer.SetServices(facade, _save, _bus);
    for (int i = 0; i < 5; ++i) Frame();
    // An assertion that stops the test: without a finished setup the purchase could fail early and
    // never reach the dialog.
    ASSERT_EQ(facade->InitStatus(), BillingInitStatus::Success);

    int failPopups = 0;
    auto token = _bus->Subscribe<ShowFailPopupMessage>([&] { ++failPopups; });
    // The task is kept, not forgotten, so that its completion can be read after the store has
    // gone.
    eng::Task<PurchaseStatus> purchase = offer.Purchase("carrom.premiumpass");
    ASSERT_TRUE(RunUntil([&] { return dialog->answer != nullptr; })) << "the store asks the player";
    // A weak pointer watches the facade without prolonging its life. If the suspended purchase
    // held a strong pointer, it would not expire after the two steps below.
    std::weak_ptr<BillingFacade> billing = facade;
    facade.reset();
    // The page's offer was handed the facade as well, so the page has to go along with the test's
    // own pointer before the facade can be released.
    _engine->DestroyImmediate(page);
    Frame();
    EXPECT_TRUE(billing.expired()) << "the quit takes the store down";
    // The late answer is a Buy, the one that would grant something if the purchase were still
    // listening. It also must not crash on objects that no longer exist.
    dialog->answer(eng::sdk::StoreDialogAnswer::Buy);
    for (int i = 0; i < 5; ++i) Frame();
    // The task stays open for good and does not turn into a failure, which is why no fail popup is
    // expected either.
    EXPECT_FALSE(purchase.IsCompleted()) << "the purchase ends with its store, unanswered";
    EXPECT_EQ(failPopups, 0);
    // The handler refers to a local counter, so it has to leave the bus before the test returns.
    _bus->Unsubscribe<ShowFailPopupMessage>(token);
}

}  // namespace
}  // namespace carrom

#include "engine/assets/AssetCatalog.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ScrollView.h"
#include "store/offers/OfferContainer.h"

namespace carrom {
namespace {

TEST_F(OffersTest, TheShopStripShowsNewestFirstAndABuyClosesIt) {
    struct Buyer final : eng::sdk::IStoreDialog {
        void Ask(const eng::sdk::StoreProduct&, std::function<void(eng::sdk::StoreDialogAnswer)> answer) override {
            answer(eng::sdk::StoreDialogAnswer::Buy);
        }
    };
    eng::sdk::DesktopStoreSettings settings;
    settings.products = {{"carrom.premiumpass", "Premium Pass", "The season's rewards", 4.99, "USD"}};
    auto store = std::make_shared<eng::sdk::DesktopStore>(settings, std::make_shared<Buyer>());
    auto facade = std::make_shared<BillingFacade>(
        BillingConfig{}, std::vector{BillingInstaller::CreateProduct("carrom.premiumpass")}, store);
    eng::Forget(facade->InitializeAsync());
    auto& catalog = _engine->Service<eng::AssetCatalog>();
    // The template runs later, when the container asks for a page. It therefore captures key by
    // value, since the loop variable changes, and holds its own share of the facade.
    for (const char* key : {"offers/A", "offers/B"})
        catalog.RegisterTemplate(key, [this, facade, key](eng::SceneObject* parent) -> eng::SceneObject& {
            auto& page = eng::SceneObject::Create(key, parent);
            auto& offer = page.AddComponent<CountingOffer>();
            offer.SetServices(facade, _save, _bus);
            auto& buy = eng::SceneObject::Create("Buy", &page);
            auto& button = buy.AddComponent<PurchaseButton>();
            button.SetParts(&eng::SceneObject::Create("Price", &buy).AddComponent<eng::Text>(),
                            &buy.AddComponent<eng::Button>());
            offer.AddPurchaseButton(button);
            return page;
        });
    auto& strip = eng::SceneObject::Create("Strip", _engine->Scenes().PersistentScene());
    auto& list = eng::SceneObject::Create("Pages", &strip);
    list.AddComponent<eng::ScrollView>();
    auto& snap = list.AddComponent<eng::ScrollSnap>();
    auto& marks = eng::SceneObject::Create("Marks", &strip);
    auto& container = strip.AddComponent<OfferContainer>();
    // The strip gets the snap list for its pages, the parent for its marks and a factory that
    // makes one mark. Plain objects will do as marks, because this test counts them and does not
    // look at their state.
    container.SetParts(
        &snap, &marks,
        [](eng::SceneObject& parent) -> eng::SceneObject& { return eng::SceneObject::Create("Mark", &parent); },
        nullptr);

    // The controller passes on offers/A and offers/B without the gem offer. A is added first and B
    // then goes in front of it, so page 0 is B.
    container.Initialize(_offers->GetShopOffers());
    ASSERT_EQ(snap.PageCount(), 2);
    EXPECT_EQ(snap.Page(0)->Name(), "offers/B") << "each new page goes in front";
    EXPECT_TRUE(snap.Endless());
    EXPECT_EQ(marks.Children().size(), 2u);
    // Gives the store's setup and the pages' prices time to finish, so that the click below starts
    // a real purchase.
    for (int i = 0; i < 5; ++i) Frame();

    // Buys on one page out of two; the whole strip has to close and drop both pages.
    snap.Page(0)->FindChild("Buy")->GetComponent<eng::Button>()->OnClick().Invoke();
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FALSE(strip.ActiveSelf()) << "the strip closes after a purchase";
    EXPECT_TRUE(container.Pages().empty());
    EXPECT_EQ(snap.PageCount(), 0);

    // CountingOffer only counts, so the purchase above did not mark the pass as owned and the test
    // does it here. Initialize then gets an empty list and must leave the closed strip inactive.
    _pass->Data().ownsBattlePass.SetValue(true);
    container.Initialize(_offers->GetShopOffers());
    EXPECT_FALSE(strip.ActiveSelf()) << "no strip once the pass is owned";
}

}  // namespace
}  // namespace carrom

#include "engine/ui/Toggle.h"
#include "menus/popups/GamePopups.h"
#include "store/offers/OffersPopup.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

// A page of the premium pass for the popup: a panel with a title and one buy button.
class PassOffer final : public OfferControllerBase {};

// Follows the popup from a main menu arrival to its closing button: the controller finds the
// deadline passed, the callback opens OffersPopup, and the popup builds the page from its
// template. The page is drawn by the menu's own helpers because this test reads pixels and taps by
// object path.
TEST(OffersPopupScreen, TheOffersPopupComesUpInTheMainMenuWithItsPage) {
    OffersController* offers = nullptr;
    // The screen runs this builder while it is being set up, and it fills in offers, which is why
    // the pointer can be used right after the constructor.
    MenuScreen screen([&](MenuScreen&, eng::Scene& scene, eng::SceneObject&) {
        auto& catalog = eng::Engine::Current().Service<eng::AssetCatalog>();
        OffersPopup::RegisterTemplate(catalog);
        catalog.RegisterTemplate("offers/Pass", [](eng::SceneObject* parent) -> eng::SceneObject& {
            auto& page = menu_look::Centered(*parent, "PassPage", {0, 0}, {1000, 1300}).GetObject();
            menu_look::Panel(page, "Panel", menu_look::MenuArt::Current().DarkPanel(), {0, 0}, {960, 1260});
            menu_look::Label(page, "Title", "Premium Pass", 80, menu_look::TextOnDark, {0, 450}, {900, 120});
            auto& offer = page.AddComponent<PassOffer>();
            auto& buy = menu_look::TextButton(page, "Buy", "...", menu_look::ButtonStyle::Primary, {0, -450});
            auto& button = buy.GetObject().AddComponent<PurchaseButton>();
            // The price goes into the caption that TextButton already made, so the "..." stands
            // until a price replaces it.
            button.SetParts(buy.GetObject().FindChild("Caption")->GetComponent<eng::Text>(), &buy);
            offer.AddPurchaseButton(button);
            auto& later = menu_look::TextButton(page, "Later", "Later", menu_look::ButtonStyle::Secondary, {0, -250});
            // Registering the button with the offer ties it to the popup around the page: a tap
            // closes that popup with the result No.
            offer.AddPopupButton(later.GetObject().AddComponent<PopupButton>(PopupResult::No));
            return page;
        });
        offers = &eng::SceneObject::Create("Offers", scene).AddComponent<OffersController>();
    });
    screen.popups->AddPopup("OffersPopup", OffersPopup::Key());
    GlobalConfig data;
    data.BattlePassConfig.PremiumPassProductId = "carrom.premiumpass";
    data.BattlePassConfig.MinutesIntervalToShowOffer = 60;
    data.Offers = {{"offers/Pass", {"carrom.premiumpass"}}};
    auto pass = std::make_shared<BattlePassSaveFile>();
    offers->SetServices(pass, screen.save, std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", data));
    // Connects the controller, which knows nothing of popups, to the screen's popup controller.
    // The lambda refers to screen, so the controller may not call it after the screen is gone.
    offers->SetShowOffersPopup([&](std::vector<Offer> list, eng::CancellationToken token) {
        eng::Forget(screen.popups->ShowPopUpAsync<OffersPopup, std::vector<Offer>>(std::move(list), token));
    });
    screen.save->Data().completeTutorial = true;
    // Puts the deadline one minute in the past. With an empty deadline the first arrival would
    // just set one, and no popup would come up.
    screen.save->Data().LastOfferShow.SetupFromNow(eng::TimeSpan::FromMinutes(-1));
    offers->OnMainMenuArrival();
    // The popup loads over several frames, and it may be cached before it is ready, so both are
    // waited for.
    ASSERT_TRUE(screen.driver.Until([&] {
        auto* popup = screen.Cached<OffersPopup>();
        return popup && popup->IsReady();
    }));
    Picture picture(screen.driver.Screenshot("offers"));
    auto title = screen.driver.ScreenRectOf("OffersPopup/Strip/Pages/Viewport/Content/PassPage/Title");
    // Counting white pixels inside the title's rectangle proves that the text is drawn; finding
    // the object would not.
    EXPECT_GT(picture.Count(PixelRect::Of(title), Rgb::Hex(0xffffff), 60), 30) << "the page's title is written";
    EXPECT_EQ(screen.Cached<OffersPopup>()->Pages()->Pages().size(), 1u);
    EXPECT_FALSE(screen.save->Data().LastOfferShow.IsOver()) << "the next one an interval later";

    // Fetched before the tap, since its state and result are read after it has closed.
    auto* popup = screen.Cached<OffersPopup>();
    screen.driver.Tap("OffersPopup/Strip/Pages/Viewport/Content/PassPage/Later", 30);
    EXPECT_FALSE(popup->GetObject().ActiveInHierarchy()) << "the page's own button closes the popup";
    EXPECT_EQ(popup->Result(), PopupResult::No);
    EXPECT_TRUE(popup->Pages()->Pages().empty()) << "and its pages go with it";
}

// Two offers in the shop's strip: the previous and next buttons show, the mark of the page shown is lit
// and moves with the next button, and a second show lights the first mark again.
TEST(OfferStripScreen, TheMarkOfThePageShownIsLitAndMovesWithTheNextButton) {
    OfferContainer* strip = nullptr;
    MenuScreen screen([&](MenuScreen&, eng::Scene&, eng::SceneObject& canvas) {
        auto& catalog = eng::Engine::Current().Service<eng::AssetCatalog>();
        // The pages carry no buttons or prices: this test is about the strip's marks and
        // navigation.
        for (const char* key : {"offers/A", "offers/B"})
            catalog.RegisterTemplate(key, [key](eng::SceneObject* parent) -> eng::SceneObject& {
                auto& page = menu_look::Centered(*parent, key, {0, 0}, {1000, 1300}).GetObject();
                page.AddComponent<PassOffer>();
                return page;
            });
        auto& object = menu_look::Centered(canvas, "Offers", {0, 0}, {1080, 800}).GetObject();
        strip = &OfferContainer::Build(object, {1000, 1300}, 0.5f);
    });
    GlobalConfig data;
    data.BattlePassConfig.PremiumPassProductId = "pass";
    data.Offers = {{"offers/A", {"pass"}}, {"offers/B", {"pass"}}};
    // Writes the marks as text, a star for lit and a dot for unlit, in the order of the children.
    // With two pages "*." means the first is shown, and a wrong "**" or ".." would stand out too.
    auto lit = [&] {
        std::string marks;
        for (const auto& mark : screen.driver.Get("Offers/Pagination").Children())
            marks += mark->GetComponent<eng::Toggle>()->IsOn() ? "*" : ".";
        return marks;
    };
    for (int show = 0; show < 2; ++show) {
        // The offers go straight to the strip without an OffersController, so no filtering takes
        // part.
        strip->Initialize(data.Offers);
        screen.driver.Frames(2);
        ASSERT_EQ(lit(), "*.") << "show " << show;
        EXPECT_TRUE(screen.driver.Get("Offers/Navigation").ActiveInHierarchy());
        screen.driver.Tap("Offers/Navigation/Next", 60);
        EXPECT_EQ(lit(), ".*") << "show " << show;
        // Closes while the second mark is lit. The "*." expected in the next round therefore shows
        // that Initialize starts over from the first page.
        strip->Close();
    }
}

}  // namespace
}  // namespace carrom::testing
