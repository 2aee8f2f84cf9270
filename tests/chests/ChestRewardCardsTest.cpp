#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "chests/cards/PowerCollector.h"
#include "chests/cards/PucksRewardCard.h"
#include "chests/cards/StrikerRewardCard.h"
#include "chests/popup/ChestPopup.h"
#include "chests/popup/ChestPopupTemplates.h"
#include "engine/json/PlainJson.h"
#include "menus/widgets/ProgressLine.h"
#include "season/events/CollectPuckPiecesEventMessage.h"
#include "season/events/CollectStrikerPiecesEventMessage.h"
#include "season/events/UpgradeStrikerEventMessage.h"
#include "tests/chests/ChestScreenKit.h"
#include "tests/foundation/SnapshotSave.h"
#include "tests/support/XvfbDisplay.h"

namespace carrom {
namespace {

using testing::ChestScreen;
using testing::Picture;
using testing::PixelRect;
using testing::Rgb;

constexpr Rgb CardBlue = Rgb::Hex(0x2f4a73);
constexpr Rgb CardGrey = Rgb::Hex(0x17253a);  // the card's blue at half brightness: a locked item
constexpr Rgb WoodPuck = Rgb::Hex(0xb07a45);
constexpr Rgb PowerPurple = Rgb::Hex(0x9b59d0);

// Answers every question and conversion offer with `answer`.
class AcceptingPopups final : public IPurchasePopups {
public:
    int offers = 0;
    PopupResult answer = PopupResult::Yes;
    eng::Task<PopupResult> AskAsync(std::string, eng::CancellationToken) override { co_return answer; }
    eng::Task<PopupResult> OfferConversionAsync(ConversionPopupData, eng::CancellationToken) override {
        ++offers;
        co_return answer;
    }
};

// An item status as the file holds it: name, level, pieces.
using Status = std::tuple<std::string, int, int>;

Status Saved(const std::string& skin) {
    UserSaveFile reread;
    reread.Load();
    ItemStatus status = reread.GetItemStatus(skin);
    return {skin, status.Level, status.Pieces};
}

std::vector<Status> SavedPowers() {
    UserSaveFile reread;
    reread.Load();
    std::vector<Status> powers;
    for (const ItemStatus& power : reread.Data().powerStatuses)
        powers.emplace_back(power.Name, power.Level, power.Pieces);
    return powers;
}

std::pair<int, int> SavedBalances() {
    UserSaveFile reread;
    reread.Load();
    return {reread.Data().coinsAmount.Value(), reread.Data().gemsAmount.Value()};
}

// The main menu with one bronze chest ready in the first slot, opened by a tap and played through the
// UI driver. The configuration is the shipped inventory with the test's chest settings (5 coins a
// repeated piece), and applying its document again (Load) replaces the inventory's lists; every piece
// message, upgrade message and repeated-pieces message is recorded.
class CardsScreen : public testing::DataFolderTest, public ::testing::WithParamInterface<eng::Backend> {
protected:
    void Build(ChestReward reward, eng::Backend backend = eng::Backend::Headless,
               std::shared_ptr<UserSaveFile> userSave = {}) {
        GlobalConfig data = testing::ChestsGameConfig();
        data.Inventory = RemoteGlobalConfig::CreateShipped(testing::SourceAssets() / "config")->Inventory();
        data.Conversion = {{1200, 10}};
        data.ChestsConfig.ChestsData[0].Reward = std::move(reward);
        // The document a later application brings in: the same inventory, in new lists.
        const std::string document = "{\"Inventory\": " + eng::PlainJson::ToJson(data.Inventory) + "}";
        config = std::make_shared<RemoteGlobalConfig>("GlobalConfig", document, data);
        screen = std::make_unique<ChestScreen>(config, ads, _dir, backend, true, std::move(userSave));
        auto bus = screen->engine.Service<eng::ProjectContext>().GetContainer().Get<IEventBus>();
        bus->Subscribe<CollectPuckPiecesEventMessage>(
            [this](const CollectPuckPiecesEventMessage& m) { puckPieces.push_back(m.Count()); });
        bus->Subscribe<CollectStrikerPiecesEventMessage>(
            [this](const CollectStrikerPiecesEventMessage& m) { strikerPieces.push_back(m.Count()); });
        bus->Subscribe<UpgradeStrikerEventMessage>([this] { ++upgrades; });
    }
    void TearDown() override {
        screen.reset();
        display.reset();
        DataFolderTest::TearDown();
    }

    // The player's save before the chest: coins, gems, item statuses and the power chain.
    void Seed(int coins, int gems, std::vector<ItemStatus> items, std::vector<ItemStatus> powers) {
        UserSaveFile& save = *screen->save;
        save.Data().coinsAmount.SetValue(coins);
        save.Data().gemsAmount.SetValue(gems);
        for (const ItemStatus& item : items) save.SaveItemStatus(item.Name, item.Level, item.Pieces);
        save.Data().powerStatuses = std::move(powers);
        save.Save();
    }

    // Opens the menu and taps the ready chest; returns once the popup stands.
    void OpenChest() {
        ASSERT_TRUE(screen->chestEngine->AddChest("Bronze", "Rookie"));
        screen->chestEngine->StartUnlocking(StartChestUnlockMessage(0));
        screen->clock->Advance(eng::TimeSpan::FromMinutes(61));
        screen->OpenMenu();
        screen->driver.Tap("Slot0/Ready", 0);
        ASSERT_TRUE(Until([&] { return Popup() && Popup()->GetObject().ActiveSelf(); }));
        popup = Popup();
    }

    ChestPopup* Popup() {
        for (const auto& view : screen->popups->PopupViewCache())
            if (auto* opening = dynamic_cast<ChestPopup*>(view.Get())) return opening;
        return nullptr;
    }

    // One frame, noting every repeated-pieces message as it fades in.
    void Frame() {
        screen->driver.Frame();
        auto* block = screen->driver.Find("ChestPopup/ExtraCoins");
        auto* group = block ? block->GetComponent<eng::AlphaGroup>() : nullptr;
        bool visible = group && block->ActiveInHierarchy() && group->Alpha() > 0.5f;
        if (visible && !messageVisible) messages.push_back(Text("ChestPopup/ExtraCoins/Message"));
        messageVisible = visible;
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) Frame();
    }
    bool Until(const std::function<bool()>& done, int frames = 1200) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Until the card on show waits for a tap (or the opening is over), and the animations it started
    // are done.
    void Settle() {
        Run(0.1);
        ASSERT_TRUE(Until([&] { return popup->CanTapChest() || popup->IsReady(); }));
        Run(2.0);
    }
    void TapChest() { screen->driver.Tap("ChestPopup/TapChest", 0); }
    std::string Text(const std::string& path) { return screen->driver.Get<eng::Text>(path).GetText(); }
    int Shown(CurrencyType type) { return screen->save->GetCurrencyProperty(type)->Value(); }
    std::filesystem::path Shot(const std::string& name) { return screen->driver.Screenshot(name); }
    // A property bar of a card's face, as letters (see testing::Segments).
    std::string Bar(const std::string& face, const std::string& property) {
        return testing::Segments(screen->driver.Get(face + "/Description/Properties/" + property + "Line"));
    }
    int CountIn(const Picture& picture, const std::string& path, Rgb colour, int tolerance = 20) {
        return picture.Count(PixelRect::Of(screen->driver.ScreenRectOf(path)), colour, tolerance);
    }

    // A window's X server outlives the screen drawn on it.
    std::optional<testing::XvfbDisplay> display;
    std::shared_ptr<testing::FakeAds> ads = std::make_shared<testing::FakeAds>();
    std::shared_ptr<RemoteGlobalConfig> config;
    std::unique_ptr<ChestScreen> screen;
    ChestPopup* popup = nullptr;
    std::vector<int> puckPieces;
    std::vector<int> strikerPieces;
    int upgrades = 0;
    std::vector<std::string> messages;
    bool messageVisible = false;
};

// Coins, gems, a locked puck that reaches its unlock with two pieces to spare, an owned puck, a striker
// at its top level and extra gems behind a rewarded video; 120 coins and 5 gems an entry.
ChestReward SixEntries() {
    ChestReward reward;
    reward.CoinsMin = 120;
    reward.CoinsMax = 121;
    reward.GemsMin = 5;
    reward.GemsMax = 6;
    reward.Items = {{"Coins", 1, false},
                    {"Gems", 1, false},
                    {"PuckWood", 8, false},
                    {"PuckDefaultWhite", 3, false},
                    {"StrikerGold", 4, false}};
    reward.ExtraItems = {{"Gems", 1, false}};
    return reward;
}

class SixEntryChest : public CardsScreen {
protected:
    void Open(eng::Backend backend) {
        ads->available = true;
        Build(SixEntries(), backend);
        // The wood puck needs 10 pieces and pays 40 power points; the gold striker has two levels.
        Seed(1000, 40, {{"PuckWood", 0, 4}, {"StrikerGold", 2, 0}}, {{"PowerDefault", 1, 0}, {"Power0", 0, 3}});
        OpenChest();
    }

    // What the opening saved before the slot was emptied: every ordinary entry, the wood puck unlocked
    // (its surplus and the other repeated pieces paid at 5 coins each: 10 + 15 + 20), its 40 power
    // points pouring through Power0 (7 needed) and Power1 (20) into Power2 with 13.
    void ExpectOpeningSaved() {
        EXPECT_EQ(screen->chestEngine->GetChestData(false).ChestSaves.at(0).ChestState, ChestState::Empty);
        EXPECT_EQ(SavedBalances(), (std::pair{1000 + 120 + 45, 45}));
        EXPECT_EQ(Saved("PuckWood"), (Status{"PuckWood", 1, 0}));
        EXPECT_EQ(Saved("PuckDefaultWhite"), (Status{"PuckDefaultWhite", 1, 0}));
        EXPECT_EQ(Saved("StrikerGold"), (Status{"StrikerGold", 2, 0})) << "a top striker keeps no pieces";
        std::vector<Status> powers{{"PowerDefault", 1, 0}, {"Power0", 1, 0}, {"Power1", 1, 0}, {"Power2", 0, 13}};
        EXPECT_EQ(SavedPowers(), powers);
        EXPECT_EQ(puckPieces, (std::vector<int>{8, 3}));
        EXPECT_EQ(strikerPieces, std::vector<int>{4});
    }

    // Taps through the first three entries: coins, gems and the wood puck's unlock.
    void RevealFirstThree(bool pictures) {
        Settle();
        EXPECT_EQ(Shown(CurrencyType::Coins), 1120);
        TapChest();
        Settle();
        EXPECT_EQ(Shown(CurrencyType::Gems), 45);
        TapChest();
        Run(0.6);
        const std::string card = "ChestPopup/Cards/PucksCard/RewardFace";
        if (pictures) {
            Picture locked(Shot("puck-locked"));
            EXPECT_GT(CountIn(locked, card + "/Picture", WoodPuck), 300) << "the wood puck is drawn";
            EXPECT_GT(CountIn(locked, card + "/Background", CardGrey, 6), 2000) << "greyed while locked";
            EXPECT_GT(CountIn(locked, card + "/PowerPoints", PowerPurple), 50) << "its power points are shown";
        }
        EXPECT_EQ(Text(card + "/Description/Amount"), "x8");
        EXPECT_EQ(Text(card + "/PowerPoints/Value"), "+40");
        ASSERT_TRUE(Until([&] {
            auto* collector = screen->driver.Find("ChestPopup/PowerCollectorPlace/PowerCollector");
            return collector && collector->ActiveInHierarchy() &&
                   std::abs(collector->GetTransform().LocalPosition().x) < 2;
        }));
        EXPECT_EQ(Text("ChestPopup/PowerCollectorPlace/PowerCollector/Count"), "3/10")
            << "the chain as it stood before the puck's points";
        if (pictures) {
            Picture collecting(Shot("power-collector"));
            EXPECT_GT(
                CountIn(collecting, "ChestPopup/PowerCollectorPlace/PowerCollector/Bar/Fill", testing::CoinYellow), 10);
        }
        Settle();
        EXPECT_EQ(Text(card + "/Description/Progress/Count"), "10/10");
        if (pictures) {
            Picture unlocked(Shot("puck-unlocked"));
            EXPECT_GT(CountIn(unlocked, card + "/Background", CardBlue, 6), 2000) << "white again once owned";
        }
        EXPECT_EQ(Shown(CurrencyType::Coins), 1130) << "the two spare pieces counted up";
    }
};

// Played through the real input path: the balances, the item statuses, the power points and the
// messages change exactly once each, all of it in the file before the slot empties; the extra gems only
// after their video; the summary credits nothing again.
TEST_P(SixEntryChest, TappedThroughEveryEntryIsCreditedOnce) {
    if (GetParam() == eng::Backend::Window) display.emplace();
    Open(GetParam());
    ExpectOpeningSaved();
    EXPECT_EQ(Shown(CurrencyType::Coins), 1000) << "held back until the cards count it up";
    RevealFirstThree(true);

    TapChest();
    Settle();
    const std::string puck = "ChestPopup/Cards/PucksCard/RewardFace";
    EXPECT_FALSE(screen->driver.Get(puck + "/Description/Progress").ActiveSelf()) << "an owned puck has no bar";
    EXPECT_EQ(Shown(CurrencyType::Coins), 1145);
    Shot("puck-owned");

    TapChest();
    Settle();
    const std::string striker = "ChestPopup/Cards/StrikerCard/RewardFace";
    EXPECT_EQ(Text(striker + "/Description/Amount"), "x4");
    EXPECT_FALSE(screen->driver.Get(striker + "/Description/Progress").ActiveSelf());
    EXPECT_FALSE(screen->driver.Get(striker + "/Description/UpgradeButton").ActiveSelf());
    EXPECT_EQ(Shown(CurrencyType::Coins), 1165);
    Shot("striker-top");

    TapChest();
    Settle();
    auto* extra = screen->driver.Find("ChestPopup/Cards/CoinsGemsCard")->GetComponent<RewardCard>();
    ASSERT_TRUE(extra->IsExtra);
    {
        Picture face(Shot("extra-face"));
        EXPECT_GT(CountIn(face, "ChestPopup/Cards/CoinsGemsCard/ExtraFace/Description/WatchAdButton",
                          testing::Rgb::Hex(0x3fae5a)),
                  500)
            << "the watch button is on the extra face";
    }
    EXPECT_EQ(SavedBalances().second, 45) << "nothing before the video";
    screen->driver.Tap("ChestPopup/Cards/CoinsGemsCard/ExtraFace/Description/WatchAdButton", 0);
    EXPECT_EQ(SavedBalances().second, 50) << "saved as soon as it was watched";
    Settle();
    EXPECT_EQ(Shown(CurrencyType::Gems), 50);

    TapChest();
    ASSERT_TRUE(Until([&] { return popup->IsReady(); }));
    Run(1.5);
    ASSERT_EQ(popup->SmallCards().size(), 6u);
    Picture summary(Shot("summary"));
    EXPECT_GT(CountIn(summary, "ChestPopup/SmallCards", CardBlue, 6), 6000) << "the small cards are laid out";

    EXPECT_EQ(messages, (std::vector<std::string>{"Repeated pieces: You got 10", "Repeated pieces: You got 15",
                                                  "Repeated pieces: You got 20"}));
    EXPECT_EQ(SavedBalances(), (std::pair{1165, 50}));
    EXPECT_EQ(Shown(CurrencyType::Coins), 1165);
    EXPECT_EQ(puckPieces, (std::vector<int>{8, 3})) << "nothing posted again by the reveal or the summary";
    EXPECT_EQ(strikerPieces, std::vector<int>{4});
    EXPECT_EQ(Saved("PuckWood"), (Status{"PuckWood", 1, 0}));
    EXPECT_EQ(SavedPowers().back(), (Status{"Power2", 0, 13}));
    screen->driver.PressBack();
    Run(0.6);
    EXPECT_FALSE(popup->GetObject().ActiveSelf());
}

// Collect all after the third entry: the rest is laid out at once, the repeated pieces of entries four
// and five are paid in one message, and the extra entry waits for its video.
TEST_F(SixEntryChest, CollectAllAfterTheThirdEntryConvertsTheRepeatedPiecesInOneStep) {
    Open(eng::Backend::Headless);
    ExpectOpeningSaved();
    RevealFirstThree(false);
    screen->driver.Tap("ChestPopup/CollectAllButton", 0);
    ASSERT_TRUE(Until([&] { return popup->IsReady(); }));
    Run(2.5);
    EXPECT_EQ(popup->SmallCards().size(), 6u);
    EXPECT_EQ(messages, (std::vector<std::string>{"Repeated pieces: You got 10", "Repeated pieces: You got 35"}));
    EXPECT_EQ(Shown(CurrencyType::Coins), 1165);
    EXPECT_EQ(SavedBalances(), (std::pair{1165, 45})) << "the extra gems are not given by collect all";
    EXPECT_EQ(puckPieces, (std::vector<int>{8, 3}));
    EXPECT_EQ(strikerPieces, std::vector<int>{4});
    Shot("collect-all-summary");
    ASSERT_TRUE(popup->SmallCards().back()->IsExtra);
    popup->SmallCards().back()->View->WatchAdButton()->OnClick().Invoke();
    Run(2);
    EXPECT_EQ(SavedBalances(), (std::pair{1165, 50})) << "its video on the summary card pays it once";
}

INSTANTIATE_TEST_SUITE_P(Backends, SixEntryChest, ::testing::Values(eng::Backend::Headless, eng::Backend::Window),
                         [](const auto& info) { return info.param == eng::Backend::Window ? "Window" : "Headless"; });

// A locked striker unlocked by its pieces, and an owned one whose bar fills into an upgrade offer that is
// bought for coins after turning gems into coins: the price is still taken.
TEST_F(CardsScreen, AStrikerUnlocksAndItsOfferIsChargedAfterAConversion) {
    ChestReward reward;
    reward.Items = {{"StrikerOak", 4, false}, {"StrikerMarble", 4, false}};
    Build(reward);
    auto popups = std::make_shared<AcceptingPopups>();
    // Oak needs 10 pieces to unlock and pays 50 power points; Marble's step to level 2 needs 20 pieces and
    // 800 coins and pays 50 points.
    Seed(100, 40, {{"StrikerOak", 0, 8}, {"StrikerMarble", 1, 18}}, {{"PowerDefault", 1, 0}, {"Power0", 0, 3}});
    OpenChest();
    screen->purchases->SetPopups(popups);
    EXPECT_EQ(Saved("StrikerOak"), (Status{"StrikerOak", 1, 2})) << "unlocked when the chest opened";
    EXPECT_EQ(Saved("StrikerMarble"), (Status{"StrikerMarble", 1, 22})) << "an offer is never bought for you";
    EXPECT_EQ(SavedPowers().back(), (Status{"Power2", 0, 23})) << "Oak's 50 points: 7 to Power0, 20 to Power1";

    const std::string card = "ChestPopup/Cards/StrikerCard/RewardFace";
    Run(1.6);
    {
        Picture locked(Shot("striker-locked"));
        EXPECT_GT(CountIn(locked, card + "/Background", CardGrey, 6), 2000);
    }
    EXPECT_EQ(Text(card + "/PowerPoints/Value"), "+50") << "what the unlock pours into the chain";
    Settle();
    EXPECT_EQ(Text(card + "/Description/Progress/Count"), "2/15") << "the bar restarts toward level 2";
    auto* striker = screen->driver.Find("ChestPopup/Cards/StrikerCard")->GetComponent<StrikerRewardCard>();
    EXPECT_EQ(striker->State(), StrikerRewardCard::DisplayState::Progress);
    EXPECT_EQ(Bar(card, "Force"), testing::Line(12, 0, 0)) << "Oak's level-1 force, 60, once unlocked";
    Shot("striker-unlocked");

    TapChest();
    Settle();
    EXPECT_EQ(striker->State(), StrikerRewardCard::DisplayState::UpgradeOffer);
    EXPECT_EQ(Text(card + "/Description/UpgradeButton/Caption"), "800");
    EXPECT_EQ(Text(card + "/PowerPoints/Value"), "+50");
    // The offer's step blinks at the end of each bar: force 70 to 75, aim 60 to 70, time 16 to 17.
    EXPECT_EQ(Bar(card, "Force"), testing::Line(14, 0, 1));
    EXPECT_EQ(Bar(card, "Aim"), testing::Line(12, 0, 2));
    EXPECT_EQ(Bar(card, "Time"), testing::Line(16, 0, 1));
    Shot("striker-offer");

    screen->driver.Tap(card + "/Description/UpgradeButton", 0);
    Settle();
    EXPECT_EQ(popups->offers, 1);
    EXPECT_EQ(SavedBalances(), (std::pair{100 + 1200 - 800, 40 - 10})) << "converted, and the price taken";
    EXPECT_EQ(Saved("StrikerMarble"), (Status{"StrikerMarble", 2, 2}));
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(SavedPowers().back(), (Status{"Power3", 0, 38})) << "the offer's 50 points: 12 to Power2";
    EXPECT_EQ(striker->State(), StrikerRewardCard::DisplayState::Progress);
    EXPECT_EQ(Text(card + "/Description/Progress/Count"), "2/40");
    Shot("striker-upgraded");

    striker->OnUpgradeButton();  // a stale offer: nothing left to buy, nothing charged
    Settle();
    EXPECT_EQ(SavedBalances(), (std::pair{500, 30}));
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(strikerPieces, (std::vector<int>{4, 4}));
}

// A striker whose saved pieces already pay for its next level is offered it at the reveal; a declined
// offer costs nothing and stays; a bought one whose leftover pays for the level after offers that at once.
TEST_F(CardsScreen, APendingUpgradeIsOfferedAtOnceAndADeclinedOneCostsNothing) {
    ChestReward reward;
    reward.Items = {{"StrikerMarble", 4, false}};
    Build(reward);
    auto popups = std::make_shared<AcceptingPopups>();
    popups->answer = PopupResult::No;
    // Level 1 with 58 pieces: 20 pay for level 2 and the 42 left (with the 4 won) for level 3's 40.
    Seed(100, 40, {{"StrikerMarble", 1, 58}}, {{"PowerDefault", 1, 0}, {"Power0", 0, 3}});
    OpenChest();
    screen->purchases->SetPopups(popups);
    Settle();
    auto* striker = screen->driver.Find("ChestPopup/Cards/StrikerCard")->GetComponent<StrikerRewardCard>();
    const std::string card = "ChestPopup/Cards/StrikerCard/RewardFace";
    EXPECT_EQ(striker->State(), StrikerRewardCard::DisplayState::UpgradeOffer);
    EXPECT_EQ(Saved("StrikerMarble"), (Status{"StrikerMarble", 1, 62}));
    EXPECT_EQ(strikerPieces, std::vector<int>{4});

    screen->driver.Tap(card + "/Description/UpgradeButton", 0);
    Settle();
    EXPECT_EQ(popups->offers, 1) << "short of coins: the conversion was offered and declined";
    EXPECT_EQ(SavedBalances(), (std::pair{100, 40}));
    EXPECT_EQ(Saved("StrikerMarble"), (Status{"StrikerMarble", 1, 62}));
    EXPECT_EQ(striker->State(), StrikerRewardCard::DisplayState::UpgradeOffer) << "the offer stays";
    EXPECT_TRUE(popup->CanTapChest()) << "and the popup can move on";

    screen->save->ChangeBalance(CurrencyType::Coins, 4900, false);
    screen->driver.Tap(card + "/Description/UpgradeButton", 0);
    Settle();
    EXPECT_EQ(SavedBalances(), (std::pair{5000 - 800, 40}));
    EXPECT_EQ(Saved("StrikerMarble"), (Status{"StrikerMarble", 2, 42}));
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(striker->State(), StrikerRewardCard::DisplayState::UpgradeOffer) << "the next level, offered at once";
    EXPECT_EQ(Text(card + "/Description/UpgradeButton/Caption"), "2000");
    EXPECT_EQ(Text(card + "/PowerPoints/Value"), "+100");
}

// A level bought for coins on the card: the price, the level, the points it pours into the power chain
// and (at the top level) the coins for the pieces left over are one write, made before the card's
// animations: a kill at any moment after it, or a popup closed during the flight, loses none of them.
TEST_F(CardsScreen, ACoinUpgradeSavesItsPowerPointsWithItsPriceAndLevel) {
    ChestReward reward;
    reward.Items = {{"StrikerMarble", 4, false}};
    auto snapshots = std::make_shared<testing::SnapshotSave>(_dir);
    Build(reward, eng::Backend::Headless, snapshots);
    auto popups = std::make_shared<AcceptingPopups>();
    Seed(5000, 40, {{"StrikerMarble", 1, 58}}, {{"PowerDefault", 1, 0}, {"Power0", 0, 3}});
    OpenChest();
    screen->purchases->SetPopups(popups);
    Settle();
    auto* striker = screen->driver.Find("ChestPopup/Cards/StrikerCard")->GetComponent<StrikerRewardCard>();
    ASSERT_EQ(striker->State(), StrikerRewardCard::DisplayState::UpgradeOffer);
    const auto powersBefore = SavedPowers();
    const size_t writes = snapshots->snapshots.size();

    screen->driver.Tap("ChestPopup/Cards/StrikerCard/RewardFace/Description/UpgradeButton", 0);
    ASSERT_EQ(snapshots->snapshots.size(), writes + 1) << "one write for the upgrade, before any animation";
    const auto powersBought = SavedPowers();
    EXPECT_NE(powersBought, powersBefore) << "the level's 50 points are saved with it";
    EXPECT_EQ(SavedBalances(), (std::pair{5000 - 800, 40}));
    EXPECT_EQ(Saved("StrikerMarble"), (Status{"StrikerMarble", 2, 42}));
    Settle();
    EXPECT_EQ(snapshots->snapshots.size(), writes + 1) << "the animations write nothing more";
    EXPECT_EQ(SavedPowers(), powersBought);
    EXPECT_EQ(upgrades, 1);
}

// Extra puck and striker entries behind videos: each is credited by its own video, on the large card or
// on its summary card, once; collect all passes over them.
TEST_F(CardsScreen, ExtraPiecesAreCreditedOnlyByTheirVideosOnce) {
    ads->available = true;
    ChestReward reward;
    reward.CoinsMin = 120;
    reward.CoinsMax = 121;
    reward.Items = {{"Coins", 1, false}};
    reward.ExtraItems = {{"PuckJade", 5, false}, {"StrikerOak", 3, false}};
    Build(reward);
    Seed(1000, 40, {}, {{"PowerDefault", 1, 0}, {"Power0", 0, 3}});
    OpenChest();
    EXPECT_TRUE(puckPieces.empty() && strikerPieces.empty()) << "nothing extra given at the opening";
    Settle();
    TapChest();
    Settle();
    const std::string watch = "ChestPopup/Cards/PucksCard/ExtraFace/Description/WatchAdButton";
    Shot("extra-puck");
    screen->driver.Tap(watch, 0);
    EXPECT_EQ(Saved("PuckJade"), (Status{"PuckJade", 0, 5}));
    Settle();
    EXPECT_EQ(Text("ChestPopup/Cards/PucksCard/RewardFace/Description/Progress/Count"), "5/20");
    screen->driver.Tap("ChestPopup/CollectAllButton", 0);
    ASSERT_TRUE(Until([&] { return popup->IsReady(); }));
    Run(2);
    ASSERT_EQ(popup->SmallCards().size(), 3u);
    EXPECT_FALSE(popup->SmallCards()[1]->IsExtra) << "the puck's summary card shows it given";
    EXPECT_EQ(Saved("StrikerOak"), (Status{"StrikerOak", 0, 0})) << "collect all gives no extra entry";
    auto oak = popup->SmallCards()[2];
    ASSERT_TRUE(oak->IsExtra);
    oak->View->WatchAdButton()->OnClick().Invoke();
    Run(2.5);
    oak->View->WatchAdButton()->OnClick().Invoke();  // the card has turned: a second video pays nothing
    Run(1);
    EXPECT_EQ(Saved("StrikerOak"), (Status{"StrikerOak", 0, 3}));
    EXPECT_EQ(Saved("PuckJade"), (Status{"PuckJade", 0, 5}));
    EXPECT_EQ(puckPieces, std::vector<int>{5});
    EXPECT_EQ(strikerPieces, std::vector<int>{3});
    EXPECT_EQ(Text("ChestPopup/SmallCards/StrikerSmallCard/RewardFace/Description/Progress/Count"), "3/10");
    Shot("extra-summary");
}

// A summary card whose asset cannot be loaded is left out: collect all still reaches the summary, every
// entry is credited once, and the popup can be closed.
TEST_F(CardsScreen, ASmallCardThatFailsToLoadIsSkippedByCollectAll) {
    ChestReward reward = SixEntries();
    reward.ExtraItems.clear();
    Build(reward);
    Seed(1000, 40, {{"PuckWood", 0, 4}}, {{"PowerDefault", 1, 0}, {"Power0", 0, 3}});
    OpenChest();
    auto* puckCard = screen->driver.Find("ChestPopup/Cards/PucksCard")->GetComponent<RewardCard>();
    ChestPopupCards cards;
    cards.coinsGemsRewardCard = screen->driver.Find("ChestPopup/Cards/CoinsGemsCard")->GetComponent<RewardCard>();
    cards.coinsGemsReferense = CoinsGemsSmallCardKey;
    cards.pucksRewardCard = puckCard;
    cards.puckReferense = "NoSuchCard";
    cards.strikerRewardCard = screen->driver.Find("ChestPopup/Cards/StrikerCard")->GetComponent<RewardCard>();
    cards.strikerReferense = StrikerSmallCardKey;
    popup->SetCards(cards);
    Settle();
    screen->driver.Tap("ChestPopup/CollectAllButton", 0);
    ASSERT_TRUE(Until([&] { return popup->IsReady(); }));
    Run(2);
    EXPECT_EQ(popup->SmallCards().size(), 3u) << "coins, gems and the striker; both puck copies left out";
    EXPECT_TRUE(screen->driver.Get("ChestPopup/BackButton").ActiveSelf());
    EXPECT_EQ(messages, std::vector<std::string>{"Repeated pieces: You got 25"}) << "a locked striker keeps its pieces";
    EXPECT_EQ(SavedBalances(), (std::pair{1145, 45}));
    EXPECT_EQ(puckPieces, (std::vector<int>{8, 3}));
    screen->driver.PressBack();
    Run(0.6);
    EXPECT_FALSE(popup->GetObject().ActiveSelf());
}

// The striker card's Force, Aim and Time are the inventory's segment bars: the striker's level in white,
// the equipped power's bonus in green after it, the rest of the track empty; drawn on the card below
// its pieces bar, clear of it.
class StrikerCardBars : public CardsScreen {};

TEST_P(StrikerCardBars, TheStrikersPropertiesAreDrawnAsSegmentBars) {
    if (GetParam() == eng::Backend::Window) display.emplace();
    ChestReward reward;
    reward.Items = {{"StrikerMarble", 4, false}};
    Build(reward, GetParam());
    // Marble at level 1 (force 70, aim 60, time 16) with 10 of the 20 pieces of its next level; Steady
    // Hand (aim +10, time +1) equipped.
    Seed(100, 40, {{"StrikerMarble", 1, 10}}, {{"PowerDefault", 1, 0}, {"Power0", 1, 0}, {"Power1", 0, 3}});
    screen->save->Profile().powerSkin.SetValue("Power0");
    screen->save->Save();
    OpenChest();
    Settle();
    const std::string card = "ChestPopup/Cards/StrikerCard/RewardFace";
    ASSERT_EQ(Text(card + "/Description/Progress/Count"), "14/20");
    EXPECT_EQ(Bar(card, "Force"), testing::Line(14, 0, 0));
    EXPECT_EQ(Bar(card, "Aim"), testing::Line(12, 2, 0));
    EXPECT_EQ(Bar(card, "Time"), testing::Line(16, 1, 0));

    Picture shot(Shot("striker-bars"));
    const std::string bars = card + "/Description/Properties/";
    auto segment = [&](const std::string& line, size_t index) {
        auto& object = *screen->driver.Get(bars + line).Children()[index];
        return PixelRect::Of(screen->driver.ScreenRectOf(object));
    };
    const Rgb white = Rgb::Hex(0xffffff), green = Rgb::Hex(0x00ff66), track = Rgb::Hex(0x0b1426);
    EXPECT_TRUE(shot.Contains(segment("ForceLine", 0), white, 30, 2)) << "the level's first segment";
    EXPECT_TRUE(shot.Contains(segment("ForceLine", 13), white, 30, 2));
    EXPECT_FALSE(shot.Contains(segment("ForceLine", 14), white, 30, 2)) << "and none past force 70";
    EXPECT_TRUE(shot.Contains(segment("ForceLine", 14), track, 12, 2));
    EXPECT_TRUE(shot.Contains(segment("AimLine", 12), green, 40, 2)) << "the power's bonus after aim 60";
    EXPECT_TRUE(shot.Contains(segment("AimLine", 13), green, 40, 2));
    EXPECT_FALSE(shot.Contains(segment("AimLine", 14), green, 40, 2));
    EXPECT_TRUE(shot.Contains(segment("TimeLine", 16), green, 40, 2));
    EXPECT_GT(shot.CountDifferent(PixelRect::Of(screen->driver.ScreenRectOf(bars + "Force")), CardBlue, 40), 20)
        << "the row's name is written";

    // Inside the card, below its pieces bar.
    auto properties = screen->driver.ScreenRectOf(card + "/Description/Properties");
    auto progress = screen->driver.ScreenRectOf(card + "/Description/Progress");
    auto background = screen->driver.ScreenRectOf(card + "/Background");
    EXPECT_FALSE(properties.Overlaps(progress));
    EXPECT_GT(properties.y, progress.y);
    EXPECT_GE(properties.x, background.x);
    EXPECT_LE(properties.x + properties.width, background.x + background.width);
    EXPECT_LE(properties.y + properties.height, background.y + background.height - 4);
}

INSTANTIATE_TEST_SUITE_P(Backends, StrikerCardBars, ::testing::Values(eng::Backend::Headless, eng::Backend::Window),
                         [](const auto& info) { return info.param == eng::Backend::Window ? "Window" : "Headless"; });

// The configuration document applied again while the popup reveals a striker's unlock (once before the
// card shows, once while its points are counted into the collector): the card and the collector keep
// what they read and end on the chain as saved.
TEST_F(CardsScreen, AConfigurationAppliedDuringTheRevealLeavesTheCardsAndTheCollectorWhole) {
    ChestReward reward;
    reward.Items = {{"StrikerOak", 4, false}};
    Build(reward);
    Seed(100, 40, {{"StrikerOak", 0, 8}}, {{"PowerDefault", 1, 0}, {"Power0", 0, 3}});
    OpenChest();
    config->Load();
    const std::string collector = "ChestPopup/PowerCollectorPlace/PowerCollector";
    ASSERT_TRUE(Until([&] {
        auto* object = screen->driver.Find(collector);
        return object && object->ActiveInHierarchy() && std::abs(object->GetTransform().LocalPosition().x) < 2;
    }));
    EXPECT_EQ(Text(collector + "/Count"), "3/10") << "the chain as it stood before Oak's points";
    config->Load();
    Settle();
    EXPECT_EQ(Text(collector + "/Count"), "23/35") << "Oak's 50 points: 7 to Power0, 20 to Power1, 23 on Power2";
    EXPECT_EQ(SavedPowers().back(), (Status{"Power2", 0, 23}));
    const std::string card = "ChestPopup/Cards/StrikerCard/RewardFace";
    EXPECT_EQ(Text(card + "/Description/Progress/Count"), "2/15");
    EXPECT_EQ(Bar(card, "Force"), testing::Line(12, 0, 0));
    TapChest();
    ASSERT_TRUE(Until([&] { return popup->IsReady(); }));
    Run(1);
    EXPECT_EQ(Text("ChestPopup/SmallCards/StrikerSmallCard/RewardFace/Description/Progress/Count"), "2/15");
    EXPECT_EQ(Saved("StrikerOak"), (Status{"StrikerOak", 1, 2}));
}

}  // namespace
}  // namespace carrom
