/*
 * Drives InGamePurchaseController through purchases in coins and gems and checks what it asks,
 * what it takes from the save and what it reports. In the fixture tests the popups are answered
 * from a script, and the shop and the reward are played by one recording object. A test sets
 * balances, queues answers, starts a purchase and pumps a frame, then compares balances, questions
 * asked and spending messages. An open question is answered by the test itself, after the purchase
 * has asked it. The last test runs a conversion through real popups in a menu scene.
 */
#include "store/purchase/InGamePurchaseController.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/CompletionSource.h"
#include "season/events/SpendCoinsEventMessage.h"
#include "season/events/SpendGemsEvenMessage.h"
#include "tests/foundation/SnapshotSave.h"
#include "tests/foundation/game/AnalyticsRecorder.h"
#include "tests/store/StoreTestKit.h"

namespace carrom {
namespace {

// Answers each question with the next scripted result; a question asked with no script left waits
// until the test answers it.
struct ScriptedPopups final : IPurchasePopups {
    eng::Task<PopupResult> AskAsync(std::string popupClassName, eng::CancellationToken) override {
        asked.push_back(popupClassName);
        return Answer();
    }
    // Written as text, such as "ConversionPopup 500/5" for 500 coins at 5 gems, so one list keeps
    // the order of both kinds of question and shows which pack was picked.
    eng::Task<PopupResult> OfferConversionAsync(ConversionPopupData data, eng::CancellationToken) override {
        asked.push_back("ConversionPopup " + std::to_string(data.Conversion().Coins) + "/" +
                        std::to_string(data.Conversion().Gems));
        return Answer();
    }
    // A scripted answer is used up by one question and comes back in a task that is already
    // completed, so the purchase can go on without the test stepping in.
    eng::Task<PopupResult> Answer() {
        if (!answers.empty()) {
            PopupResult result = answers.front();
            answers.pop_front();
            eng::CompletionSource<PopupResult> done;
            done.TrySetResult(result);
            return done.Task();
        }
        // A new source replaces the old one, so the test can answer only the latest open question;
        // an earlier one still waiting could no longer be reached through this field.
        pending = eng::CompletionSource<PopupResult>();
        return pending.Task();
    }

    std::deque<PopupResult> answers;
    std::vector<std::string> asked;
    // Complete this only after the purchase has asked. A result set earlier goes to a source that
    // the next unscripted question replaces.
    eng::CompletionSource<PopupResult> pending;
};

// Plays both the way to the shop and the giver of rewards, so a test can tell whether a shortage
// led to the shop or a conversion paid out.
struct Shop final : IShopOpener, IRewardShower {
    explicit Shop(std::shared_ptr<UserSaveFile> save) : save(std::move(save)) {}
    void ToShop(CurrencyType type) override { opened.push_back(type); }
    // Awaits no popup and no tap, so a conversion can run on to its charge within the single frame
    // that Run pumps.
    eng::Task<> ShowHeldBackRewardAsync(CurrencyType type, int amount) override {
        save->ShowPending(type, amount);
        rewards.push_back(amount);
        co_return;
    }
    std::shared_ptr<UserSaveFile> save;
    std::vector<CurrencyType> opened;
    std::vector<int> rewards;
};

constexpr PopupResult Yes = PopupResult::Yes;
constexpr PopupResult No = PopupResult::No;

class InGamePurchaseControllerTest : public testing::StoreTest {
protected:
    // The base set-up goes first because the lines below use the save, engine and bus inherited
    // from it.
    void SetUp() override {
        StoreTest::SetUp();
        _recorder = testing::AnalyticsRecorder::Attach();
        _shop = std::make_shared<Shop>(_save);
        GlobalConfig data;
        // Coins first, then gems. The largest pack stands first and two packs share 500 coins, so
        // a choice made by list position alone, or by the lower gem price, gives a different
        // result from the expected one.
        data.Conversion = {{1200, 10}, {500, 5}, {500, 3}};
        _config = Config(data);
        auto& object = eng::SceneObject::Create("Purchases", _engine->Scenes().PersistentScene());
        _controller = &object.AddComponent<InGamePurchaseController>();
        _controller->SetServices(_save, _config, _bus);
        _controller->SetPopups(_popups);
        _controller->SetMainMenuController(_shop);
        _controller->SetRewardController(_shop);
        // Both handlers write to one list as text such as "gems 60", so a comparison covers
        // currency, amount and order together.
        _tokens.push_back(_bus->Subscribe<SpendCoinsEventMessage>(
            [this](const SpendCoinsEventMessage& m) { _spent.push_back("coins " + std::to_string(m.Count())); }));
        _tokens.push_back(_bus->Subscribe<SpendGemsEvenMessage>(
            [this](const SpendGemsEvenMessage& m) { _spent.push_back("gems " + std::to_string(m.Count())); }));
    }
    // ChangeBalance takes a difference, not a target: going from 1500 coins to 300 passes -1200.
    // This lets a test reset the balances halfway through.
    void Balances(int coins, int gems) {
        _save->ChangeBalance(CurrencyType::Coins, coins - _save->Balance(CurrencyType::Coins), false);
        _save->ChangeBalance(CurrencyType::Gems, gems - _save->Balance(CurrencyType::Gems), false);
    }
    // One frame must be enough. A purchase still waiting, for example on a question with no
    // scripted answer, fails the test here and returns false without its result being read.
    bool Run(eng::Task<bool> task) {
        Frame();
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() && task.GetResult();
    }
    int Coins() const { return _save->Balance(CurrencyType::Coins); }
    int Gems() const { return _save->Balance(CurrencyType::Gems); }

    std::shared_ptr<testing::AnalyticsRecorder> _recorder;
    std::shared_ptr<RemoteGlobalConfig> _config;
    std::shared_ptr<ScriptedPopups> _popups = std::make_shared<ScriptedPopups>();
    std::shared_ptr<Shop> _shop;
    InGamePurchaseController* _controller = nullptr;
    std::vector<SubscriptionToken> _tokens;
    std::vector<std::string> _spent;
};

TEST_F(InGamePurchaseControllerTest, ABalanceThatCoversThePricePaysAndOneLessIsShort) {
    struct Case {
        CurrencyType currency;
        int balance;
        bool paid;
        // Null where the price is covered; the list of questions is then not compared.
        const char* shortagePopup;
    } cases[] = {
        {CurrencyType::Gems, 60, true, nullptr},
        {CurrencyType::Gems, 59, false, "NotEnoughGemsPopup"},
        {CurrencyType::Coins, 60, true, nullptr},
        {CurrencyType::Coins, 59, false, "NotEnoughCoinsNoShopPopup"},  // no pack: the gems are too few
    };
    for (const Case& c : cases) {
        const bool gems = c.currency == CurrencyType::Gems;
        // The other currency is set to zero, so a shortage of coins cannot be met by converting
        // gems.
        Balances(gems ? 0 : c.balance, gems ? c.balance : 0);
        _popups->asked.clear();
        // Replaces any answer left by the case before. A paid case that asked something would get
        // this No and fail.
        _popups->answers = {No};
        _spent.clear();
        EXPECT_EQ(Run(_controller->TryPurchase("StrikerOak", c.currency, 60, false, false)), c.paid) << c.balance;
        EXPECT_EQ(_save->Balance(c.currency), c.paid ? 0 : c.balance);
        EXPECT_EQ(_spent.size(), c.paid ? 1u : 0u);
        if (c.shortagePopup) {
            EXPECT_EQ(_popups->asked, std::vector<std::string>{c.shortagePopup});
        }
    }
    // The cast makes a currency that is neither coins nor gems. The last case used up the scripted
    // No, so asking anything here would leave the task waiting and fail Run.
    EXPECT_FALSE(Run(_controller->TryPurchase("x", static_cast<CurrencyType>(7), 1, true, true)));
}

TEST_F(InGamePurchaseControllerTest, AConfirmedGemPurchaseIsReportedAnnouncedAndCharged) {
    Balances(0, 100);
    _popups->answers = {Yes};
    EXPECT_TRUE(Run(_controller->TryPurchase("StrikerOak", CurrencyType::Gems, 60, true, false)));
    EXPECT_EQ(_popups->asked, std::vector<std::string>{"PurchaseConfirmPopup"});
    EXPECT_EQ(Gems(), 40);
    EXPECT_EQ(_spent, std::vector<std::string>{"gems 60"});
    Frame();
    ASSERT_EQ(_recorder->events.size(), 2u);
    EXPECT_EQ(_recorder->events[0].name, "shop_purchase");
    // Looks for a fragment, so other parameters may stand around it, but these three must be
    // adjacent and in this order.
    EXPECT_NE(_recorder->events[0].parameters.find("item_name=\"StrikerOak\" amount=60 currency_type=\"Gems\""),
              std::string::npos);
    EXPECT_EQ(_recorder->events[1].name, "spend_virtual_currency");

    // Refused: nothing changes and nothing is reported.
    _recorder->events.clear();
    _popups->answers = {No};
    // The price of 10 is well within the 40 gems left, so only the refusal can make this false.
    EXPECT_FALSE(Run(_controller->TryPurchase("StrikerOak", CurrencyType::Gems, 10, true, false)));
    Frame();
    EXPECT_EQ(Gems(), 40);
    EXPECT_TRUE(_recorder->events.empty());
}

// What is bought goes into the write that takes its price, also after a conversion; a grant that cannot
// be made takes no price and the purchase is not made.
TEST_F(InGamePurchaseControllerTest, WhatIsBoughtIsSavedInTheWriteThatTakesItsPrice) {
    auto save = std::make_shared<testing::SnapshotSave>(_dir);
    save->ChangeBalance(CurrencyType::Coins, 300, false);
    save->ChangeBalance(CurrencyType::Gems, 100, false);
    // The null configuration and bus must leave those from SetUp in place: further down, the 500/5
    // pack is still offered and the gem spending still reaches _spent.
    _controller->SetServices(save, nullptr, nullptr);
    // Builds the grant passed to the purchase: it adds the item, saves, and returns true for
    // "granted". Its own Save must not produce a separate write, since the checks below expect
    // item and price in one snapshot.
    auto own = [&save](const std::string& item) {
        return [&save, item] {
            save->Data().inventoryPurchases.push_back(item);
            save->Save();
            return true;
        };
    };
    // Loads a snapshot into a new save file, as a restart right after that write would. The data
    // is returned as a copy, because the local file is gone when the lambda ends.
    auto reread = [this](const std::filesystem::path& snapshot) {
        testing::SnapshotSave::Restore(snapshot, _dir);
        UserSaveFile file;
        file.Load();
        return file.Data();
    };
    size_t writes = save->snapshots.size();
    EXPECT_TRUE(Run(_controller->TryPurchase("StrikerOak", CurrencyType::Gems, 60, false, false, PurchaseCharge::Now,
                                             own("StrikerOak"))));
    ASSERT_EQ(save->snapshots.size(), writes + 1);
    UserData killed = reread(save->snapshots.back());
    EXPECT_EQ(killed.gemsAmount.Value(), 40);
    EXPECT_EQ(killed.inventoryPurchases, std::vector<std::string>{"StrikerOak"});
    EXPECT_EQ(_spent, std::vector<std::string>{"gems 60"});

    // 400 coins with 300 in hand: the conversion is its own write, then the item and its price.
    _popups->answers = {Yes};
    writes = save->snapshots.size();
    EXPECT_TRUE(Run(_controller->TryPurchase("StrikerMarble", CurrencyType::Coins, 400, false, false,
                                             PurchaseCharge::Now, own("StrikerMarble"))));
    ASSERT_EQ(save->snapshots.size(), writes + 2);
    // The first write after the count was taken. It already holds both sides of the conversion,
    // 800 coins and 35 gems, so stopping here loses neither the gems nor the pack.
    killed = reread(save->snapshots[writes]);
    EXPECT_EQ(killed.coinsAmount.Value(), 300 + 500) << "converted in one write, nothing bought yet";
    EXPECT_EQ(killed.gemsAmount.Value(), 40 - 5);
    EXPECT_EQ(killed.inventoryPurchases, std::vector<std::string>{"StrikerOak"});
    killed = reread(save->snapshots.back());
    EXPECT_EQ(killed.coinsAmount.Value(), 300 + 500 - 400);
    EXPECT_EQ(killed.inventoryPurchases, (std::vector<std::string>{"StrikerOak", "StrikerMarble"}));

    _spent.clear();
    // 35 gems cover the price of 10, so the false returned by the grant is the only reason to
    // fail.
    EXPECT_FALSE(Run(_controller->TryPurchase("StrikerGold", CurrencyType::Gems, 10, false, false,
                                              PurchaseCharge::Now, [] { return false; })));
    EXPECT_EQ(save->Balance(CurrencyType::Gems), 35);
    EXPECT_TRUE(_spent.empty()) << "nothing bought, nothing spent";
}

TEST_F(InGamePurchaseControllerTest, ShortCoinsOfferTheSmallestPackThatCoversThePrice) {
    // 400 with 300 in hand: the 500 packs come first (the first of the two configured for 500 coins).
    Balances(300, 20);
    _popups->answers = {No};
    EXPECT_FALSE(Run(_controller->TryPurchaseWithCoins("Fee", 400, false, true)));
    EXPECT_EQ(_popups->asked, std::vector<std::string>{"ConversionPopup 500/5"});
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(Gems(), 20) << "a refused pack changes nothing";
    EXPECT_EQ(_config->Data().Conversion[0].Coins, 1200) << "the configuration's list keeps its order";

    // 700 with fewer than 10 gems: the 1200 pack is out of reach, and no other pack is tried.
    Balances(300, 9);
    _popups->asked.clear();
    _popups->answers = {Yes};
    // A pack is measured against the whole price, not the missing part: 300 + 500 would reach 700,
    // yet only the 1200 pack counts. Its 10 gems are one more than the 9 in hand. The last
    // argument, true, selects the popup that can lead to the shop.
    EXPECT_FALSE(Run(_controller->TryPurchaseWithCoins("Fee", 700, false, true)));
    EXPECT_EQ(_popups->asked, std::vector<std::string>{"NotEnoughCoinsPopup"});
    EXPECT_EQ(_shop->opened, std::vector<CurrencyType>{CurrencyType::Coins}) << "Yes leads to the shop";
}

TEST_F(InGamePurchaseControllerTest, AnAcceptedConversionStillChargesTheItemUnlessTheCallerTakesThePrice) {
    // The item: gems go for the pack, the pack's coins come through the reward, then the price is taken.
    Balances(300, 20);
    _popups->answers = {Yes};
    EXPECT_TRUE(Run(_controller->TryPurchaseWithCoins("Upgrade", 700, false, false)));
    EXPECT_EQ(_shop->rewards, std::vector<int>{1200});
    EXPECT_EQ(Gems(), 10);
    // 800 left: the charge follows the pack's coins, since 300 alone would not cover 700.
    EXPECT_EQ(Coins(), 300 + 1200 - 700);
    EXPECT_EQ(_spent, std::vector<std::string>{"coins 700"}) << "the conversion itself posts no spending";

    // The league's fee: the pre-match scene takes it, so only the pack changes the balances here.
    Balances(300, 20);
    _spent.clear();
    _popups->answers = {Yes};
    // Confirmation is requested here, but accepting the pack has to count as the consent. Only one
    // Yes is scripted, so a second question would leave the task waiting.
    EXPECT_TRUE(Run(
        _controller->TryPurchase("Bronze_Classic", CurrencyType::Coins, 700, true, true, PurchaseCharge::ByCaller)));
    EXPECT_EQ(Coins(), 1500);
    EXPECT_EQ(Gems(), 10);
    EXPECT_TRUE(_spent.empty());
    EXPECT_EQ(_popups->asked.back(), "ConversionPopup 1200/10") << "no second question for the fee";
}

TEST_F(InGamePurchaseControllerTest, TwoRequestsCannotBothPassTheBalanceCheck) {
    Balances(100, 0);
    _popups->answers.clear();
    eng::Task<bool> first = _controller->TryPurchaseWithCoins("A", 100, true, false);  // waits on its confirmation
    EXPECT_TRUE(_controller->IsBusy());
    // The 100 coins cover either purchase but not both. B must be turned down at once rather than
    // queued, or Run would find it unfinished.
    EXPECT_FALSE(Run(_controller->TryPurchaseWithCoins("B", 100, false, false))) << "refused while A asks";
    EXPECT_EQ(Coins(), 100);

    // While A asked, the coins went elsewhere: A is checked again before anything is taken.
    _save->ChangeBalance(CurrencyType::Coins, -50, false);
    _popups->pending.TrySetResult(Yes);
    Frame();
    // With 50 coins against a price of 100, A fails its second check. No answer is scripted, so it
    // must end without asking about the shortage.
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_FALSE(first.GetResult());
    EXPECT_EQ(Coins(), 50);
    EXPECT_TRUE(_spent.empty());
    // The failed purchase must clear the busy state too, or later requests would be refused.
    EXPECT_FALSE(_controller->IsBusy());
}

TEST_F(InGamePurchaseControllerTest, AGemShortageAlwaysOffersTheShopAndTheNoShopPopupNeverOpensIt) {
    Balances(0, 0);
    _popups->answers = {Yes};
    // The last argument is false, which for coins rules out the shop, yet a gem shortage still
    // leads there.
    EXPECT_FALSE(Run(_controller->TryPurchase("Chest", CurrencyType::Gems, 5, false, false)));
    EXPECT_EQ(_shop->opened, std::vector<CurrencyType>{CurrencyType::Gems});

    _popups->answers = {Yes};
    _popups->asked.clear();
    EXPECT_FALSE(Run(_controller->TryPurchase("Chest", CurrencyType::Coins, 5000, false, false)));
    EXPECT_EQ(_popups->asked, std::vector<std::string>{"NotEnoughCoinsNoShopPopup"}) << "no pack reaches 5000";
    // Still the one entry from the gem shortage, although this popup was also answered Yes.
    EXPECT_EQ(_shop->opened.size(), 1u);
}

TEST_F(InGamePurchaseControllerTest, AWaitEndedByTheSceneCountsAsARefusal) {
    Balances(100, 0);
    _popups->answers.clear();
    eng::Task<bool> task = _controller->TryPurchaseWithCoins("A", 50, true, false);
    // No frame is pumped first, so this relies on the question being asked within the call itself.
    // None is neither Yes nor No, and 100 coins cover the 50, so only the missing Yes can stop the
    // purchase.
    _popups->pending.TrySetResult(PopupResult::None);
    Frame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.GetResult());
    EXPECT_EQ(Coins(), 100);
}

}  // namespace
}  // namespace carrom

#include "menus/popups/GamePopups.h"
#include "menus/popups/RewardController.h"
#include "store/purchase/ConversionPopup.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

// The league's fee, short of coins, in the main menu: the conversion is offered in its popup, accepted
// with its button, and the pack's coins come through the reward popup.
TEST(InGamePurchaseScreen, AConversionIsOfferedAndAcceptedThroughItsPopup) {
    InGamePurchaseController* purchases = nullptr;
    RewardController* reward = nullptr;
    // Fills the two pointers while the screen is being constructed; the lines after it use them at
    // once.
    MenuScreen screen([&](MenuScreen&, eng::Scene& scene, eng::SceneObject&) {
        ConversionPopup::RegisterTemplate(eng::Engine::Current().Service<eng::AssetCatalog>());
        reward = &eng::SceneObject::Create("RewardController", scene).AddComponent<RewardController>();
        purchases = &eng::SceneObject::Create("Purchases", scene).AddComponent<InGamePurchaseController>();
    });
    screen.popups->AddPopup("ConversionPopup", ConversionPopup::Key());
    GlobalConfig data;
    data.Conversion = {{1200, 10}};
    purchases->SetServices(screen.save, std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", data), nullptr);
    purchases->SetRewardController(*reward);
    screen.save->ChangeBalance(CurrencyType::Coins, 300 - screen.save->Balance(CurrencyType::Coins), false);
    screen.save->ChangeBalance(CurrencyType::Gems, 20 - screen.save->Balance(CurrencyType::Gems), false);

    eng::Task<bool> fee =
        purchases->TryPurchase("Rookie_Classic", CurrencyType::Coins, 700, true, true, PurchaseCharge::ByCaller);
    // The popup may not exist yet, so both its presence and its readiness are polled before the
    // picture is taken.
    ASSERT_TRUE(screen.driver.Until([&] {
        auto* popup = screen.Cached<ConversionPopup>();
        return popup && popup->IsReady();
    }));
    Picture picture(screen.driver.Screenshot("conversion"));
    auto coins = screen.driver.ScreenRectOf("ConversionPopup/Panel/CoinView/Amount");
    // The pixels show that the amount is really drawn; the text checks that follow show that it is
    // the right number.
    EXPECT_GT(picture.Count(PixelRect::Of(coins), Rgb::Hex(0x1b120c), 60), 30) << "the pack's coins are written";
    EXPECT_EQ(screen.Cached<ConversionPopup>()->CoinView->ValueText()->GetText(), "1200");
    EXPECT_EQ(screen.Cached<ConversionPopup>()->GemView->ValueText()->GetText(), "10");

    screen.driver.Tap("ConversionPopup/Panel/Yes");
    ASSERT_TRUE(screen.driver.Until([&] {
        auto* popup = screen.Cached<TakeYourRewardPopup>();
        return popup && popup->IsReady();
    }));
    // Checked before Collect is tapped: 300 + 1200 coins and 20 - 10 gems are already in the save,
    // so the reward popup only presents them.
    EXPECT_EQ(screen.save->Balance(CurrencyType::Coins), 1500);
    EXPECT_EQ(screen.save->Balance(CurrencyType::Gems), 10);
    screen.driver.Tap("TakeYourRewardPopup/Collect");
    ASSERT_TRUE(screen.driver.Until([&] { return fee.IsCompleted(); }));
    EXPECT_TRUE(fee.GetResult());
    EXPECT_EQ(screen.save->Balance(CurrencyType::Coins), 1500) << "the fee is the pre-match scene's to take";
}

}  // namespace
}  // namespace carrom::testing
