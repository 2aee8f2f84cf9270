/*
 * Follows purchases through a desktop store, from its catalogue to the listener that hears the
 * result. Initialize matches the requested products with the catalogue, InitiatePurchase asks
 * through a dialog, and the answer comes back as a purchase or a numbered failure. The first test
 * taps the real dialog in a headless window; the second uses a dialog that buys at once and looks
 * at what outlives a store object. Frames are run after each request, before its outcome is read.
 */
#include "engine/sdk/store/DesktopStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/sdk/store/StoreDialogPresenter.h"
#include "tests/support/Picture.h"
#include "tests/support/UiDriver.h"

namespace eng::sdk {
namespace {

using carrom::testing::Picture;
using carrom::testing::Rgb;
using carrom::testing::UiDriver;

// Records what the store says and completes or keeps each purchase as told.
struct Listener final : IStoreListener {
    // A controller that is no longer null is how the tests know that initialisation succeeded; the
    // pointer is borrowed, not owned.
    void OnInitialized(IStoreController& c, IExtensionProvider&) override { controller = &c; }
    void OnInitializeFailed(InitializationFailureReason) override { events.push_back("init failed"); }
    // Both forms of the failure callback end in the same event, so a test need not know which one
    // the store chose.
    void OnInitializeFailed(InitializationFailureReason r, const std::string&) override { OnInitializeFailed(r); }
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override {
        events.push_back("bought " + product.definition.storeSpecificId);
        receipts.push_back(product.receipt);
        // The returned value decides the purchase's fate: Complete settles it at once, Pending
        // leaves it unconfirmed in the store.
        return result;
    }
    void OnPurchaseFailed(const StoreProduct& p, PurchaseFailureReason r) override {
        // The reason is written as its number, so a failed purchase reads like "failed gems.small
        // 4".
        events.push_back("failed " + p.definition.storeSpecificId + " " + std::to_string(static_cast<int>(r)));
    }
    void OnPurchaseFailed(const StoreProduct& p, const PurchaseFailureDescription& d) override {
        OnPurchaseFailed(p, d.reason);
    }
    IStoreController* controller = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> receipts;
    PurchaseProcessingResult result = PurchaseProcessingResult::Complete;
};

// A headless game window with one scene and a data directory of its own, which is emptied before
// the engine starts and removed afterwards.
struct Window {
    Window() : engine(Options()), driver(engine) {
        engine.Scenes().Register("Shop", [](Scene& scene) {
            auto& camera = SceneObject::Create("Main Camera", scene);
            camera.SetTag(std::string(Camera::MainCameraTag));
            camera.AddComponent<Camera>().SetBackgroundColor({0.08f, 0.13f, 0.24f, 1});
        });
        engine.Scenes().LoadSceneImmediate("Shop");
        driver.Frames(2);
    }
    static EngineOptions Options() {
        EngineOptions options;
        options.backend = Backend::Headless;
        // The process id in the name keeps test processes that run side by side out of each
        // other's directories.
        options.dataDir = std::filesystem::temp_directory_path() / ("carrom_sdk_store_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, so that no old data
        // reaches this test.
        std::filesystem::remove_all(options.dataDir);
        return options;
    }
    // A destructor's body runs before the members are destroyed, so the engine still exists when
    // its options are read here.
    ~Window() { std::filesystem::remove_all(engine.Options().dataDir); }
    Engine engine;
    UiDriver driver;
};

DesktopStoreSettings Catalogue() {
    DesktopStoreSettings settings;
    // The one product for sale, at 0.99 in USD, which the store joins into the price text "0.99
    // USD".
    settings.products = {{"gems.small", "Handful of Gems", "50 gems", 0.99, "USD"}};
    return settings;
}

TEST(DesktopStore, TheDialogAsksInTheGameWindowAndEachAnswerReachesTheListener) {
    Window window;
    auto dialog = std::make_shared<StoreDialogPresenter>();
    DesktopStore store(Catalogue(), dialog);
    Listener listener;
    ConfigurationBuilder builder;
    // The second product is missing from the catalogue on purpose: it must not be listed, and
    // buying it must fail.
    builder.AddProduct("gems.small", ProductType::Consumable).AddProduct("gems.unknown", ProductType::Consumable);
    store.Initialize(listener, builder);
    window.driver.Frames(2);
    ASSERT_NE(listener.controller, nullptr);
    ASSERT_EQ(store.Products().size(), 1u) << "only what the store sells";
    EXPECT_EQ(store.Products()[0].metadata.localizedPriceString, "0.99 USD");

    store.InitiatePurchase("gems.small");
    window.driver.Frames(2);
    Picture picture(window.driver.Screenshot("dialog"));
    Vec2 buy = window.driver.ScreenPointOf("StoreDialog/Panel/Buy");
    // Sampled 50 pixels to the left of the button's own point, to read the button's colour away
    // from its middle.
    EXPECT_TRUE(picture.At(int(buy.x) - 50, int(buy.y)).Near(Rgb::Hex(0x3fae5a), 12)) << "the Buy button";
    Vec2 panel = window.driver.ScreenPointOf("StoreDialog/Panel");
    EXPECT_TRUE(picture.At(int(panel.x) - 200, int(panel.y)).Near(Rgb::Hex(0x24395c), 12)) << "the panel";

    window.driver.Tap("StoreDialog/Panel/Buy");
    window.driver.Frames(2);
    EXPECT_EQ(window.driver.Find("StoreDialog"), nullptr);
    // Exactly one purchase also means exactly one receipt, so the index on the next line is valid.
    ASSERT_EQ(listener.events, std::vector<std::string>{"bought gems.small"});
    EXPECT_NE(listener.receipts[0].find("\"Payload\""), std::string::npos);
    EXPECT_TRUE(store.UnconfirmedTransactions().empty()) << "completed at once";

    // The two ways to refuse must stay distinguishable: Cancel arrives as reason 4 and Decline as
    // reason 5. Events pile up over the test, so the last one is compared.
    for (auto [button, reason] : {std::pair{"Cancel", 4}, std::pair{"Decline", 5}}) {
        store.InitiatePurchase("gems.small");
        window.driver.Frames(2);
        window.driver.Tap(std::string("StoreDialog/Panel/") + button);
        window.driver.Frames(2);
        EXPECT_EQ(listener.events.back(), "failed gems.small " + std::to_string(reason)) << button;
    }
    // Nothing is tapped this time; the store turns the product down with reason 2 without waiting
    // for an answer.
    store.InitiatePurchase("gems.unknown");
    window.driver.Frames(2);
    EXPECT_EQ(listener.events.back(), "failed gems.unknown 2");
}

TEST(DesktopStore, APendingPurchaseBlocksItsProductAndComesAgainAtTheNextStart) {
    Window window;
    // Answers inside Ask itself, so this test needs no dialog on the screen and no taps.
    struct Buyer final : IStoreDialog {
        void Ask(const StoreProduct&, std::function<void(StoreDialogAnswer)> answer) override {
            answer(StoreDialogAnswer::Buy);
        }
    };
    Listener first;
    // Must be set before the purchase, since the listener returns it while the purchase is being
    // processed.
    first.result = PurchaseProcessingResult::Pending;
    ConfigurationBuilder builder;
    builder.AddProduct("gems.small", ProductType::Consumable);
    {
        // The block destroys this store before the next one is built, as if the game had been
        // closed, while the window and its data directory stay.
        DesktopStore store(Catalogue(), std::make_shared<Buyer>());
        store.Initialize(first, builder);
        window.driver.Frames(2);
        store.InitiatePurchase("gems.small");
        window.driver.Frames(2);
        ASSERT_EQ(store.UnconfirmedTransactions().size(), 1u);
        // The dialog would say Buy again, so the failure with reason 1 comes from the purchase
        // that is still unconfirmed.
        store.InitiatePurchase("gems.small");
        window.driver.Frames(2);
        EXPECT_EQ(first.events.back(), "failed gems.small 1") << "an unconfirmed one is still pending";
    }
    Listener second;
    // It receives nothing from the first store, so the purchase must have been kept outside that
    // object.
    DesktopStore again(Catalogue(), std::make_shared<Buyer>());
    again.Initialize(second, builder);
    window.driver.Frames(2);
    // The purchase is delivered without a call to InitiatePurchase, and exactly once. This
    // listener answers Complete, which empties the list of unconfirmed ones.
    EXPECT_EQ(second.events, std::vector<std::string>{"bought gems.small"});
    EXPECT_TRUE(again.UnconfirmedTransactions().empty());
}

}  // namespace
}  // namespace eng::sdk
