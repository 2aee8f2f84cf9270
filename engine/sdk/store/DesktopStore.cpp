/*
 * Imitates a phone store on the desktop, with its products taken from settings and its purchases
 * kept in the preferences. A purchase runs from InitiatePurchase through the dialog to Answer,
 * which records it in a ledger, and then to Deliver, which hands it to the game's listener. The
 * entry leaves the ledger only when the game confirms it, so approved but unconfirmed purchases
 * are delivered again at the next initialization. A second list holds consumables that were
 * confirmed but whose consumption failed. Reports to the listener are posted to the main thread
 * through Later.
 */
#include "engine/sdk/store/DesktopStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/json/PlainJson.h"
#include "engine/log/Log.h"

namespace eng::sdk {
namespace {

// Two decimals and then the currency, so 4.99 and USD give "4.99 USD". Text beyond the buffer is
// cut off.
std::string PriceString(double price, const std::string& currency) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %s", price, currency.c_str());
    return text;
}

// The product as the phone store describes it; a subscription's periods are read from here.
std::string ProductDocument(const DesktopStoreSettings& settings, const DesktopStoreProduct& product,
                            ProductType type) {
    nlohmann::ordered_json document{{"productId", product.id},
                                    {"type", type == ProductType::Subscription ? "subs" : "inapp"},
                                    {"title", product.title},
                                    {"description", product.description},
                                    {"price", PriceString(product.price, product.currency)},
                                    {"price_currency_code", product.currency}};
    // A subscription without matching terms in the settings gets no period fields at all, and
    // ReceiptFor then reads it as having no trial.
    if (type == ProductType::Subscription)
        for (const auto& terms : settings.subscriptions)
            if (terms.id == product.id) {
                document["subscriptionPeriod"] = terms.subscriptionPeriod;
                document["freeTrialPeriod"] = terms.freeTrialPeriod;
            }
    return document.dump();
}

}  // namespace

DesktopStore::DesktopStore(DesktopStoreSettings settings, std::shared_ptr<IStoreDialog> dialog)
    : _settings(std::move(settings)), _dialog(std::move(dialog)) {}

DesktopStore::~DesktopStore() {
    // Work already posted holds only a weak pointer to this, so it finds the store gone and does
    // nothing.
    _alive.reset();
}

// Runs the work from the main thread's queue instead of inside the current call, so the game is
// not called back in the middle of its own request. The work may use this because the liveness
// test comes first. That test covers only the start of the work, so the store must not be
// destroyed on another thread meanwhile.
void DesktopStore::Later(std::function<void()> work) {
    Engine::Current().MainThread().Post([alive = std::weak_ptr<bool>(_alive), work = std::move(work)] {
        if (!alive.lock()) return;
        try {
            work();
        } catch (const std::exception& e) {
            EngineLog::Exception(e);
        }
    });
}

void DesktopStore::Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) {
    // Kept as a plain pointer: the listener has to outlive the work this store posts.
    _listener = &listener;
    if (_settings.neverAnswerInitialization) return;
    if (_settings.failInitialization) {
        Later([this] {
            _listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                          "Purchasing is not available on this computer");
        });
        return;
    }
    // Rebuilt from nothing on each call, which invalidates product pointers obtained earlier.
    _products.clear();
    for (const auto& entry : builder.Products()) {
        auto it = std::find_if(_settings.products.begin(), _settings.products.end(),
                               [&](const DesktopStoreProduct& p) { return p.id == entry.storeSpecificId; });
        if (it == _settings.products.end()) continue;  // a product the store does not sell
        StoreProduct product;
        // The store's own id fills both id fields, so the id the game uses for itself does not
        // appear in the listing.
        product.definition = {entry.storeSpecificId, entry.storeSpecificId, entry.type};
        product.metadata = {
            PriceString(it->price, it->currency),       it->title, it->description, it->currency, it->price,
            ProductDocument(_settings, *it, entry.type)};
        _products.push_back(std::move(product));
    }
    Later([this] {
        if (_products.empty()) {
            _listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
            return;
        }
        // Set before the listener is told, so the game can start a purchase from inside
        // OnInitialized. Old purchases follow after it, when the game already has the store in
        // hand. The loop walks a loaded copy of the ledger, so confirming an entry during delivery
        // does not disturb it.
        _initialized = true;
        _listener->OnInitialized(*this, *this);
        // What was paid for and never confirmed comes again.
        for (const LedgerEntry& entry : LoadLedger())
            if (entry.approved) Deliver(entry);
    });
}

// The result points into _products and is null for an unknown id. It holds good until the next
// Initialize.
const StoreProduct* DesktopStore::WithStoreId(const std::string& storeSpecificId) const {
    for (const auto& product : _products)
        if (product.definition.storeSpecificId == storeSpecificId) return &product;
    return nullptr;
}

StoreProduct* DesktopStore::Find(const std::string& storeSpecificId) {
    return const_cast<StoreProduct*>(WithStoreId(storeSpecificId));
}

void DesktopStore::Fail(const StoreProduct& product, PurchaseFailureReason reason) {
    PurchaseFailureDescription description{product.definition.storeSpecificId, reason, ""};
    // Copied because callers pass local products, which are gone by the time the posted work runs.
    StoreProduct copy = product;
    Later([this, copy, description] { _listener->OnPurchaseFailed(copy, description); });
}

// Checks run from the general to the particular, and the first that fails decides the reason
// reported. Only a request that passes them all reaches the dialog.
void DesktopStore::InitiatePurchase(const std::string& storeSpecificId) {
    StoreProduct unknown;
    // Stands in for a product that cannot be looked up, so that the failure still names the id
    // asked for. The type is only a filler.
    unknown.definition = {storeSpecificId, storeSpecificId, ProductType::Consumable};
    const StoreProduct* product = _initialized ? WithStoreId(storeSpecificId) : nullptr;
    if (!_initialized) return Fail(unknown, PurchaseFailureReason::PurchasingUnavailable);
    if (!product) return Fail(unknown, PurchaseFailureReason::ProductUnavailable);
    if (_purchaseInProgress) return Fail(*product, PurchaseFailureReason::ExistingPurchasePending);
    // Entries awaiting approval count too. An unconfirmed consumable is reported as a pending
    // purchase, any other type as a duplicate.
    for (const LedgerEntry& entry : LoadLedger())
        if (entry.storeId == storeSpecificId)
            return Fail(*product, product->definition.type == ProductType::Consumable
                                      ? PurchaseFailureReason::ExistingPurchasePending
                                      : PurchaseFailureReason::DuplicateTransaction);
    // Still owned: the failure carries the owned purchase, so the game can consume it by its token.
    for (const LedgerEntry& entry : LoadOwned())
        if (entry.storeId == storeSpecificId) {
            StoreProduct owned = *product;
            owned.transactionID = entry.transactionId;
            owned.receipt = ReceiptFor(owned, entry.transactionId);
            return Fail(owned, PurchaseFailureReason::DuplicateTransaction);
        }
    // Used up by one request, and only by one that would otherwise have reached the dialog.
    if (_scriptedFailure) {
        PurchaseFailureReason reason = *_scriptedFailure;
        _scriptedFailure.reset();
        return Fail(*product, reason);
    }
    // Set before the dialog is asked, because the dialog may answer at once and Answer clears it.
    // Set afterwards, it would stay behind and block further purchases.
    _purchaseInProgress = storeSpecificId;
    // Without a dialog there is nobody to agree to the purchase, so it ends as cancelled by the
    // user.
    if (!_dialog) return Answer(storeSpecificId, StoreDialogAnswer::Cancel);
    _dialog->Ask(*product, [this, alive = std::weak_ptr<bool>(_alive), storeSpecificId](StoreDialogAnswer answer) {
        if (alive.lock()) Answer(storeSpecificId, answer);
    });
}

void DesktopStore::Answer(std::string storeId, StoreDialogAnswer answer) {
    _purchaseInProgress.reset();
    const StoreProduct* product = WithStoreId(storeId);
    if (!product) return;
    switch (answer) {
        case StoreDialogAnswer::Cancel:
            return Fail(*product, PurchaseFailureReason::UserCancelled);
        case StoreDialogAnswer::Decline:
            return Fail(*product, PurchaseFailureReason::PaymentDeclined);
        case StoreDialogAnswer::Buy:
        // A payment put off is recorded like a bought one but unapproved. The listener hears
        // nothing of it until ApproveLaterPayments.
        case StoreDialogAnswer::Later:
            break;
    }
    // Paid: kept until the game confirms it, so a game that stops now gets it again at its next start.
    LedgerEntry entry{storeId, NewTransactionId(), answer == StoreDialogAnswer::Buy};
    auto ledger = LoadLedger();
    ledger.push_back(entry);
    // Stored before delivery is posted, so a stop between the two does not lose the payment.
    SaveLedger(ledger);
    if (entry.approved) Later([this, entry] { Deliver(entry); });
}

void DesktopStore::ApproveLaterPayments() {
    auto ledger = LoadLedger();
    for (auto& entry : ledger) {
        if (entry.approved) continue;
        entry.approved = true;
        // The entry is captured by value after its flag is set, so the posted delivery does not
        // depend on this local list.
        Later([this, entry] { Deliver(entry); });
    }
    SaveLedger(ledger);
}

void DesktopStore::Deliver(const LedgerEntry& entry) {
    StoreProduct* product = Find(entry.storeId);
    // An entry whose product is not listed stays in the ledger and is tried again at a later
    // initialization.
    if (!product || !_listener) return;
    // Written onto the listed product itself, so the game finds the transaction and receipt there.
    // ConfirmPendingPurchase later looks the entry up by this transaction id.
    product->transactionID = entry.transactionId;
    product->receipt = ReceiptFor(*product, entry.transactionId);
    // With any other result the entry stays in the ledger until the game calls
    // ConfirmPendingPurchase itself. Until then InitiatePurchase refuses the same product.
    if (_listener->ProcessPurchase(*product) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(*product);
}

void DesktopStore::ConfirmPendingPurchase(const StoreProduct& product) {
    auto ledger = LoadLedger();
    auto confirmed = std::find_if(ledger.begin(), ledger.end(),
                                  [&](const LedgerEntry& e) { return e.transactionId == product.transactionID; });
    // Confirming twice, or confirming an unknown transaction, changes nothing.
    if (confirmed == ledger.end()) return;
    // A confirmed consumable is consumed with it, unless the test says that consume fails.
    if (product.definition.type == ProductType::Consumable && _failNextConsume) {
        _failNextConsume = false;
        // Added to the owned list before it leaves the ledger, so a stop in between leaves the
        // purchase in both lists and not in neither. The iterator must also be read before the
        // erase below invalidates it. From then on InitiatePurchase reports a duplicate until
        // ConsumeAsync removes the entry.
        auto owned = LoadOwned();
        owned.push_back(*confirmed);
        SaveOwned(owned);
    }
    ledger.erase(confirmed);
    SaveLedger(ledger);
}

void DesktopStore::ConsumeAsync(const std::string& purchaseToken, ConsumeCallback done) {
    Later([this, purchaseToken, done = std::move(done)] {
        // Loaded when the work runs, not when it was requested, so of two requests for one token
        // the second finds it gone and gets ItemNotOwned.
        auto owned = LoadOwned();
        const auto before = owned.size();
        std::erase_if(owned, [&](const LedgerEntry& e) { return TokenOf(e.transactionId) == purchaseToken; });
        const bool consumed = owned.size() != before;
        if (consumed) SaveOwned(owned);
        if (done) done(consumed ? Ok : ItemNotOwned, consumed ? "" : "Item not owned");
    });
}

std::vector<std::string> DesktopStore::OwnedTokens() const {
    std::vector<std::string> tokens;
    for (const auto& entry : LoadOwned()) tokens.push_back(TokenOf(entry.transactionId));
    return tokens;
}

// Lists payments still awaiting approval as well as approved ones the game has not confirmed.
std::vector<std::string> DesktopStore::UnconfirmedTransactions() const {
    std::vector<std::string> ids;
    for (const auto& entry : LoadLedger()) ids.push_back(entry.transactionId);
    return ids;
}

std::vector<DesktopStore::LedgerEntry> DesktopStore::LoadLedger() const {
    return Load(LedgerKey);
}

void DesktopStore::SaveLedger(const std::vector<LedgerEntry>& ledger) const {
    Save(LedgerKey, ledger);
}

std::vector<DesktopStore::LedgerEntry> DesktopStore::LoadOwned() const {
    return Load(OwnedKey);
}

void DesktopStore::SaveOwned(const std::vector<LedgerEntry>& owned) const {
    Save(OwnedKey, owned);
}

std::vector<DesktopStore::LedgerEntry> DesktopStore::Load(const char* key) {
    LedgerData ledger;
    std::string text = Prefs::Current().GetString(key);
    // A key that was never written gives an empty list without going through the parser.
    if (text.empty()) return {};
    try {
        PlainJson::FromJsonOverwrite(ledger, text);
    } catch (const std::exception& e) {
        // Unreadable text is logged and not passed on, so a damaged entry does not stop the
        // caller.
        EngineLog::Exception(e);
    }
    return ledger.entries;
}

void DesktopStore::Save(const char* key, const std::vector<LedgerEntry>& entries) {
    Prefs::Current().SetString(key, PlainJson::ToJson(LedgerData{entries}));
    // Flushed straight away instead of at exit, because the ledger must survive a game that is
    // stopped.
    Prefs::Current().Save();
}

std::string DesktopStore::NewTransactionId() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    char text[64];
    // Milliseconds since the epoch and a random number padded to six digits: 1700000000123 and 42
    // give DST.1700000000123.000042. The random part tells apart purchases made within one
    // millisecond.
    std::snprintf(text, sizeof text, "DST.%lld.%06d",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()),
                  Random::Current().Range(0, 999999));
    return text;
}

// The receipt in the phone store's shape: an envelope with a payload holding the purchase document and its
// signature, the purchase document holding the token.
// A subscription's document also says that it renews and whether this purchase began a free trial.
std::string DesktopStore::ReceiptFor(const StoreProduct& product, const std::string& transactionId) {
    nlohmann::ordered_json purchase{
        {"orderId", transactionId},
        {"packageName", "carrom.desktop"},
        {"productId", product.definition.storeSpecificId},
        // On the engine's clock, as the game reads it, in milliseconds as the phone store writes it.
        {"purchaseTime", Clock::UtcNow().ToUnixMilliseconds()},
        {"purchaseToken", TokenOf(transactionId)}};
    if (product.definition.type == ProductType::Subscription) {
        // With exceptions turned off, bad text gives a value that is not an object, and the
        // purchase then counts as having no trial.
        const auto document = nlohmann::json::parse(product.metadata.originalJson, nullptr, false);
        const bool trial = document.is_object() && !document.value("freeTrialPeriod", std::string()).empty();
        purchase["autoRenewing"] = true;
        // Stored as text and not as a nested object, so a reader has to parse it separately.
        purchase["developerPayload"] = nlohmann::ordered_json{
            {"is_free_trial", trial},
            {"has_introductory_price_trial", false},
            {"is_updated", false}}.dump();
    }
    // Each layer is turned into a string before it goes into the next. A reader parses the
    // receipt, then its Payload, then the json field inside, to reach the purchase token.
    nlohmann::ordered_json payload{{"json", purchase.dump()}, {"signature", "desktop-signature"}};
    nlohmann::ordered_json receipt{
        {"Store", ReceiptStore}, {"TransactionID", transactionId}, {"Payload", payload.dump()}};
    return receipt.dump();
}

}  // namespace eng::sdk
