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
        _engine->Service<eng::Clock>().SetSource(_clock);
        GlobalConfig data;
        data.BattlePassConfig.PremiumPassProductId = "carrom.premiumpass";
        data.BattlePassConfig.MinutesIntervalToShowOffer = 60;
        data.Offers = {{"offers/A", {"carrom.premiumpass"}},
                       {"offers/Gems", {"carrom.gems.small"}},
                       {"offers/B", {"carrom.premiumpass"}}};
        _config = Config(data);
        _pass = std::make_shared<BattlePassSaveFile>();
        auto& object = eng::SceneObject::Create("Offers", _engine->Scenes().PersistentScene());
        _offers = &object.AddComponent<OffersController>();
        _offers->SetServices(_pass, _save, _config);
        _offers->SetShowOffersPopup([this](std::vector<Offer> offers, eng::CancellationToken) {
            std::string keys;
            for (const auto& offer : offers) keys += offer.OfferKey + " ";
            _shown.push_back(keys);
        });
    }
    void Arrive() { _offers->OnMainMenuArrival(); }
    void Later(int minutes) { _clock->Advance(eng::TimeSpan::FromMinutes(minutes)); }

    std::shared_ptr<eng::ManualClock> _clock = std::make_shared<eng::ManualClock>();
    std::shared_ptr<RemoteGlobalConfig> _config;
    std::shared_ptr<BattlePassSaveFile> _pass;
    OffersController* _offers = nullptr;
    std::vector<std::string> _shown;
};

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
    void CollectPurchase() override { ++collected; }
};

TEST_F(OffersTest, APageShowsItsStorePriceAndGrantsWhatItSoldOnSuccess) {
    struct Buyer final : eng::sdk::IStoreDialog {
        void Ask(const eng::sdk::StoreProduct&, std::function<void(eng::sdk::StoreDialogAnswer)> answer) override {
            answer(eng::sdk::StoreDialogAnswer::Buy);
        }
    };
    eng::sdk::DesktopStoreSettings settings;
    settings.products = {{"carrom.premiumpass", "Premium Pass", "The season's premium rewards", 4.99, "USD"}};
    auto store = std::make_shared<eng::sdk::DesktopStore>(settings, std::make_shared<Buyer>());
    auto facade = std::make_shared<BillingFacade>(
        BillingConfig{}, std::vector{BillingInstaller::CreateProduct("carrom.premiumpass")}, store);
    eng::Forget(facade->InitializeAsync());

    auto& page = eng::SceneObject::Create("Page", _engine->Scenes().PersistentScene());
    auto& offer = page.AddComponent<CountingOffer>();
    offer.SetServices(facade, _save, _bus);
    auto& buttonObject = eng::SceneObject::Create("Buy", &page);
    auto& price = eng::SceneObject::Create("Price", &buttonObject).AddComponent<eng::Text>();
    price.SetPlainText("template");
    auto& button = buttonObject.AddComponent<eng::Button>();
    auto& purchase = buttonObject.AddComponent<PurchaseButton>();
    purchase.SetParts(&price, &button);
    offer.AddPurchaseButton(purchase);
    int reported = 0;
    offer.OnPurchase = [&](OfferControllerBase&) { ++reported; };

    offer.Initialize({"carrom.premiumpass", "carrom.extra"});
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(price.GetText(), "template") << "two ids for one button: nothing is set";

    offer.Initialize({"carrom.premiumpass"});
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(price.GetText(), "4.99 USD");
    button.OnClick().Invoke();
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(offer.collected, 1);
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(store->UnconfirmedTransactions().empty());
}

}  // namespace
}  // namespace carrom
