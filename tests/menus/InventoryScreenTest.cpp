#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/Installer.h"
#include "engine/ui/Text.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "menus/inventory/InventoryScreen.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/items/UpgradeEngine.h"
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
    InventoryRun()
        : screen([this](MenuScreen& s, eng::Scene&, eng::SceneObject& canvas) {
              Seed(*s.save);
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

    driver.Tap(run.CardPath("Strikers", "StrikerDefault", "Upgrade"), 4);
    EXPECT_EQ(save->Balance(CurrencyType::Coins), 4500);
    EXPECT_EQ(save->GetItemStatus("StrikerDefault").Level, 3);
    EXPECT_EQ(save->GetItemStatus("StrikerDefault").Pieces, 2);
    EXPECT_EQ(striker->State(), StrikerButton::CardState::Progress);
    EXPECT_EQ(TextOf(card, "Pieces"), "2/20");
    EXPECT_EQ(run.upgrades, 1);
    // 3 points on Power0 plus the badge's 40: Power0 (10) unlocked, Power1 (20) unlocked, 13 on Power2.
    std::vector<std::string> chain;
    for (const auto& s : save->Data().powerStatuses)
        chain.push_back(s.Name + ":" + std::to_string(s.Level) + ":" + std::to_string(s.Pieces));
    EXPECT_EQ(chain, (std::vector<std::string>{"PowerDefault:1:0", "Power0:1:0", "Power1:1:0", "Power2:0:13"}));
    EXPECT_EQ(TextOf(driver.Get("Inventory/PowerCollector"), "Text"), "Power 4: Eagle Eye  13/35");
    driver.Tap(run.CardPath("Strikers", "StrikerDefault", "Upgrade"), 4);
    EXPECT_EQ(save->Balance(CurrencyType::Coins), 4500) << "the hidden upgrade button does nothing";
    driver.Screenshot("strikers-after");

    driver.Tap("Inventory/PucksTab");
    eng::SceneObject& wood = run.Card("Pucks", "PuckWood");
    EXPECT_EQ(wood.GetComponent<PuckButton>()->State(), InventoryItemState::Locked);
    EXPECT_EQ(TextOf(wood, "Pieces"), "4/10");
    driver.Screenshot("pucks-locked");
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
    driver.Screenshot("powers");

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
    EXPECT_EQ(run.upgrades, 1);
}

}  // namespace
}  // namespace carrom::testing
