#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/Installer.h"
#include "engine/ui/Text.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "menus/inventory/InventoryScreen.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/items/UpgradeEngine.h"
#include "menus/widgets/ProgressLine.h"
#include "season/events/EquipPuckEventMessage.h"
#include "season/events/EquipStrikerEventMessage.h"
#include "season/events/UpgradeStrikerEventMessage.h"
#include "store/purchase/ConversionPopup.h"
#include "store/purchase/InGamePurchaseController.h"
#include "tests/menus/MenuTestKit.h"
#include "tests/support/TestOutput.h"

namespace carrom::testing {
namespace {

// The collection's services over the scene's save: the shipped configuration, the item look-ups and the
// upgrade rules.
class CollectionInstaller final : public eng::Installer {
public:
    explicit CollectionInstaller(std::shared_ptr<UserSaveFile> save) : _save(std::move(save)) {}
    void InstallBindings(eng::Container& container) override {
        auto config = RemoteGlobalConfig::CreateShipped(SourceAssets() / "config");
        auto items = std::make_shared<ItemDataProvider>(config, _save);
        container.Bind<RemoteGlobalConfig>().FromInstance(config);
        container.Bind<ItemDataProvider>().FromInstance(items);
        container.Bind<UpgradeEngine>().FromInstance(std::make_shared<UpgradeEngine>(_save, config, items));
    }

private:
    std::shared_ptr<UserSaveFile> _save;
};

eng::SceneObject* Descendant(eng::SceneObject& root, const std::string& name) {
    for (const auto& child : root.Children()) {
        if (child->Name() == name) return child.get();
        if (auto* found = Descendant(*child, name)) return found;
    }
    return nullptr;
}

std::string TextOf(eng::SceneObject& card, const std::string& name) {
    auto* object = Descendant(card, name);
    auto* text = object ? object->GetComponentInChildren<eng::Text>(true) : nullptr;
    return text ? text->GetText() : "<none>";
}

struct InventoryRun {
    // `reseed` changes the seeded save before the screen reads it.
    explicit InventoryRun(std::function<void(UserSaveFile&)> reseed = {})
        : screen([this, reseed](MenuScreen& s, eng::Scene&, eng::SceneObject& canvas) {
              Seed(*s.save);
              if (reseed) reseed(*s.save);
              if (!s.engine.Service<eng::AssetCatalog>().HasTemplate(ConversionPopup::Key()))
                  ConversionPopup::RegisterTemplate(s.engine.Service<eng::AssetCatalog>());
              inventory = &InventoryScreen::Build(canvas);
              auto& purchases = eng::SceneObject::Create("Purchases", &canvas);
              purchaseController = &purchases.AddComponent<InGamePurchaseController>();
              // The project ran before the scene: its container takes the collection's services now.
              auto& container = s.engine.Service<eng::ProjectContext>().GetContainer();
              CollectionInstaller(s.save).InstallBindings(container);
              container.Bind<InGamePurchaseController>().FromComponent(*purchaseController);
          }) {
        screen.popups->AddPopup(PopupController::ClassName<ConversionPopup>(), ConversionPopup::Key());
        bus = screen.SceneContainer().Get<IEventBus>();
        bus->Subscribe<UpgradeStrikerEventMessage>([this] { ++upgrades; });
        bus->Subscribe<EquipPuckEventMessage>([this] { ++puckEquips; });
        bus->Subscribe<EquipStrikerEventMessage>([this] { ++strikerEquips; });
        eng::Forget(inventory->ShowAsync());
        screen.driver.Frames(3);
    }

    // A striker at level 2 of 4 with 12 pieces, coins and gems to spend, and a chain of powers.
    static void Seed(UserSaveFile& save) {
        for (auto& status : save.Data().itemStatuses)
            if (status.Name == "StrikerDefault") status = {"StrikerDefault", 2, 12};
        save.Data().itemStatuses.push_back({"PuckWood", 0, 4});
        save.Data().powerStatuses = {{"PowerDefault", 1, 0}, {"Power0", 0, 3}};
        save.ChangeBalance(CurrencyType::Coins, 5000, false);
        save.ChangeBalance(CurrencyType::Gems, 300, false);
    }

    std::shared_ptr<RemoteGlobalConfig> Config() {
        return screen.engine.Service<eng::ProjectContext>().GetContainer().Get<RemoteGlobalConfig>();
    }
    // The collector's rank and count, as it shows them.
    std::pair<int, int> ShownChain() {
        eng::SceneObject& collector = screen.driver.Get("Inventory/PowerCollector");
        return {std::stoi(TextOf(collector, "Rank")), std::stoi(TextOf(collector, "Count"))};
    }

    eng::SceneObject& Card(const std::string& page, const std::string& skin) {
        return screen.driver.Get("Inventory/" + page + "/" + skin);
    }
    std::string CardPath(const std::string& page, const std::string& skin, const std::string& part) {
        return "Inventory/" + page + "/" + skin + "/" + part;
    }

    std::shared_ptr<IEventBus> bus;
    int upgrades = 0, puckEquips = 0, strikerEquips = 0;
    InventoryController* inventory = nullptr;
    InGamePurchaseController* purchaseController = nullptr;
    MenuScreen screen;
};

// Played through the screen: the strikers page shows the upgrade state, an upgrade for coins takes the
// price, raises the level and pours the badge's points into the power chain; a locked piece set is bought
// for gems and equipped; and everything is in the file afterwards.
TEST(InventoryScreen, UpgradeAStrikerAndBuyAPieceSetThroughTheScreen) {
    InventoryRun run;
    UiDriver& driver = run.screen.driver;
    auto save = run.screen.save;
    eng::SceneObject& card = run.Card("Strikers", "StrikerDefault");
    auto* striker = card.GetComponent<StrikerButton>();
    ASSERT_NE(striker, nullptr);
    EXPECT_EQ(striker->State(), StrikerButton::CardState::Upgrade);
    EXPECT_EQ(TextOf(card, "Upgrade"), "500") << "the price of the step from level 2 to 3";
    EXPECT_EQ(TextOf(card, "PowerPoints"), "+40");
    EXPECT_TRUE(card.GetComponent<SkinButton>()->IsSelected()) << "the equipped striker is marked";
    EXPECT_FALSE(run.Card("Strikers", "StrikerOak").GetComponent<SkinButton>()->IsSelected()) << "and no other";
    EXPECT_EQ(run.inventory->Strikers()->Buttons().front(), striker) << "the equipped striker comes first";
    Picture before(driver.Screenshot("strikers-before"));
    // The badge's coral stands on the card where the driver says it is.
    auto badge = driver.ScreenPointOf(run.CardPath("Strikers", "StrikerDefault", "PowerPoints"));
    EXPECT_TRUE(before.Contains(PixelRect::Around(badge.x - 30, badge.y, 2), Rgb::Hex(0xc8323a), 40));

    // The bars preview the step: force and aim 55 to 60 (one blinking segment of five each), time 15 to 16.
    auto line = [&](const std::string& name) -> eng::SceneObject& {
        return driver.Get(run.CardPath("Strikers", "StrikerDefault", "Properties/" + name + "Line"));
    };
    EXPECT_EQ(Segments(line("Force")), Line(11, 0, 1));
    EXPECT_EQ(Segments(line("Aim")), Line(11, 0, 1));
    EXPECT_EQ(Segments(line("Time")), Line(15, 0, 1));
    // The collector shows the power the points go to: Power0, second in the chain, 3 of its 10.
    auto* collector = run.inventory->View()->PowerCollector();
    ASSERT_NE(collector, nullptr);
    EXPECT_EQ(TextOf(driver.Get("Inventory/PowerCollector"), "Rank"), "2");
    EXPECT_EQ(TextOf(driver.Get("Inventory/PowerCollector"), "Count"), "3/10");
    EXPECT_EQ(collector->UnlockingPower()->Skin, "Power0");
    // The bar's coin-yellow fill covers 3 tenths of the track, no more; the power's picture is drawn.
    auto bar = driver.ScreenRectOf("Inventory/PowerCollector/Progress/Bar");
    const Rgb fill = Rgb::Hex(0xf5c542);
    const int y = static_cast<int>(bar.y + bar.height * 0.8f);
    EXPECT_TRUE(before.Contains(PixelRect::Around(bar.x + bar.width * 0.15f, y, 1), fill, 30));
    EXPECT_FALSE(before.Contains(PixelRect::Around(bar.x + bar.width * 0.45f, y, 1), fill, 30));
    auto power = driver.ScreenRectOf("Inventory/PowerCollector/Progress/Power");
    EXPECT_TRUE(before.Contains(PixelRect::Of(power), Rgb::Hex(0xf5c542), 30, 20)) << "Steady Hand's golden ring";

    driver.Tap(run.CardPath("Strikers", "StrikerDefault", "Upgrade"), 2);
    // Paid and saved at once, level and points together; the card then plays its way to the new state.
    EXPECT_EQ(save->Balance(CurrencyType::Coins), 4500);
    EXPECT_EQ(save->GetItemStatus("StrikerDefault").Level, 3);
    EXPECT_EQ(save->GetItemStatus("StrikerDefault").Pieces, 2);
    EXPECT_EQ(save->GetPowerStatus("Power2").Pieces, 13);
    auto& prize = driver.Get(run.CardPath("Strikers", "StrikerDefault", "PowerPrize"));
    ASSERT_TRUE(driver.Until([&] { return prize.ActiveSelf(); }, 120)) << "the badge's points fly";
    driver.Frames(30);
    driver.Screenshot("strikers-points-flying");
    ASSERT_TRUE(driver.Until([&] { return collector->ShownPoints() == 10; }, 300)) << "Power0 fills up";
    EXPECT_EQ(TextOf(driver.Get("Inventory/PowerCollector"), "Count"), "10/10");
    auto& flash = driver.Get<eng::Image>("Inventory/PowerCollector/Flash");
    ASSERT_TRUE(driver.Until([&] { return flash.GetColor().a > 0.8f; }, 120)) << "and flashes";
    driver.Screenshot("strikers-collector-flash");
    ASSERT_TRUE(driver.Until([&] { return !striker->IsUpgrading(); }, 600));
    EXPECT_EQ(striker->State(), StrikerButton::CardState::Progress);
    EXPECT_EQ(striker->ShownPieces(), 2);
    EXPECT_EQ(TextOf(card, "Pieces"), "2/20");
    EXPECT_EQ(run.upgrades, 1);
    // 3 points on Power0 plus the badge's 40: Power0 (10) unlocked, Power1 (20) unlocked, 13 on Power2.
    std::vector<std::string> chain;
    for (const auto& s : save->Data().powerStatuses)
        chain.push_back(s.Name + ":" + std::to_string(s.Level) + ":" + std::to_string(s.Pieces));
    EXPECT_EQ(chain, (std::vector<std::string>{"PowerDefault:1:0", "Power0:1:0", "Power1:1:0", "Power2:0:13"}));
    // One completion shown, then the collector moved on to where the points stand: Eagle Eye, fourth.
    EXPECT_EQ(collector->UnlockingPower()->Skin, "Power2");
    EXPECT_EQ(TextOf(driver.Get("Inventory/PowerCollector"), "Rank"), "4");
    EXPECT_EQ(TextOf(driver.Get("Inventory/PowerCollector"), "Count"), "13/35");
    EXPECT_EQ(Segments(line("Force")), Line(12, 0, 0)) << "level 3's force, nothing blinking";
    driver.Tap(run.CardPath("Strikers", "StrikerDefault", "Upgrade"), 4);
    EXPECT_EQ(save->Balance(CurrencyType::Coins), 4500) << "the hidden upgrade button does nothing";
    driver.Screenshot("strikers-after");

    // Back and forth between the tabs: each shows its page and marks its own tab; the purchase below
    // still runs once.
    for (const char* tab : {"Inventory/PucksTab", "Inventory/StrikersTab", "Inventory/PucksTab"}) driver.Tap(tab);
    EXPECT_EQ(run.inventory->View()->ShownPage(), InventoryTabType::Pucks);
    EXPECT_TRUE(driver.Get("Inventory/PucksTab/Selected").ActiveSelf());
    EXPECT_FALSE(driver.Get("Inventory/StrikersTab/Selected").ActiveSelf());
    EXPECT_FALSE(driver.Get("Inventory/Strikers").ActiveSelf());
    eng::SceneObject& wood = run.Card("Pucks", "PuckWood");
    EXPECT_EQ(wood.GetComponent<PuckButton>()->State(), InventoryItemState::Locked);
    EXPECT_EQ(TextOf(wood, "Pieces"), "4/10");
    {
        // The prices show their currencies' pictures, outlined as the art draws them, not flat squares.
        Picture locked(driver.Screenshot("pucks-locked"));
        const auto gem = driver.ScreenRectOf(run.CardPath("Pucks", "PuckWood", "Buy/Gem"));
        EXPECT_TRUE(locked.Contains(PixelRect::Of(gem), Rgb::Hex(0x3ec1d3), 30)) << "the gem is drawn";
        EXPECT_TRUE(locked.Contains(PixelRect::Of(gem), Rgb::Hex(0x1c7b88), 30)) << "with its outline";
    }
    driver.Tap(run.CardPath("Pucks", "PuckWood", "Buy"), 4);
    auto* confirm = run.screen.Cached<PurchaseConfirmPopup>();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(driver.Until([&] { return confirm->IsReady(); }, 300));
    driver.Screenshot("pucks-confirm");
    eng::SceneObject* buy = Descendant(confirm->GetObject(), "Buy");
    ASSERT_NE(buy, nullptr);
    driver.Tap(driver.ScreenPointOf(*buy), 60);
    EXPECT_EQ(save->Balance(CurrencyType::Gems), 250);
    EXPECT_EQ(save->Profile().puckSkin.Value(), "PuckWood");
    EXPECT_EQ(wood.GetComponent<PuckButton>()->State(), InventoryItemState::Available);
    EXPECT_TRUE(wood.GetComponent<SkinButton>()->IsSelected());
    EXPECT_EQ(run.puckEquips, 1);
    // Equipping it again tells nobody.
    driver.Tap(run.CardPath("Pucks", "PuckDefaultWhite", "Picture"));
    driver.Tap(run.CardPath("Pucks", "PuckWood", "Picture"));
    EXPECT_EQ(run.puckEquips, 1);
    driver.Screenshot("pucks-bought");
    driver.Tap("Inventory/PowersTab");
    // Each power's card shows the equipped striker (level 3: force 60, aim 60, time 16) with its bonus.
    auto powerLine = [&](const std::string& power, const std::string& name) {
        return Segments(driver.Get(run.CardPath("Powers", power, "Properties/" + name + "Line")));
    };
    EXPECT_EQ(powerLine("Power1", "Force"), Line(12, 2, 0)) << "Strong Arm adds 10 force";
    EXPECT_EQ(powerLine("Power0", "Aim"), Line(12, 2, 0)) << "Steady Hand adds 10 aim";
    EXPECT_EQ(powerLine("Power0", "Time"), Line(16, 1, 0));
    EXPECT_EQ(powerLine("PowerDefault", "Force"), Line(12, 0, 0));
    EXPECT_EQ(TextOf(driver.Get("Inventory/Powers/Head"), "Name"), "Classic Striker");
    // Equipping a power moves the page's head with it.
    driver.Tap(run.CardPath("Powers", "Power1", "Picture"), 3);
    EXPECT_EQ(save->Profile().powerSkin.Value(), "Power1");
    EXPECT_EQ(Segments(driver.Get("Inventory/Powers/Head/Properties/ForceLine")), Line(12, 2, 0));
    Picture powers(driver.Screenshot("powers"));
    // The head's green bonus segments stand where the driver puts them.
    auto& head = driver.Get("Inventory/Powers/Head/Properties/ForceLine");
    eng::SceneObject& bonus = *head.Children()[12];
    auto at = driver.ScreenPointOf(bonus);
    EXPECT_TRUE(powers.Contains(PixelRect::Around(at.x, at.y, 1), Rgb::Hex(0x00ff66), 40));
    // The page's info button explains the powers.
    driver.Tap("Inventory/Powers/Info", 4);
    auto* info = run.screen.Cached<PowerInfoPopup>();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(driver.Until([&] { return info->IsReady(); }, 300));
    driver.Screenshot("powers-info");

    // What the next start finds.
    UserSaveFile again;
    again.Load();
    EXPECT_EQ(again.GetItemStatus("StrikerDefault").Level, 3);
    EXPECT_EQ(again.GetItemStatus("StrikerDefault").Pieces, 2);
    EXPECT_EQ(again.GetItemStatus("PuckWood").Level, 1);
    EXPECT_EQ(again.Profile().puckSkin.Value(), "PuckWood");
    EXPECT_EQ(again.Balance(CurrencyType::Coins), 4500);
    EXPECT_EQ(again.Balance(CurrencyType::Gems), 250);
    EXPECT_EQ(again.Data().powerStatuses.back().Name, "Power2");
}

// Short of coins, the upgrade offers gems for coins; once the player accepts, the upgrade is still paid
// for: the pack's coins come in and the price goes out.
TEST(InventoryScreen, AnUpgradeAfterAGemsToCoinsChangeIsStillCharged) {
    InventoryRun run;
    UiDriver& driver = run.screen.driver;
    auto save = run.screen.save;
    save->ChangeBalance(CurrencyType::Coins, 300 - save->Balance(CurrencyType::Coins), false);
    driver.Tap(run.CardPath("Strikers", "StrikerDefault", "Upgrade"), 4);
    auto* offer = run.screen.Cached<ConversionPopup>();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(driver.Until([&] { return offer->IsReady(); }, 300));
    driver.Screenshot("conversion-offer");
    driver.Tap("ConversionPopup/Panel/Yes", 4);
    ASSERT_TRUE(driver.Until([&] { return save->GetItemStatus("StrikerDefault").Level == 3; }, 600));
    EXPECT_EQ(save->Balance(CurrencyType::Gems), 290);
    EXPECT_EQ(save->Balance(CurrencyType::Coins), 300 + 1000 - 500);
    auto* striker = run.Card("Strikers", "StrikerDefault").GetComponent<StrikerButton>();
    ASSERT_TRUE(driver.Until([&] { return !striker->IsUpgrading(); }, 600));
    EXPECT_EQ(run.upgrades, 1);
}

// Leaving the inventory while an upgrade plays destroys the card under its flow: the level and the
// reward's points are in the file already, the upgrade is counted once, and the card shown next time
// stands at the new level.
TEST(InventoryScreen, LeavingDuringAnUpgradeKeepsItsReward) {
    for (int framesBeforeLeaving : {5, 40, 100}) {
        SCOPED_TRACE(framesBeforeLeaving);
        InventoryRun run;
        UiDriver& driver = run.screen.driver;
        auto save = run.screen.save;
        driver.Tap(run.CardPath("Strikers", "StrikerDefault", "Upgrade"), framesBeforeLeaving);
        eng::Forget(run.inventory->HideAsync());
        driver.Frames(400);
        EXPECT_EQ(run.upgrades, 1);
        EXPECT_EQ(save->GetItemStatus("StrikerDefault").Level, 3);
        EXPECT_EQ(save->GetPowerStatus("Power2").Pieces, 13);
        EXPECT_EQ(save->Balance(CurrencyType::Coins), 4500);
        eng::Forget(run.inventory->ShowAsync());
        driver.Frames(5);
        auto* striker = run.Card("Strikers", "StrikerDefault").GetComponent<StrikerButton>();
        ASSERT_NE(striker, nullptr);
        EXPECT_EQ(striker->State(), StrikerButton::CardState::Progress);
        EXPECT_EQ(TextOf(driver.Get("Inventory/PowerCollector"), "Count"), "13/35");
    }
}

// An upgrade for coins and a piece set bought for gems are each one write of the player's file with their
// price: a game killed right after it has the item, and one killed before has the price.
TEST(InventoryScreen, AnUpgradeAndAPurchaseForGemsAreEachOneWriteWithTheirPrice) {
    InventoryRun run;
    UiDriver& driver = run.screen.driver;
    auto save = run.screen.save;
    // The file as each write leaves it.
    std::vector<UserData> writes;
    eng::Subscription watch = save->OnDataChanged.Subscribe([&] {
        UserSaveFile file(UserData{}, save->FileName());
        file.Load();
        writes.push_back(file.Data());
    });
    driver.Tap(run.CardPath("Strikers", "StrikerDefault", "Upgrade"), 0);
    auto* striker = run.Card("Strikers", "StrikerDefault").GetComponent<StrikerButton>();
    ASSERT_TRUE(driver.Until([&] { return !striker->IsUpgrading(); }, 600));
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].coinsAmount.Value(), 4500);
    UserSaveFile killed(writes[0]);
    EXPECT_EQ(killed.GetItemStatus("StrikerDefault").Level, 3);
    EXPECT_EQ(killed.GetPowerStatus("Power2").Pieces, 13);

    writes.clear();
    driver.Tap("Inventory/PucksTab");
    driver.Tap(run.CardPath("Pucks", "PuckWood", "Buy"), 4);
    auto* confirm = run.screen.Cached<PurchaseConfirmPopup>();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(driver.Until([&] { return confirm->IsReady(); }, 300));
    eng::SceneObject* buy = Descendant(confirm->GetObject(), "Buy");
    ASSERT_NE(buy, nullptr);
    driver.Tap(driver.ScreenPointOf(*buy), 60);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes[0].gemsAmount.Value(), 250) << "the first write takes the price";
    EXPECT_EQ(UserSaveFile(writes[0]).GetItemStatus("PuckWood").Level, 1) << "and holds the piece set";
    watch.Dispose();
}

// With every power unlocked the collector says so instead of showing a bar; an upgrade still shows its
// badge, pours its points nowhere and flies nothing.
TEST(InventoryScreen, WithEveryPowerUnlockedTheUpgradeAddsNoPoints) {
    InventoryRun run([](UserSaveFile& save) {
        save.Data().powerStatuses = {
            {"PowerDefault", 1, 0}, {"Power0", 1, 0}, {"Power1", 1, 0}, {"Power2", 1, 0}, {"Power3", 1, 0}};
    });
    UiDriver& driver = run.screen.driver;
    auto save = run.screen.save;
    EXPECT_EQ(TextOf(driver.Get("Inventory/PowerCollector"), "Caption"), "Every power unlocked");
    EXPECT_FALSE(driver.Get("Inventory/PowerCollector/Progress").ActiveSelf());
    eng::SceneObject& card = run.Card("Strikers", "StrikerDefault");
    EXPECT_EQ(TextOf(card, "PowerPoints"), "+40");
    driver.Screenshot("every-power-unlocked");
    driver.Tap(run.CardPath("Strikers", "StrikerDefault", "Upgrade"), 2);
    auto& prize = driver.Get(run.CardPath("Strikers", "StrikerDefault", "PowerPrize"));
    auto* striker = card.GetComponent<StrikerButton>();
    bool flew = false;
    ASSERT_TRUE(driver.Until(
        [&] {
            flew = flew || prize.ActiveSelf();
            return !striker->IsUpgrading();
        },
        600));
    EXPECT_FALSE(flew);
    EXPECT_EQ(save->GetItemStatus("StrikerDefault").Level, 3);
    EXPECT_EQ(save->Data().powerStatuses.size(), 5u);
    EXPECT_EQ(save->Data().powerStatuses.back().Pieces, 0);
    EXPECT_EQ(run.upgrades, 1);
}

// A card with a level lock shows its lock line only while the item is locked: on a locked striker in
// place of its level, on a locked piece set between its rarity and its bar; readable and clear of the
// card's other lines.
TEST(InventoryScreen, ALockedItemsCardShowsItsLockLine) {
    InventoryRun run;
    UiDriver& driver = run.screen.driver;
    Picture strikers(driver.Screenshot("level-lock-strikers"));
    driver.Tap("Inventory/PucksTab");
    Picture pucks(driver.Screenshot("level-lock-pucks"));
    struct Case {
        const char* page;
        const char* skin;
        bool locked;
        const char* neighbours[2];
    } cases[] = {
        {"Strikers", "StrikerOak", true, {"Rarity", "Properties"}},
        {"Strikers", "StrikerDefault", false, {}},
        {"Pucks", "PuckWood", true, {"Rarity", "LockedProgress"}},
        {"Pucks", "PuckDefaultWhite", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        eng::SceneObject& card = run.Card(c.page, c.skin);
        auto& lock = driver.Get(run.CardPath(c.page, c.skin, "LevelLock"));
        EXPECT_EQ(card.GetComponent<InventoryButton>()->State(),
                  c.locked ? InventoryItemState::Locked : InventoryItemState::Available);
        EXPECT_EQ(lock.ActiveSelf(), c.locked);
        EXPECT_EQ(TextOf(lock, "Text"), "Find pieces in chests") << "the authored text, as it is";
        if (std::string(c.page) == "Strikers") {
            EXPECT_EQ(driver.Get(run.CardPath(c.page, c.skin, "Level")).ActiveSelf(), !c.locked);
        }
        if (!c.locked) continue;
        const Picture& shot = std::string(c.page) == "Strikers" ? strikers : pucks;
        // The padlock's gold and the white letters are drawn, over the locked card's dimming.
        auto icon = driver.ScreenRectOf(run.CardPath(c.page, c.skin, "LevelLock/Lock"));
        EXPECT_TRUE(shot.Contains(PixelRect::Of(icon), CoinYellow, 40, 10));
        auto text = driver.ScreenRectOf(run.CardPath(c.page, c.skin, "LevelLock/Text"));
        EXPECT_GT(shot.Count(PixelRect::Of(text), Rgb::Hex(0xffffff), 60), 40);
        auto row = driver.ScreenRectOf(lock);
        auto bounds = driver.ScreenRectOf(card);
        EXPECT_TRUE(bounds.Contains({row.x, row.y}) && bounds.Contains({row.x + row.width, row.y + row.height}));
        for (const char* neighbour : c.neighbours)
            EXPECT_FALSE(row.Overlaps(driver.ScreenRectOf(run.CardPath(c.page, c.skin, neighbour)))) << neighbour;
    }
}

// Two upgrades tapped in consecutive frames: the second card's points are counted in after the first
// card's, starting where those ended, so the collector's rank and count never go back and end on the
// chain as saved.
TEST(InventoryScreen, TwoUpgradesTappedAtOnceCountIntoTheCollectorOneAfterTheOther) {
    // Oak at level 1 with the 15 pieces of its step to level 2: 400 coins, 30 points.
    InventoryRun run([](UserSaveFile& save) { save.SaveItemStatus("StrikerOak", 1, 15); });
    UiDriver& driver = run.screen.driver;
    auto save = run.screen.save;
    auto* classic = run.Card("Strikers", "StrikerDefault").GetComponent<StrikerButton>();
    auto* oak = run.Card("Strikers", "StrikerOak").GetComponent<StrikerButton>();
    ASSERT_EQ(oak->State(), StrikerButton::CardState::Upgrade);
    driver.Tap(run.CardPath("Strikers", "StrikerDefault", "Upgrade"), 1);
    driver.Tap(run.CardPath("Strikers", "StrikerOak", "Upgrade"), 1);
    // Classic's 40 points on Power0's 3 reach Power2 with 13; Oak's 30 complete Power2 (35) and leave 8
    // on Power3.
    EXPECT_EQ(save->Balance(CurrencyType::Coins), 5000 - 500 - 400);
    EXPECT_EQ(save->Data().powerStatuses.back().Name, "Power3");
    EXPECT_EQ(save->Data().powerStatuses.back().Pieces, 8);

    std::vector<std::pair<int, int>> shown{run.ShownChain()};
    auto* collector = run.inventory->View()->PowerCollector();
    ASSERT_TRUE(driver.Until(
        [&] {
            if (run.ShownChain() != shown.back()) shown.push_back(run.ShownChain());
            return !classic->IsUpgrading() && !oak->IsUpgrading() && !collector->IsCounting();
        },
        1200));
    driver.Screenshot("two-upgrades-after");
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << ::testing::PrintToString(shown);
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::pair{2, 10}), shown.end()) << "Power0 filled up";
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::pair{4, 35}), shown.end()) << "then Power2";
    EXPECT_EQ(shown.back(), (std::pair{5, 8}));
    EXPECT_EQ(collector->UnlockingPower()->Skin, "Power3");
    EXPECT_EQ(TextOf(driver.Get("Inventory/PowerCollector"), "Count"), "8/50");
    EXPECT_EQ(run.upgrades, 2);
}

// The configuration document applied again while the inventory is shown, before an upgrade and while
// its points fly: the cards and the collector keep what they read, and the count ends on the chain as
// saved.
TEST(InventoryScreen, AConfigurationAppliedWhileShownLeavesTheCardsAndTheCollectorWhole) {
    InventoryRun run;
    UiDriver& driver = run.screen.driver;
    auto config = run.Config();
    config->Load();
    driver.Frames(2);
    driver.Tap(run.CardPath("Strikers", "StrikerDefault", "Upgrade"), 2);
    EXPECT_EQ(run.screen.save->GetItemStatus("StrikerDefault").Level, 3) << "the offer read before still buys";
    auto& prize = driver.Get(run.CardPath("Strikers", "StrikerDefault", "PowerPrize"));
    ASSERT_TRUE(driver.Until([&] { return prize.ActiveSelf(); }, 120));
    config->Load();
    auto* striker = run.Card("Strikers", "StrikerDefault").GetComponent<StrikerButton>();
    auto* collector = run.inventory->View()->PowerCollector();
    ASSERT_TRUE(driver.Until([&] { return !striker->IsUpgrading() && !collector->IsCounting(); }, 900));
    EXPECT_EQ(TextOf(driver.Get("Inventory/PowerCollector"), "Count"), "13/35");
    EXPECT_EQ(TextOf(run.Card("Strikers", "StrikerDefault"), "Pieces"), "2/20");
    driver.Tap("Inventory/PowersTab");
    EXPECT_EQ(Segments(driver.Get(run.CardPath("Powers", "Power1", "Properties/ForceLine"))), Line(12, 2, 0));
}

}  // namespace
}  // namespace carrom::testing
