/*
 * Exercises purchases from the request to the confirmed delivery, over a desktop store whose
 * dialog the test answers. Open builds a store and a facade without starting them; a wizard starts
 * the store by itself, while the callback flows need it started first. A paid transaction goes to
 * whoever waits for the product, or to the delivery handler when nobody does, and the store is
 * told only after the grant. Restart throws the objects away but keeps the folder, so tests can
 * stop between those steps and see what the next start makes of the files. Further tests cover
 * receipts, restores, the catalogue and subscriptions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/core/RegularFile.h"
#include "engine/log/LogCapture.h"
#include "engine/sdk/store/DesktopStore.h"
#include "engine/tasks/Task.h"
#include "foundation/security/StringEncryptor.h"
#include "store/billing/BillingFacade.h"
#include "store/billing/BillingInstaller.h"
#include "store/billing/GrantedPurchases.h"
#include "store/billing/PendingDeliveryRecord.h"
#include "tests/foundation/SnapshotSave.h"
#include "tests/store/StoreTestKit.h"
#include "tests/support/HostileFiles.h"

namespace carrom {
namespace {

using eng::sdk::DesktopStore;
using eng::sdk::DesktopStoreSettings;
using eng::sdk::PurchaseFailureReason;
using eng::sdk::StoreDialogAnswer;

// Answers the store's dialog as the test says; with no answer set, the player never answers.
struct ScriptedDialog final : eng::sdk::IStoreDialog {
    void Ask(const eng::sdk::StoreProduct& product, std::function<void(StoreDialogAnswer)> give) override {
        // The question is recorded before the answer, so tests can tell a refused purchase from
        // one that never reached the player.
        asked.push_back(product.metadata.localizedTitle + " " + product.metadata.localizedPriceString);
        // Without an answer the callback is simply dropped, and the purchase ends only when its
        // own wait runs out.
        if (answer) give(*answer);
    }
    std::optional<StoreDialogAnswer> answer = StoreDialogAnswer::Buy;
    std::vector<std::string> asked;
};

// Different currencies and prices let a test see that the details belong to the right product.
DesktopStoreSettings Catalogue() {
    DesktopStoreSettings settings;
    settings.products = {{"carrom.gems.small", "Handful of Gems", "50 gems", 0.99, "USD"},
                         {"carrom.coins.small", "Stack of Coins", "2000 coins", 1.5, "EUR"}};
    return settings;
}

// The third product is known to the game but missing from the store's catalogue, which gives a
// purchase that fails as unavailable.
std::vector<BillingProductDefinition> Definitions() {
    return {BillingInstaller::CreateProduct("carrom.gems.small"), BillingInstaller::CreateProduct("carrom.coins.small"),
            BillingInstaller::CreateProduct("carrom.not.sold")};
}

// The list of delivered products is kept across Restart, so its size counts the grants of all runs
// within a test. Tests that look at one run alone clear it first.
class BillingTest : public testing::StoreTest {
protected:
    // The store is not started here. A test either calls Initialize and runs frames, or makes a
    // purchase through the wizard, which does both.
    void Open(DesktopStoreSettings settings = Catalogue()) {
        _store = std::make_shared<DesktopStore>(settings, _dialog);
        _facade = std::make_shared<BillingFacade>(BillingConfig{}, Definitions(), _store);
        // Half a second for each wait is short enough to end inside Buy, whose 200 frames of 0.01
        // make two seconds.
        _facade->InitializeTimeoutSeconds = 0.5;
        _facade->PurchaseTimeoutSeconds = 0.5;
        // Returning true reports the goods as handed over, which lets the purchase be confirmed; a
        // handler that returns false leaves it open.
        _facade->SetDeliveryHandler([this](BillingProduct& product) {
            _delivered.push_back(product.Definition().Id());
            return true;
        });
    }
    // A purchase through the wizard, run frame by frame to its end.
    PurchaseStatus Buy(const std::string& id) {
        // The wizard is a temporary that is gone after this statement, so the task has to run on
        // without it.
        eng::Task<PurchaseStatus> task = PurchaseAsyncWizard(*_facade, id).RunAsync();
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) Frame(0.01);
        EXPECT_TRUE(task.IsCompleted()) << id;
        // The result is read only from a finished task; one that is still running gives None,
        // after the failed check above has named the product.
        return task.IsCompleted() ? task.GetResult() : PurchaseStatus::None;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // The game goes away as a killed process would: nothing more runs, and what was written stays.
    void Restart() {
        // The facade goes before the store it uses, and both before the engine. The old engine is
        // destroyed before the new one opens the same folder, so the two never share it.
        _facade.reset();
        _store.reset();
        _engine.reset();
        eng::EngineOptions options;
        options.dataDir = _dir;
        _engine = std::make_unique<eng::Engine>(options);
    }
    // Releases the facade first because it works on the store.
    void Teardown() override {
        _facade.reset();
        _store.reset();
    }

    std::shared_ptr<ScriptedDialog> _dialog = std::make_shared<ScriptedDialog>();
    std::shared_ptr<DesktopStore> _store;
    std::shared_ptr<BillingFacade> _facade;
    std::vector<std::string> _delivered;
};

TEST_F(BillingTest, ABoughtPackArrivesWithItsPricesAndIsConfirmedOnceTheBuyerHasIt) {
    Open();
    EXPECT_EQ(_facade->InitStatus(), BillingInitStatus::None);
    int grantedInside = 0;
    // Subscribing here stands for the buyer's own grant. It is called while the purchase is
    // waiting, before the store is told.
    _facade->OnTransaction.Subscribe([&](BillingProduct*) { ++grantedInside; });
    EXPECT_EQ(Buy("carrom.gems.small"), PurchaseStatus::Success);
    EXPECT_EQ(_facade->InitStatus(), BillingInitStatus::Success) << "the wizard started the store";
    EXPECT_EQ(_dialog->asked, std::vector<std::string>{"Handful of Gems 0.99 USD"});
    EXPECT_EQ(grantedInside, 1);
    EXPECT_TRUE(_delivered.empty()) << "the waiting purchase took it; the delivery handler is for orphans";

    auto product = _facade->GetProduct("carrom.coins.small");
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->MetaData().IsoCurrencyCode, "EUR");
    EXPECT_DOUBLE_EQ(product->MetaData().LocalizedPrice, 1.5);
    EXPECT_TRUE(product->MetaData().IsValid());
    auto gems = _facade->GetProduct("carrom.gems.small");
    EXPECT_FALSE(gems->GetGooglePlayBillingReceipt().PurchaseToken().empty()) << "the receipt's token is read";
    EXPECT_EQ(gems->PurchaseData().Status, BillingProductStatus::None) << "consumables keep no purchase";
    EXPECT_TRUE(_facade->GetPurchasedProducts().empty());

    // Both sides are clear at the end: the store has no open transaction, and the game's record of
    // paid but undelivered purchases is empty.
    EXPECT_TRUE(_store->UnconfirmedTransactions().empty());
    EXPECT_TRUE(_facade->Controller().Record().Load().empty());
    const std::string cache = eng::Prefs::Current().GetString(BillingFacade::CacheKey);
    // The stored cache is encrypted, so it is decrypted before comparing. Its lists are empty
    // because the pack is a consumable, which leaves nothing to remember once granted.
    EXPECT_EQ(StringEncryptor::Decrypt(cache), R"({"_products":[],"_subscriptions":[]})");
}

TEST_F(BillingTest, EveryRefusalOfTheStoreEndsThePurchaseWithItsStatus) {
    struct Case {
        // A row sets either the dialog's answer or a failure of the store, not both. In the
        // failure rows the dialog stays silent, so it cannot supply the status.
        std::optional<StoreDialogAnswer> answer;
        std::optional<PurchaseFailureReason> failure;
        PurchaseStatus status;
    } cases[] = {
        {StoreDialogAnswer::Cancel, {}, PurchaseStatus::FailUserCancelled},
        {StoreDialogAnswer::Decline, {}, PurchaseStatus::FailPaymentDeclined},
        {{}, PurchaseFailureReason::PurchasingUnavailable, PurchaseStatus::FailBillingUnavailable},
        {{}, PurchaseFailureReason::ExistingPurchasePending, PurchaseStatus::FailExistingPurchasePending},
        {{}, PurchaseFailureReason::ProductUnavailable, PurchaseStatus::FailProductUnavailable},
        {{}, PurchaseFailureReason::SignatureInvalid, PurchaseStatus::FailSignatureInvalid},
        {{}, PurchaseFailureReason::UserCancelled, PurchaseStatus::FailUserCancelled},
        {{}, PurchaseFailureReason::PaymentDeclined, PurchaseStatus::FailPaymentDeclined},
        {{}, PurchaseFailureReason::DuplicateTransaction, PurchaseStatus::FailDuplicateTransaction},
        {{}, PurchaseFailureReason::Unknown, PurchaseStatus::FailUnknown},
        {{}, static_cast<PurchaseFailureReason>(42), PurchaseStatus::FailUnknown},  // a newer store's reason
    };
    Open();
    for (const Case& c : cases) {
        _dialog->answer = c.answer;
        // The forced failure counts for one purchase, so it is set again in each row that needs
        // it.
        if (c.failure) _store->FailNextPurchase(*c.failure);
        EXPECT_EQ(Buy("carrom.gems.small"), c.status) << static_cast<int>(c.status);
    }
    // The product passes the game's own definitions and is refused because the store's catalogue
    // lacks it.
    EXPECT_EQ(Buy("carrom.not.sold"), PurchaseStatus::FailProductUnavailable) << "listed, but the store has none";
    EXPECT_TRUE(_store->UnconfirmedTransactions().empty());
}

TEST_F(BillingTest, AStoreThatFailsOrNeverStartsMakesEveryPurchaseUnavailable) {
    DesktopStoreSettings failing = Catalogue();
    failing.failInitialization = true;
    Open(failing);
    EXPECT_EQ(Buy("carrom.gems.small"), PurchaseStatus::FailBillingUnavailable);
    EXPECT_EQ(_facade->InitStatus(), BillingInitStatus::Fail);
    // The second attempt does not start the store again; the status Fail is enough to refuse it.
    EXPECT_EQ(Buy("carrom.gems.small"), PurchaseStatus::FailBillingUnavailable) << "a failed start is final";
    EXPECT_TRUE(_dialog->asked.empty());

    DesktopStoreSettings silent = Catalogue();
    silent.neverAnswerInitialization = true;
    // Opening again replaces both the failed store and its facade, so the second half begins with
    // an untouched status.
    Open(silent);
    EXPECT_EQ(Buy("carrom.gems.small"), PurchaseStatus::FailBillingUnavailable) << "the wait for the start ends";
    // The purchase gives up after half a second, but the start itself has not been answered, so
    // its status is neither success nor failure.
    EXPECT_EQ(_facade->InitStatus(), BillingInitStatus::Initializing);
}

TEST_F(BillingTest, OnePurchasePerProductAndAnAnswerThatNeverComesEndsTheWait) {
    Open();
    _dialog->answer.reset();  // the player never answers
    eng::Task<PurchaseStatus> first = PurchaseAsyncWizard(*_facade, "carrom.gems.small").RunAsync();
    // Five frames take the first purchase past the store's start and into its wait, so the second
    // request meets one under way.
    Frames(5);
    ASSERT_FALSE(first.IsCompleted());
    EXPECT_EQ(Buy("carrom.gems.small"), PurchaseStatus::FailExistingPurchasePending);
    EXPECT_FALSE(first.IsCompleted()) << "the second request leaves the first alone";
    // A hundred frames of 0.01 make one second, twice the purchase's wait of 0.5 seconds.
    for (int i = 0; i < 100 && !first.IsCompleted(); ++i) Frame(0.01);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.GetResult(), PurchaseStatus::FailBillingUnavailable);
}

TEST_F(BillingTest, APurchasePaidButNotGrantedBeforeTheGameWasKilledIsGrantedOnceAtTheNextStart) {
    Open();
    // Starting the store separately lets the test count the frames of the purchase itself, which
    // the next steps depend on.
    _facade->Initialize();
    Frames(3);
    ASSERT_EQ(_facade->InitStatus(), BillingInitStatus::Success);
    eng::Task<PurchaseStatus> purchase = _facade->PurchaseAsync("carrom.gems.small");
    // Exactly one frame: a second one would complete the grant, and there would be nothing left
    // over for the next start.
    Frame();  // the store has the payment and hands it over; the grant would come a frame later
    ASSERT_FALSE(purchase.IsCompleted());
    ASSERT_EQ(_store->UnconfirmedTransactions().size(), 1u);
    EXPECT_EQ(_facade->Controller().Record().Load().size(), 1u) << "written before anything else";

    Restart();
    Open();
    _facade->Initialize();
    // In the new run nobody waits for the purchase, so the transaction the store brings back goes
    // to the delivery handler, is confirmed and leaves the record.
    Frames(6);
    EXPECT_EQ(_delivered, std::vector<std::string>{"carrom.gems.small"});
    EXPECT_TRUE(_store->UnconfirmedTransactions().empty());
    EXPECT_TRUE(_facade->Controller().Record().Load().empty());

    // A third start shows that the confirmation was kept too. The list still holds the delivery of
    // the second run, so a size of one means that nothing was added.
    Restart();
    Open();
    _facade->Initialize();
    Frames(6);
    EXPECT_EQ(_delivered.size(), 1u) << "never twice";
}

TEST_F(BillingTest, APaymentApprovedLaterIsGrantedWhenItArrives) {
    Open();
    // The payment stays open longer than the purchase waits, so the buyer's call ends without it
    // and the later approval finds no one waiting.
    _dialog->answer = StoreDialogAnswer::Later;
    EXPECT_EQ(Buy("carrom.coins.small"), PurchaseStatus::FailBillingUnavailable) << "the wait ends without it";
    EXPECT_TRUE(_delivered.empty());
    _store->ApproveLaterPayments();
    Frames(3);
    // It goes through the delivery handler like a purchase left from an earlier run, and is
    // confirmed the same way.
    EXPECT_EQ(_delivered, std::vector<std::string>{"carrom.coins.small"});
    EXPECT_TRUE(_store->UnconfirmedTransactions().empty());
}

TEST_F(BillingTest, AFailingInstallerStillBindsAClosedStore) {
    eng::Container container;
    auto config = Config(GlobalConfig{});
    // The shared pointer itself is emptied, so the installer meets a null configuration instead of
    // an empty one.
    config.reset();  // nothing to build the catalogue from
    eng::Forget(BillingInstaller::Install(container, BillingConfig{}, config, nullptr));
    // Code that asks the container for the facade still gets one. It has no products and a failed
    // status, so purchases are refused without a special case for the callers.
    auto facade = container.Get<BillingFacade>();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(facade->InitStatus(), BillingInitStatus::Fail);
    EXPECT_TRUE(facade->Products().empty());
    eng::Task<PurchaseStatus> purchase = PurchaseAsyncWizard(*facade, "carrom.gems.small").RunAsync();
    // One frame is enough, since a failed start is known at once and no timeout has to run out.
    Frame();
    ASSERT_TRUE(purchase.IsCompleted());
    EXPECT_EQ(purchase.GetResult(), PurchaseStatus::FailBillingUnavailable);
}

TEST_F(BillingTest, TheCatalogueKeepsTheFirstOfDuplicateIdsAndEmulatedAnswersSkipTheStore) {
    GlobalConfig data;
    data.LuckyShot.GoldenShotsProductId = "gold";
    data.BattlePassConfig.PremiumPassProductId = "pass";
    data.Shop.Gems = {{"A", 50, "gems", false}, {"B", 60, "gems", false}};
    data.Shop.Coins = {{"C", 100, "coins", false}};
    // One definition is made per configured entry, duplicates included: gold, pass, gems twice and
    // coins make five. The registry then reduces them to four, in their original order.
    auto definitions = BillingInstaller::CreateProducts(data);
    ASSERT_EQ(definitions.size(), 5u);
    BillingProductsRegistry registry(BillingStore::None, definitions);
    std::vector<std::string> ids;
    for (const auto& product : registry.Products()) ids.push_back(product->Definition().Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"gold", "pass", "gems", "coins"}));
    EXPECT_EQ(registry.GetStoreProductId("gems"), "gems") << "no phone store: the catalogue id";
    EXPECT_EQ(registry.GetStoreProductId("nothing"), "");
    // An unknown id gives an empty store id or a null product, and neither lookup throws.
    EXPECT_EQ(registry["nothing"], nullptr);

    auto emulator = std::make_shared<StoreEmulationConfig>();
    emulator->_enabled = false;
    emulator->_emulatePurchaseStatus = PurchaseStatus::FailPaymentDeclined;
    // Open is called for the store it makes. The purchase below runs on a second facade that is
    // given this store together with the emulator.
    Open();
    auto facade = BillingFacade::WithEmulator(Definitions(), false, emulator, _store);
    eng::Task<PurchaseStatus> purchase = PurchaseAsyncWizard(*facade, "carrom.gems.small").RunAsync();
    for (int i = 0; i < 10 && !purchase.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(purchase.IsCompleted());
    // The emulated status comes back although the real store would have sold the pack, and the
    // dialog was not asked.
    EXPECT_EQ(purchase.GetResult(), PurchaseStatus::FailPaymentDeclined);
    EXPECT_TRUE(_dialog->asked.empty());
}

// A receipt is JSON inside JSON: the payload is a text that holds another text with the order.
// Each level may be missing or unreadable, and the parts that cannot be reached read as empty
// without an exception. In the fourth row the signature is found at the second level while the
// order lacks a token, so only the token is empty.
TEST(GooglePlayBillingReceipt, MissingPartsReadAsEmpty) {
    struct Case {
        std::string receipt;
        std::string signature, token;
    } cases[] = {
        {"", "", ""},
        {"not json", "", ""},
        {R"({"Store":"GooglePlay","Payload":""})", "", ""},
        {R"({"Payload":"{\"json\":\"{\\\"orderId\\\":\\\"1\\\"}\",\"signature\":\"sig\"}"})", "sig", ""},
        {R"({"Payload":"{\"json\":\"{\\\"purchaseToken\\\":\\\"tok\\\"}\",\"signature\":\"s\"}"})", "s", "tok"},
    };
    for (const Case& c : cases) {
        GooglePlayBillingReceipt receipt(c.receipt);
        EXPECT_EQ(receipt.Signature(), c.signature) << c.receipt;
        EXPECT_EQ(receipt.PurchaseToken(), c.token) << c.receipt;
    }
}

TEST(BillingProduct, OnlyANonConsumableKeepsItsPurchase) {
    // The three types of data are built fresh for each product, so the consumable and the owned
    // one share nothing.
    auto make = [](ProductType type) {
        return BillingProduct(BillingProductDefinition("p", type, {}), std::make_shared<BillingProductPurchaseData>(),
                              std::make_shared<BillingProductSubscriptionData>());
    };
    BillingProduct consumable = make(ProductType::Consumable);
    consumable.SetReceipt("receipt", "t1");
    EXPECT_EQ(consumable.Receipt(), "receipt");
    // The consumable still has the receipt of its last sale, but neither a status nor a
    // transaction that would mark it as owned.
    EXPECT_EQ(consumable.PurchaseData().Status, BillingProductStatus::None);
    EXPECT_EQ(consumable.PurchaseData().Transaction, "");
    BillingProduct owned = make(ProductType::NonConsumable);
    owned.SetReceipt("receipt", "t1");
    // An empty receipt is no proof that the purchase was taken back, so ownership ends only by
    // Reset.
    owned.SetReceipt("", "t2");
    EXPECT_EQ(owned.PurchaseData().Status, BillingProductStatus::Purchased) << "an empty receipt keeps it";
    owned.Reset();
    EXPECT_EQ(owned.PurchaseData().Status, BillingProductStatus::None);
}

}  // namespace
}  // namespace carrom

namespace carrom {
namespace {

TEST_F(BillingTest, ARestoreAnswersAfterTheProductsWereRefreshed) {
    Open();
    // No Initialize comes before this, so the wizard also starts the store. The price checked
    // below is known only once the store's products have arrived.
    eng::Task<ProductsRestoreStatus> restore = RestoreAsyncWizard(*_facade).Run();
    for (int i = 0; i < 10 && !restore.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(restore.IsCompleted());
    EXPECT_EQ(restore.GetResult(), ProductsRestoreStatus::Success);
    EXPECT_EQ(_facade->GetProduct("carrom.gems.small")->MetaData().LocalizedPriceString, "0.99 USD");
}

}  // namespace
}  // namespace carrom

#include "engine/core/Clock.h"
#include "store/billing/SubscriptionHelper.h"

namespace carrom {
namespace {

TEST(SubscriptionHelper, TheEnvelopeTellsTheStoreAndAFakeSubscriptionRunsAMinute) {
    // The store's name is not enough: the payload must also be present and not null, as the next
    // two lines show.
    EXPECT_TRUE(SubscriptionHelper::IsFakeStore(R"({"Store":"fake","Payload":"x"})"));
    EXPECT_FALSE(SubscriptionHelper::IsFakeStore(R"({"Store":"fake","Payload":null})"));
    EXPECT_FALSE(SubscriptionHelper::IsFakeStore(R"({"Store":"fake"})"));
    EXPECT_TRUE(SubscriptionHelper::IsProductAvailable(R"({"Store":"GooglePlay","Payload":"x"})"));
    EXPECT_FALSE(SubscriptionHelper::IsProductAvailable(R"({"Store":"SomeOtherStore","Payload":"x"})"));
    EXPECT_FALSE(SubscriptionHelper::IsProductAvailableGoogle(R"({"json":"{\"orderId\":\"1\"}"})"));
    // The developer payload is one more JSON text inside the order. The order above lacks it and
    // is refused; this one has it with both trial fields and is accepted.
    EXPECT_TRUE(SubscriptionHelper::IsProductAvailableGoogle(
        R"({"json":"{\"developerPayload\":\"{\\\"is_free_trial\\\":false,\\\"has_introductory_price_trial\\\":false}\"}"})"));

    eng::Engine engine;
    BillingProduct product(BillingProductDefinition("sub", ProductType::Subscription, {}),
                           std::make_shared<BillingProductPurchaseData>(),
                           std::make_shared<BillingProductSubscriptionData>());
    product.SetReceipt(R"({"Store":"fake","Payload":"x"})", "t");
    eng::sdk::StoreProduct storeProduct;
    // The store's product is given the same id as the game's product, so that the refresh has a
    // matching pair.
    storeProduct.definition.storeSpecificId = "sub";
    BillingSubscriptionRefresher(nullptr, BillingStore::None).RefreshProduct(storeProduct, &product);
    EXPECT_EQ(product.SubscriptionData().Status, BillingSubscriptionStatus::Subscribed);
    const int64_t minute = eng::TimeSpan::FromMinutes(1).Ticks();
    // The expiry was computed a moment before this line reads the clock, so the two are compared
    // within five seconds.
    EXPECT_NEAR(double(product.SubscriptionData().ExpireDate.Ticks() - eng::Clock::UtcNow().Ticks()), double(minute),
                double(eng::TimeSpan::FromSeconds(5).Ticks()));
}

}  // namespace
}  // namespace carrom

namespace carrom {
// Gems granted by the save itself, with the granted transactions kept in it, as the game runs.
class BillingKillTest : public BillingTest {
protected:
    // The save is loaded before the store starts, because it holds the transactions already
    // granted. Both the granted list and the delivery handler are set before Initialize, since
    // purchases left from an earlier run are handed over in the frames right after it.
    void OpenOverSave() {
        _snapshots = std::make_shared<testing::SnapshotSave>(_dir);
        _save = _snapshots;
        _save->Load();
        Open();
        _facade->SetGrantedPurchases(std::make_shared<UserSaveGrantedPurchases>(_save));
        // Replaces the handler set by Open with one that also pays out 50 gems, so a repeated
        // grant would show in the balance.
        _facade->SetDeliveryHandler([this](BillingProduct& product) {
            _delivered.push_back(product.Definition().Id());
            _save->ChangeBalance(CurrencyType::Gems, 50, false);
            return true;
        });
        _facade->Initialize();
        Frames(6);
    }
    // Killed right after the latest save of the player's file, then started again.
    void KilledAfterLastSave() {
        // The running game is stopped first, so nothing can write to the folder while an older
        // state is put back.
        Restart();
        _save.reset();
        // Moving the pointer out keeps the snapshots alive after the fixture has let go of the
        // save. It is released before OpenOverSave builds a new save over the same folder.
        auto killed = std::move(_snapshots);
        ASSERT_FALSE(killed->snapshots.empty());
        // The last snapshot was taken when the goods were saved, before the store was told, so the
        // purchase is open again for the next start.
        testing::SnapshotSave::Restore(killed->snapshots.back(), _dir);
        killed.reset();
        OpenOverSave();
    }
    void Teardown() override {
        BillingTest::Teardown();
        _save.reset();
        _snapshots.reset();
    }

    // Points to the same object as the base fixture's save, under the type that gives access to
    // the snapshots. Both pointers have to be cleared to release it.
    std::shared_ptr<testing::SnapshotSave> _snapshots;
};

// The goods are saved, then the store is told: a kill between the two brings the purchase back at the
// next start, where it is confirmed and not granted again, whether a waiting purchase or the delivery
// handler granted it.
TEST_F(BillingKillTest, APurchaseKilledAfterItsGrantWasSavedIsOnlyConfirmedAtTheNextStart) {
    for (bool waited : {true, false}) {
        SCOPED_TRACE(waited ? "granted by the waiting purchase" : "granted by the delivery handler");
        OpenOverSave();
        eng::Task<PurchaseStatus> purchase = _facade->PurchaseAsync("carrom.gems.small");
        if (waited) {
            // Pays the same 50 gems as the delivery handler, so both cases are checked by the same
            // comparison of balances.
            auto grant = _facade->OnTransaction.Subscribe(
                [this](BillingProduct*) { _save->ChangeBalance(CurrencyType::Gems, 50, false); });
            for (int i = 0; i < 20 && !purchase.IsCompleted(); ++i) Frame();
            ASSERT_TRUE(purchase.IsCompleted());
            ASSERT_EQ(purchase.GetResult(), PurchaseStatus::Success);
            _facade->OnTransaction.Unsubscribe(grant);
        } else {
            Frame();  // paid and handed over; killed before the grant, which the next start makes
            Restart();
            OpenOverSave();
            ASSERT_EQ(_delivered, std::vector<std::string>{"carrom.gems.small"});
        }
        // Read after the grant and before the kill. A second grant at the next start would make it
        // 50 higher.
        const int gems = _save->Balance(CurrencyType::Gems);
        ASSERT_TRUE(_store->UnconfirmedTransactions().empty()) << "confirmed in the run that granted it";

        // Cleared so that the check after the restart sees only what that start delivers; the
        // handler case has one entry here.
        _delivered.clear();
        KilledAfterLastSave();
        EXPECT_EQ(_save->Balance(CurrencyType::Gems), gems);
        EXPECT_TRUE(_delivered.empty());
        // The restored folder had the transaction open. An empty list without a delivery means
        // that the start recognised it as granted and only confirmed it.
        EXPECT_TRUE(_store->UnconfirmedTransactions().empty()) << "the store was told this time";
        EXPECT_TRUE(_facade->Controller().Record().Load().empty());
        // The next case starts from a fresh folder.
        Restart();
        _save.reset();
        _snapshots.reset();
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        // The Restart above let go of the old files so that the folder could be emptied. This one
        // gives the next case an engine started on the empty folder.
        Restart();
        _delivered.clear();
    }
}

namespace {

// A consumable whose consume failed after its grant stays owned at the store, so buying it again fails as
// a duplicate. That failure consumes the owned purchase by its token, granting it first only when the
// pending-delivery record shows it was never granted; one that cannot be granted stays owned.
TEST_F(BillingTest, ADuplicateConsumableIsConsumedOnlyOnceItHasBeenGranted) {
    Open();
    eng::LogCapture log;
    int bought = 0;
    _facade->OnTransaction.Subscribe([&](BillingProduct*) { ++bought; });
    // The sale and its grant succeed and only the consume that follows fails, which leaves the
    // pack owned at the store.
    _store->FailNextConsume();
    EXPECT_EQ(Buy("carrom.gems.small"), PurchaseStatus::Success);
    ASSERT_EQ(_store->OwnedTokens().size(), 1u);
    EXPECT_EQ(Buy("carrom.gems.small"), PurchaseStatus::FailDuplicateTransaction);
    // The failed purchase has already answered its caller; the owned pack is consumed in the
    // frames after that.
    Frames(3);
    EXPECT_TRUE(_store->OwnedTokens().empty()) << "consumed by its token";
    EXPECT_TRUE(log.Contains("Need Consume  carrom.gems.small"));
    EXPECT_TRUE(log.Contains("ConsumeResponseCode: 0"));
    EXPECT_TRUE(_delivered.empty()) << "granted once, by the purchase that bought it";
    EXPECT_EQ(Buy("carrom.gems.small"), PurchaseStatus::Success) << "the way is clear again";
    // The first and the third purchase were granted. The duplicate between them was not, since it
    // only cleared the earlier one.
    EXPECT_EQ(bought, 2);

    // Owned and still in the record: never granted. A grant that fails leaves it owned and recorded.
    _store->FailNextConsume();
    EXPECT_EQ(Buy("carrom.gems.small"), PurchaseStatus::Success);
    ASSERT_EQ(_store->OwnedTokens().size(), 1u);
    // The store's token is the transaction id behind the prefix "token.", so a token "token.abc"
    // gives the transaction "abc".
    const std::string transaction = _store->OwnedTokens()[0].substr(std::string("token.").size());
    // The entry is written by hand to stand for a sale that was paid and not granted. A new record
    // object is made for each use, so what it tells comes from storage and not from memory.
    PendingDeliveryRecord().Add(transaction, "carrom.gems.small");
    bool grantWorks = false;
    // The flag is captured by reference, so the same handler fails now and succeeds after the flag
    // is changed below.
    _facade->SetDeliveryHandler([&](BillingProduct& product) {
        if (grantWorks) _delivered.push_back(product.Definition().Id());
        return grantWorks;
    });
    EXPECT_EQ(Buy("carrom.gems.small"), PurchaseStatus::FailDuplicateTransaction);
    Frames(3);
    EXPECT_EQ(_store->OwnedTokens().size(), 1u) << "not consumed without its grant";
    EXPECT_TRUE(PendingDeliveryRecord().Contains(transaction));
    grantWorks = true;
    EXPECT_EQ(Buy("carrom.gems.small"), PurchaseStatus::FailDuplicateTransaction);
    Frames(3);
    EXPECT_EQ(_delivered, std::vector<std::string>{"carrom.gems.small"}) << "granted, then consumed";
    // The entry goes together with the ownership: once the grant has worked, neither the record
    // nor the store brings this purchase up again.
    EXPECT_FALSE(PendingDeliveryRecord().Contains(transaction));
    EXPECT_TRUE(_store->OwnedTokens().empty());
}

// A shipped catalogue that cannot be read (a link to a sound one is read) never stops the game from
// starting: the store starts without products, so the store is unavailable.
TEST_F(BillingTest, AnUnreadableShippedCatalogueLeavesTheStoreWithoutProducts) {
    using testing::Hostile;
    const std::string good =
        R"({"products":[{"id":"carrom.gems.small","title":"Handful of Gems","description":"50 gems","price":0.99}]})";
    for (Hostile kind : testing::EveryHostileFile()) {
        SCOPED_TRACE(testing::NameOf(kind));
        const auto folder = _dir / "config";
        // The folder is emptied in every round, so the file planted in the round before cannot be
        // read in its place.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a link to it is planted.
        std::ofstream(_dir / "sound.json") << good;
        testing::Plant(kind, folder / "DesktopStore.json", good, eng::FileCap::Config, _dir / "sound.json");
        _facade = std::make_shared<BillingFacade>(BillingConfig{}, Definitions(),
                                                  BillingInstaller::DesktopPurchasing(folder));
        _facade->InitializeTimeoutSeconds = 0.5;
        // This start is awaited directly, without a purchase. The 200 frames of 0.01 make two
        // seconds, well beyond the half second allowed for it.
        eng::Task<> started = _facade->InitializeAsync();
        for (int i = 0; i < 200 && !started.IsCompleted(); ++i) Frame(0.01);
        ASSERT_TRUE(started.IsCompleted());
        // One comparison serves every kind: success is required for the symbolic link and
        // forbidden for the rest.
        EXPECT_EQ(_facade->InitStatus() == BillingInitStatus::Success, kind == Hostile::Symlink);
        _facade.reset();
    }
}

}  // namespace
}  // namespace carrom

#include "engine/core/ManualClock.h"
#include "store/billing/GooglePlaySubscriptionParser.h"
#include "store/billing/InitializeFlow.h"
#include "store/billing/PurchaseFlow.h"
#include "store/billing/PurchaseRemoteValidator.h"
#include "store/billing/RestoreFlow.h"
#include "store/billing/RestoreInvoker.h"

namespace carrom {
namespace {

TEST_F(BillingTest, TheCallbackStartHearsEveryStartWhileItListens) {
    struct Case {
        bool fail;
        BillingInitStatus status;
    } cases[] = {{false, BillingInitStatus::Success}, {true, BillingInitStatus::Fail}};
    for (auto [fail, status] : cases) {
        DesktopStoreSettings settings = Catalogue();
        settings.failInitialization = fail;
        Open(settings);
        std::vector<BillingInitStatus> heard;
        // The flow works on the facade's controller and reports by callback, so a start made
        // through either of them reaches the same store.
        InitializeFlow flow(_facade->Controller(), [&](BillingInitStatus s) { heard.push_back(s); });
        flow.Run();
        // The status changes inside Run, while the outcome needs frames, so nothing has been heard
        // yet.
        EXPECT_EQ(_facade->InitStatus(), BillingInitStatus::Initializing);
        Frames(3);
        EXPECT_EQ(heard, std::vector<BillingInitStatus>{status});
        EXPECT_EQ(_facade->InitStatus(), status);
        flow.Run();
        Frames(3);
        EXPECT_EQ(heard.size(), 2u) << "a second run starts the store again, whatever its status";
        flow.Dispose();
        // The store is started once more after the flow has been disposed, so an unwanted report
        // would have had an occasion to arrive.
        _facade->Initialize();
        Frames(3);
        EXPECT_EQ(heard.size(), 2u) << "a disposed flow hears nothing more";
    }
}

TEST_F(BillingTest, TheCallbackPurchaseEndsOnItsOwnProductAndItsGrantConfirmsIt) {
    Open();
    std::vector<std::pair<std::string, PurchaseStatus>> heard;
    auto record = [&](const std::string& id, PurchaseStatus s) { heard.emplace_back(id, s); };
    {
        // The inner block ends this flow before the store starts, so it adds nothing to the
        // results recorded later.
        PurchaseFlow early(_facade->Controller(), "carrom.gems.small", record);
        early.Run();
    }
    ASSERT_EQ(heard.size(), 1u) << "before the store has started it ends at once";
    EXPECT_EQ(heard[0].second, PurchaseStatus::FailBillingUnavailable);
    EXPECT_TRUE(_dialog->asked.empty());

    _facade->Initialize();
    Frames(3);
    heard.clear();
    PurchaseFlow coins(_facade->Controller(), "carrom.coins.small", record);
    std::unique_ptr<PurchaseFlow> gems;
    // The callback first records the id and then destroys the flow. The order matters because the
    // id comes by reference and may belong to the flow that is about to go.
    gems = std::make_unique<PurchaseFlow>(_facade->Controller(), "carrom.gems.small",
                                          [&](const std::string& id, PurchaseStatus s) {
                                              record(id, s);
                                              gems.reset();  // a callback may drop its own flow
                                          });
    _store->FailNextPurchase(PurchaseFailureReason::UserCancelled);
    gems->Run();
    Frames(3);
    // The coins' flow was listening from its construction, although it had not run yet, and is
    // told nothing of another product's failure.
    ASSERT_EQ(heard.size(), 1u) << "the coins' flow ignores the gems' failure";
    EXPECT_EQ(heard[0], std::make_pair(std::string("carrom.gems.small"), PurchaseStatus::FailUserCancelled));
    EXPECT_EQ(gems, nullptr);

    coins.Run();
    Frames(4);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], std::make_pair(std::string("carrom.coins.small"), PurchaseStatus::Success));
    EXPECT_TRUE(_delivered.empty()) << "the callback took the transaction, not the orphan handler";
    EXPECT_TRUE(_store->UnconfirmedTransactions().empty());

    // Two purchases of one product over one payment: the first takes the goods, the second is told so.
    heard.clear();
    // Both flows listen for the same product, but only the first is run. One payment can be
    // granted once, so the second flow learns that another purchase took it.
    PurchaseFlow first(_facade->Controller(), "carrom.gems.small", record);
    PurchaseFlow second(_facade->Controller(), "carrom.gems.small", record);
    first.Run();
    Frames(4);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, PurchaseStatus>>{
                         {"carrom.gems.small", PurchaseStatus::Success},
                         {"carrom.gems.small", PurchaseStatus::FailExistingPurchasePending}}));

    // Nor with the awaited purchase beside it.
    heard.clear();
    // This flow is not run either and still takes the goods of the awaited purchase. The two
    // earlier flows are in scope as well, yet one entry is heard, so a flow that has ended stays
    // silent.
    PurchaseFlow beside(_facade->Controller(), "carrom.gems.small", record);
    EXPECT_EQ(Buy("carrom.gems.small"), PurchaseStatus::FailExistingPurchasePending);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].second, PurchaseStatus::Success);
}

// A validator of the game's own server, as a library user would write one.
struct RefusingServer final : PurchaseRemoteValidator {
    // The product is a reference held by a coroutine, so the caller must keep it alive until the
    // task has completed, as the test does with its local.
    eng::Task<bool> IsPurchaseValid(const eng::sdk::StoreProduct& purchase) override {
        co_return purchase.receipt == "signed";
    }
};

TEST_F(BillingTest, ARemoteValidatorIsAwaitedForItsVerdict) {
    RefusingServer server;
    eng::sdk::StoreProduct purchase;
    purchase.receipt = "forged";
    eng::Task<bool> verdict = server.IsPurchaseValid(purchase);
    // The verdict is read only after a frame has run and the task reports that it has completed.
    Frame();
    ASSERT_TRUE(verdict.IsCompleted());
    EXPECT_FALSE(verdict.GetResult());
}

TEST_F(BillingTest, TheCallbackRestoreEndsWithTheFirstRestoreAFrameLater) {
    Open();
    std::vector<ProductsRestoreStatus> first, second, dropped;
    {
        RestoreFlow early(_facade->Controller(), [&](ProductsRestoreStatus s) { first.push_back(s); });
        // Before the store has started, a restore fails inside the call, with no frame in between.
        early.Run();
    }
    EXPECT_EQ(first, std::vector<ProductsRestoreStatus>{ProductsRestoreStatus::FailBillingUnavailable});

    _facade->Initialize();
    Frames(3);
    first.clear();
    RestoreFlow one(_facade->Controller(), [&](ProductsRestoreStatus s) { first.push_back(s); });
    // This flow is never run itself. It hears the restore started by the first one, because both
    // listen to the same controller.
    RestoreFlow two(_facade->Controller(), [&](ProductsRestoreStatus s) { second.push_back(s); });
    RestoreFlow gone(_facade->Controller(), [&](ProductsRestoreStatus s) { dropped.push_back(s); });
    gone.Dispose();
    _facade->GetProduct("carrom.gems.small")->Reset();
    // The details are blanked so that the price checked at the end can only have come from the
    // restore.
    _facade->GetProduct("carrom.gems.small")->MetaData() = BillingProductMetaData{};
    one.Run();
    EXPECT_TRUE(first.empty()) << "passed on a frame later";
    Frames(2);
    EXPECT_EQ(first, std::vector<ProductsRestoreStatus>{ProductsRestoreStatus::Success});
    EXPECT_EQ(second, first) << "restores are not told apart";
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(_facade->GetProduct("carrom.gems.small")->MetaData().LocalizedPriceString, "0.99 USD")
        << "refreshed before it was reported";
}

// The Apple store's extension, answering as the test says.
struct AppleStore final : eng::sdk::IExtensionProvider, eng::sdk::IAppleExtensions {
    // The callback is kept for the test to call, which makes the answer arrive after Invoke has
    // returned.
    void RestoreTransactions(std::function<void(bool)> done) override { pending = std::move(done); }
    std::map<std::string, std::string> GetIntroductoryPriceDictionary() override { return prices; }
    std::function<void(bool)> pending;
    std::map<std::string, std::string> prices;
};

TEST(RestoreInvoker, TheAppleStoreRestoresThroughItsExtensionAndTheOthersAtOnce) {
    AppleStore apple;
    // A provider without the Apple extension, for the case in which the Apple store is asked and
    // cannot restore.
    eng::sdk::IExtensionProvider plain;
    for (BillingStore store : {BillingStore::None, BillingStore::GooglePlay})
        EXPECT_NE(dynamic_cast<DefaultRestoreInvoker*>(RestoreInvoker::ForStore(store, &apple).get()), nullptr);
    ASSERT_NE(
        dynamic_cast<AppStoreRestoreInvoker*>(RestoreInvoker::ForStore(BillingStore::AppleAppStore, &apple).get()),
        nullptr);

    struct Case {
        eng::sdk::IExtensionProvider* extensions;
        // A missing answer means that the result is expected within Invoke; otherwise the test
        // gives it afterwards.
        std::optional<bool> answer;
        std::vector<ProductsRestoreStatus> heard;
    } cases[] = {{nullptr, std::nullopt, {ProductsRestoreStatus::Success}},
                 {&apple, true, {ProductsRestoreStatus::Success}},
                 {&apple, false, {ProductsRestoreStatus::FailUnknown}},
                 {&plain, std::nullopt, {ProductsRestoreStatus::FailUnknown}}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // The first row has no extensions at all and therefore stands for a store other than
        // Apple's. The other rows differ in what the extension offers or answers.
        auto invoker = i == 0 ? RestoreInvoker::ForStore(BillingStore::None, nullptr)
                              : RestoreInvoker::ForStore(BillingStore::AppleAppStore, c.extensions);
        std::vector<ProductsRestoreStatus> heard;
        invoker->Callback.Subscribe([&](ProductsRestoreStatus s) { heard.push_back(s); });
        invoker->Invoke();
        if (c.answer) {
            EXPECT_TRUE(heard.empty()) << "the Apple store answers later";
            // The same store object serves two rows, which works because each Invoke puts its own
            // callback in place of the last one.
            apple.pending(*c.answer);
        }
        EXPECT_EQ(heard, c.heard) << "case " << i;
    }
}

// A monthly subscription with a three-day trial, bought from the desktop store.
class SubscriptionTest : public BillingTest {
protected:
    // Hides the fixture's Open to add the subscription and a clock that moves only by hand. The
    // clock is set before the store is built, so purchases are dated by it from the start. No
    // delivery handler is set here.
    void Open() {
        _engine->Service<eng::Clock>().SetSource(_clock);
        DesktopStoreSettings settings = Catalogue();
        settings.products.push_back({"carrom.vip", "VIP", "Monthly VIP", 4.99, "USD"});
        // The periods follow ISO 8601: P1M is a month and P3D is three days.
        settings.subscriptions.push_back({"carrom.vip", "P1M", "P3D"});
        _store = std::make_shared<DesktopStore>(settings, _dialog);
        std::vector<BillingProductDefinition> definitions = Definitions();
        definitions.emplace_back("carrom.vip", ProductType::Subscription, std::vector<BillingProductStoreData>{});
        _facade = std::make_shared<BillingFacade>(BillingConfig{}, definitions, _store);
        _facade->InitializeTimeoutSeconds = 0.5;
        _facade->PurchaseTimeoutSeconds = 0.5;
    }
    std::shared_ptr<eng::ManualClock> _clock = std::make_shared<eng::ManualClock>();
};

TEST_F(SubscriptionTest, TheDesktopStoresReceiptTellsTheSubscriptionsStateAndEnd) {
    Open();
    // Read before the purchase. The clock stands still while Buy runs its frames, so the receipt
    // must carry exactly this time.
    const eng::DateTime bought = _clock->UtcNow();
    ASSERT_EQ(Buy("carrom.vip"), PurchaseStatus::Success);
    auto vip = _facade->GetProduct("carrom.vip");
    const std::string receipt = vip->SubscriptionData().Receipt;
    ASSERT_FALSE(receipt.empty());

    // The receipt is parsed directly as well, to check what it states apart from what the facade
    // makes of it.
    eng::sdk::SubscriptionInfo info = GooglePlaySubscriptionParser::Parse(receipt, "carrom.vip");
    EXPECT_EQ(info.ProductId(), "carrom.vip");
    EXPECT_TRUE(info.IsAutoRenewing());
    EXPECT_TRUE(info.IsFreeTrial());
    EXPECT_FALSE(info.HasIntroductoryPriceTrial());
    EXPECT_EQ(info.UpdateMetadata(), "");
    EXPECT_EQ(info.PurchaseDate(), bought) << "stamped on the game's clock";

    // Read at the store's start and at each refresh: trial first, then paid months.
    const auto trialEnd = bought + eng::TimeSpan::FromDays(3);
    // The status is a set of flags, so a trial counts as subscribed and as a free trial at once.
    EXPECT_EQ(vip->SubscriptionData().Status,
              BillingSubscriptionStatus::Subscribed | BillingSubscriptionStatus::FreeTrial);
    EXPECT_EQ(vip->SubscriptionData().ExpireDate, trialEnd);
    // Forty days are three of trial and 37 of paid time. That is more than one month of at most 31
    // days and less than two, so the second month is running and ends two months after the trial.
    _clock->Advance(eng::TimeSpan::FromDays(40));
    // Clearing the cache makes the facade read the receipt again; moving the clock alone does not
    // change the stored expiry.
    _facade->ClearUserCache();
    const eng::sdk::StorePeriod twoMonths{0, 2, 0};
    EXPECT_EQ(vip->SubscriptionData().ExpireDate, twoMonths.After(trialEnd))
        << "a renewing subscription runs to the end of the month it is in";
    // Only the subscribed flag is tested, by masking it out of the set.
    EXPECT_TRUE(int(vip->SubscriptionData().Status) & int(BillingSubscriptionStatus::Subscribed));
}

}  // namespace
}  // namespace carrom
