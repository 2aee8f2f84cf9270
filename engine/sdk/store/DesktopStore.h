#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/store/DesktopStoreSettings.h"
#include "engine/sdk/store/IStore.h"
#include "engine/sdk/store/IStoreDialog.h"

namespace eng::sdk {

// The store of the desktop build. Its catalogue and prices come from its settings; a purchase asks the
// player in a dialog; a delivered purchase that the game has not confirmed is kept in the stored
// preferences and delivered again at the next start, as a phone's store does. Callbacks come on the
// main thread, in a later frame than the call that caused them.
class DesktopStore final : public IPurchasing,
                           public IStoreController,
                           public IExtensionProvider,
                           public IPurchaseConsumer {
public:
    static constexpr const char* LedgerKey = "DesktopStoreLedger";
    // Consumables whose consume after the game's confirmation failed: still owned, so buying one again
    // fails as a duplicate transaction until it is consumed by its token.
    static constexpr const char* OwnedKey = "DesktopStoreOwned";
    // Receipts come in the phone store's format, its store name included, so the game reads them as it
    // reads the phone's.
    static constexpr const char* ReceiptStore = "GooglePlay";

    DesktopStore(DesktopStoreSettings settings, std::shared_ptr<IStoreDialog> dialog);
    ~DesktopStore() override;

    void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) override;

    const std::vector<StoreProduct>& Products() const override { return _products; }
    const StoreProduct* WithStoreId(const std::string& storeSpecificId) const override;
    void InitiatePurchase(const std::string& storeSpecificId) override;
    void ConfirmPendingPurchase(const StoreProduct& product) override;

    // Payments the player approved later reach the game now (tests; a real store does it by itself).
    void ApproveLaterPayments();
    // Transactions delivered and not yet confirmed by the game.
    std::vector<std::string> UnconfirmedTransactions() const;
    // Failures the tests script for the next purchase, instead of asking the player.
    void FailNextPurchase(PurchaseFailureReason reason) { _scriptedFailure = reason; }
    // The consume that follows the next confirmation of a consumable fails (tests), so it stays owned.
    void FailNextConsume() { _failNextConsume = true; }
    // Purchase tokens of the consumables still owned.
    std::vector<std::string> OwnedTokens() const;

    void ConsumeAsync(const std::string& purchaseToken, ConsumeCallback done) override;

private:
    struct LedgerEntry {
        std::string storeId;
        std::string transactionId;
        bool approved = true;  // false: a payment still waiting for approval

        template <class V>
        void Fields(V& v) {
            v("storeId", storeId);
            v("transactionId", transactionId);
            v("approved", approved);
        }
    };

    struct LedgerData {
        std::vector<LedgerEntry> entries;

        template <class V>
        void Fields(V& v) {
            v("entries", entries);
        }
    };

    void Later(std::function<void()> work);
    StoreProduct* Find(const std::string& storeSpecificId);
    void Answer(std::string storeId, StoreDialogAnswer answer);
    void Deliver(const LedgerEntry& entry);
    void Fail(const StoreProduct& product, PurchaseFailureReason reason);
    std::vector<LedgerEntry> LoadLedger() const;
    void SaveLedger(const std::vector<LedgerEntry>& ledger) const;
    std::vector<LedgerEntry> LoadOwned() const;
    void SaveOwned(const std::vector<LedgerEntry>& owned) const;
    static std::vector<LedgerEntry> Load(const char* key);
    static void Save(const char* key, const std::vector<LedgerEntry>& entries);
    static std::string TokenOf(const std::string& transactionId) { return "token." + transactionId; }
    std::string NewTransactionId() const;
    static std::string ReceiptFor(const StoreProduct& product, const std::string& transactionId);

    DesktopStoreSettings _settings;
    std::shared_ptr<IStoreDialog> _dialog;
    IStoreListener* _listener = nullptr;
    std::vector<StoreProduct> _products;
    std::optional<std::string> _purchaseInProgress;
    std::optional<PurchaseFailureReason> _scriptedFailure;
    bool _initialized = false;
    bool _failNextConsume = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace eng::sdk
