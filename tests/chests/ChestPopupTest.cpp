#include <gtest/gtest.h>

#include <memory>

#include "chests/cards/CoinsGemsRewardCard.h"
#include "chests/popup/ChestPopup.h"
#include "chests/popup/ChestPopupTemplates.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/FramePump.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "foundation/game/UserSaveFile.h"
#include "tests/chests/ChestsTestKit.h"
#include "tests/foundation/SnapshotSave.h"

namespace carrom {
namespace {

using testing::Chest;
using testing::FakeAds;

ChestRewardItem Entry(const char* skin) {
    return ChestRewardItem{skin, 1, false};
}

// A chest whose draws are certain: 120 coins and 5 gems an entry (the upper bounds are excluded).
ChestData CurrencyChest() {
    ChestReward reward;
    reward.CoinsMin = 120;
    reward.CoinsMax = 121;
    reward.GemsMin = 5;
    reward.GemsMax = 6;
    reward.Items = {Entry("Coins"), Entry("Gems"), Entry("Coins")};
    reward.ExtraItems = {Entry("Gems")};
    return Chest("Rookie", "Silver", 180, reward);
}

class ChestPopupTest : public testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        run = std::make_unique<testing::GameRun>(_dir);
        pump = std::make_unique<eng::FramePump>(run->engine);
        eng::Random::Current().Seed(11);
        config = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", testing::ChestsGameConfig());
        config->Data().ChestsConfig.ChestsData.push_back(CurrencyChest());
        user = snapshots = std::make_shared<testing::SnapshotSave>(_dir);
        user->Data().coinsAmount.SetValue(1000);
        user->Data().gemsAmount.SetValue(40);
        user->Save();
        container = std::make_unique<eng::Container>();
        container->Bind<RemoteGlobalConfig>().FromInstance(config);
        container->Bind<UserSaveFile>().FromInstance(user);
        container->Bind<IEventBus>().FromInstance(bus);
        container->Bind<IAdsService>().FromInstance(ads);
        container->Finish();
        RegisterChestPopupTemplates();
        auto& root = eng::SceneObject::Create("PopupRoot");
        auto& instance = eng::AssetCatalog::Current().Instantiate(ChestPopupKey, &root);
        container->InjectGameObject(instance);
        popup = instance.GetComponent<ChestPopup>();
    }
    void TearDown() override {
        popup.Reset();
        container.reset();
        pump.reset();
        run.reset();
        DataFolderTest::TearDown();
    }

    void Open(const ChestData& chest) {
        popup->Initialize(chest);
        eng::Forget(popup->ShowAsync({}));
    }
    // Frames until the popup is idle: nothing animates and the current card waits for a tap.
    void Settle() {
        pump->Seconds(0.1);
        ASSERT_TRUE(pump->Until([&] { return popup->CanTapChest() || popup->IsReady(); }, 2000));
        pump->Seconds(1.5);  // lets count-ups and summary cards started meanwhile end
    }
    // What a fresh start of the game would read from the user file.
    std::pair<int, int> SavedBalances() {
        UserSaveFile reread;
        reread.Load();
        return {reread.Data().coinsAmount.Value(), reread.Data().gemsAmount.Value()};
    }
    int Shown(CurrencyType type) { return user->GetCurrencyProperty(type)->Value(); }

    std::unique_ptr<testing::GameRun> run;
    std::unique_ptr<eng::FramePump> pump;
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::shared_ptr<GlobalEventBus> bus = std::make_shared<GlobalEventBus>();
    std::shared_ptr<RemoteGlobalConfig> config;
    std::shared_ptr<UserSaveFile> user;
    // The same file: the folder as a kill right after each of its saves would leave it.
    std::shared_ptr<testing::SnapshotSave> snapshots;
    std::unique_ptr<eng::Container> container;
    eng::Ref<ChestPopup> popup;
};

TEST_F(ChestPopupTest, OpeningSavesEveryOrdinaryEntryAtOnceAndTheRevealOnlyShowsIt) {
    Open(CurrencyChest());
    EXPECT_EQ(SavedBalances(), (std::pair{1240, 50})) << "a game killed now keeps the whole chest";
    EXPECT_EQ(Shown(CurrencyType::Coins), 1000) << "held back until the cards count it up";

    Settle();
    auto* stack = popup->GetObject().FindChild("CardsLeft")->GetComponent<SideCardsContainer>();
    EXPECT_EQ(stack->Count(), 3) << "the stack beside the chest counts the cards still to come, not the one out";
    EXPECT_EQ(popup->CurrentCardIndex(), 0);
    EXPECT_EQ(Shown(CurrencyType::Coins), 1120);
    popup->TapChest();
    Settle();
    EXPECT_EQ(stack->Count(), 2);
    EXPECT_EQ(Shown(CurrencyType::Gems), 45);
    popup->TapChest();
    Settle();
    popup->TapChest();  // the extra gems, given like the others: no video could be shown
    Settle();
    EXPECT_EQ(stack->Count(), 0) << "no stack beside the last card";
    EXPECT_EQ(Shown(CurrencyType::Gems), 50);
    EXPECT_EQ(Shown(CurrencyType::Coins), 1240);
    EXPECT_FALSE(popup->AllRevealed());
    popup->TapChest();
    Settle();
    EXPECT_TRUE(popup->AllRevealed());
    EXPECT_EQ(popup->SmallCards().size(), 4u);
    EXPECT_TRUE(popup->IsReady()) << "the back key closes it now";
    EXPECT_EQ(SavedBalances(), (std::pair{1240, 50})) << "nothing credited twice by the reveal or the summary";
    EXPECT_EQ(Shown(CurrencyType::Gems), 50);
}

TEST_F(ChestPopupTest, TheExtraEntryIsCreditedOnlyAfterItsVideoAndSavedAtOnce) {
    ads->available = true;
    Open(CurrencyChest());
    EXPECT_EQ(SavedBalances(), (std::pair{1240, 45}));
    Settle();
    for (int tap = 0; tap < 3; ++tap) {
        popup->TapChest();
        Settle();
    }
    ASSERT_EQ(popup->CurrentCardIndex(), 3);
    auto* card = popup->GetObject().FindChild("Cards")->FindChild("CoinsGemsCard")->GetComponent<RewardCard>();
    ASSERT_TRUE(card->IsExtra);
    ads->watchToEnd = false;
    card->OnWatchAdButtonListener();
    EXPECT_EQ(SavedBalances().second, 45) << "a video closed early pays nothing";
    ads->FinishReload();  // the next video has loaded
    ads->watchToEnd = true;
    card->OnWatchAdButtonListener();
    EXPECT_EQ(SavedBalances().second, 50);
    card->OnWatchAdButtonListener();  // the face has turned: a second reward has nothing to pay
    Settle();
    EXPECT_EQ(SavedBalances().second, 50);
    EXPECT_EQ(Shown(CurrencyType::Gems), 50);
}

// The extra entry's card is revealed and its video paid before the entry's summary copy has loaded
// (a frame later), while the reused large card still links the copy of an earlier entry: the summary
// copy shows the entry paid, and its video button pays nothing more.
TEST_F(ChestPopupTest, AnExtraEntryPaidBeforeItsSummaryCopyLoadedIsPaidOnce) {
    ads->available = true;
    Open(CurrencyChest());
    Settle();
    for (int tap = 0; tap < 2; ++tap) {
        popup->TapChest();
        Settle();
    }
    popup->TapChest();  // the extra gems; its summary copy loads in the next frame
    ASSERT_EQ(popup->CurrentCardIndex(), 3);
    ASSERT_EQ(popup->SmallCards().size(), 3u) << "the extra entry's copy is not there yet";
    auto* card = popup->GetObject().FindChild("Cards")->FindChild("CoinsGemsCard")->GetComponent<RewardCard>();
    card->View->WatchAdButton()->OnClick().Invoke();
    EXPECT_EQ(SavedBalances().second, 50);
    Settle();
    popup->TapChest();
    Settle();
    ASSERT_TRUE(popup->AllRevealed());
    ASSERT_EQ(popup->SmallCards().size(), 4u);
    auto extra = popup->SmallCards().back();
    EXPECT_FALSE(extra->IsExtra) << "the copy shows the paid entry";
    extra->View->WatchAdButton()->OnClick().Invoke();
    Settle();
    EXPECT_EQ(SavedBalances().second, 50) << "one payment for the entry";
    EXPECT_EQ(Shown(CurrencyType::Gems), 50);
}

TEST_F(ChestPopupTest, CollectAllShowsTheRestAtOnceAndLeavesTheExtraForItsVideo) {
    ads->available = true;
    Open(CurrencyChest());
    Settle();
    popup->CollectAllButtonListener();
    Settle();
    EXPECT_TRUE(popup->AllRevealed());
    EXPECT_EQ(popup->GetObject().FindChild("CardsLeft")->GetComponent<SideCardsContainer>()->Count(), 0);
    EXPECT_EQ(popup->SmallCards().size(), 4u);
    EXPECT_EQ(Shown(CurrencyType::Coins), 1240);
    EXPECT_EQ(Shown(CurrencyType::Gems), 45);
    EXPECT_EQ(SavedBalances(), (std::pair{1240, 45}));
    auto extra = popup->SmallCards().back();
    ASSERT_TRUE(extra->IsExtra);
    extra->View->WatchAdButton()->OnClick().Invoke();
    Settle();
    EXPECT_EQ(SavedBalances(), (std::pair{1240, 50}));
    EXPECT_EQ(Shown(CurrencyType::Gems), 50);
    popup->CollectAllButtonListener();  // a second press has nothing left to give
    EXPECT_EQ(SavedBalances(), (std::pair{1240, 50}));
}

TEST_F(ChestPopupTest, ASmallCardThatCannotBeMadeIsLeftOutAndThePopupStillFinishes) {
    ChestPopupCards cards;
    cards.coinsGemsRewardCard =
        popup->GetObject().FindChild("Cards")->FindChild("CoinsGemsCard")->GetComponent<RewardCard>();
    cards.coinsGemsReferense = "NoSuchCard";
    popup->SetCards(cards);
    Open(CurrencyChest());
    Settle();
    popup->CollectAllButtonListener();
    Settle();
    EXPECT_TRUE(popup->AllRevealed());
    EXPECT_TRUE(popup->SmallCards().empty());
    EXPECT_TRUE(popup->IsReady()) << "the player can close it";
    EXPECT_TRUE(popup->GetObject().FindChild("BackButton")->ActiveSelf());
}

TEST_F(ChestPopupTest, OpenNextChargesItsGemsOnceTogetherWithTheNextChestsRewards) {
    config->Data().ChestsConfig.ChestsData.pop_back();  // the only other silver Rookie chest holds nothing
    Open(CurrencyChest());
    Settle();
    popup->CollectAllButtonListener();
    Settle();
    EXPECT_EQ(popup->GemsAmount(), 18) << "180 minutes at 10 minutes a gem";
    EXPECT_TRUE(popup->GetObject().FindChild("OpenNextButton")->GetTransform().LocalScale().x > 0.99f);
    auto before = SavedBalances();
    popup->OpenNext();
    EXPECT_EQ(SavedBalances().second, before.second - 18);
    EXPECT_FALSE(popup->IsFirstChest());
    Settle();
    popup->OpenNext();
    EXPECT_EQ(SavedBalances().second, before.second - 18) << "one further chest per opening";
}

// The gems for the next chest and that chest's rewards are one write: a kill at any moment of it leaves
// the player either with the gems or with the chest.
TEST_F(ChestPopupTest, OpenNextSavesItsChargeAndTheNextChestsRewardsInOneWrite) {
    config->Data().ChestsConfig.ChestsData = {CurrencyChest()};
    Open(CurrencyChest());
    Settle();
    popup->CollectAllButtonListener();
    Settle();
    const auto before = SavedBalances();
    const size_t writes = snapshots->snapshots.size();
    popup->OpenNext();
    ASSERT_FALSE(popup->IsFirstChest());
    EXPECT_EQ(snapshots->snapshots.size(), writes + 1);
    const std::pair after{before.first + 240, before.second - 18 + 10};
    EXPECT_EQ(SavedBalances(), after);
    Settle();
    ASSERT_GT(snapshots->snapshots.size(), writes);
    testing::SnapshotSave::Restore(snapshots->snapshots[writes], _dir);
    EXPECT_EQ(SavedBalances(), after) << "killed right after the first write of open next";
}

TEST_F(ChestPopupTest, OpenNextSpendsNothingWithoutAMatchingChestOrAPrice) {
    ChestData lonely = CurrencyChest();
    lonely.League = "Nowhere";
    Open(lonely);
    Settle();
    popup->CollectAllButtonListener();
    Settle();
    auto before = SavedBalances();
    popup->OpenNext();
    EXPECT_EQ(SavedBalances(), before);
    EXPECT_TRUE(popup->IsFirstChest());

    config->Data().ChestsConfig.MinutesPerCurrency = 0;
    Open(CurrencyChest());
    EXPECT_EQ(popup->GemsAmount(), 0);
    Settle();
    popup->CollectAllButtonListener();
    Settle();
    auto again = SavedBalances();
    popup->OpenNext();
    EXPECT_EQ(SavedBalances(), again);
}

}  // namespace
}  // namespace carrom
