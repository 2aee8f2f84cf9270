/*
 * Works out a subscription's status and expiry from the receipt held by the catalogue product.
 * RefreshProduct takes one of three ways: a fake-store receipt gets a short subscription, a
 * receipt with a known store and a readable inner document is parsed, and another is logged and
 * leaves the data unchanged. JSON is parsed with exceptions off, so broken text comes back as a
 * discarded value that has to be checked before its fields are read.
 */
#include "store/billing/SubscriptionHelper.h"

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/TimeSpan.h"
#include "engine/log/Log.h"
#include "store/billing/GooglePlayBillingReceipt.h"
#include "store/billing/GooglePlaySubscriptionParser.h"

namespace carrom {
namespace {

constexpr const char* NotEnough = "SubscriptionHelper: The product receipt does not contain enough information";

// The receipt's object when it has both "Store" and "Payload".
bool ReadEnvelope(const std::string& receipt, nlohmann::json& envelope) {
    envelope = nlohmann::json::parse(receipt, nullptr, false);
    // A key whose value is null still counts as present, which is why the callers test the payload
    // for null themselves.
    if (envelope.is_discarded() || !envelope.is_object() || !envelope.contains("Store") ||
        !envelope.contains("Payload")) {
        eng::EngineLog::Message(NotEnough);
        return false;
    }
    return true;
}

// A nested document may come as JSON text inside a string or as a plain value. The string
// "{\"a\":1}" becomes an object with the field a, while an object is returned as it is. Text that
// is not JSON gives a discarded value.
nlohmann::json Decode(const nlohmann::json& value) {
    if (value.is_string()) return nlohmann::json::parse(value.get<std::string>(), nullptr, false);
    return value;
}

}  // namespace

bool SubscriptionHelper::IsFakeStore(const std::string& receipt) {
    nlohmann::json envelope;
    if (!ReadEnvelope(receipt, envelope)) return false;
    return !envelope["Payload"].is_null() && envelope["Store"] == "fake";
}

bool SubscriptionHelper::IsProductAvailable(const std::string& receipt) {
    nlohmann::json envelope;
    if (!ReadEnvelope(receipt, envelope) || envelope["Payload"].is_null()) return false;
    const auto& store = envelope["Store"];
    // Names are compared exactly, letter case included: "GooglePlay" matches and "googleplay" does
    // not.
    for (const char* known : {"GooglePlay", "fake", "AppleAppStore", "AmazonApps", "MacAppStore"})
        if (store == known) return true;
    return false;
}

bool SubscriptionHelper::IsProductAvailableGoogle(const std::string& payload) {
    nlohmann::json document = nlohmann::json::parse(payload, nullptr, false);
    if (document.is_discarded() || !document.contains("json")) {
        eng::EngineLog::Message(std::string(NotEnough) + ", the 'json' field is missing");
        return false;
    }
    // The purchase sits inside the payload and the developer payload inside the purchase, so each
    // layer is decoded and checked before the next is opened.
    nlohmann::json purchase = Decode(document["json"]);
    if (purchase.is_discarded() || !purchase.is_object() || !purchase.contains("developerPayload")) {
        eng::EngineLog::Message(std::string(NotEnough) + ", the 'developerPayload' field is missing");
        return false;
    }
    nlohmann::json developer = Decode(purchase["developerPayload"]);
    // Only the presence of the two fields counts: a purchase with is_free_trial set to false
    // passes too.
    if (developer.is_discarded() || !developer.is_object() || !developer.contains("is_free_trial") ||
        !developer.contains("has_introductory_price_trial")) {
        eng::EngineLog::Message(std::string(NotEnough) + ", the product is not purchased using 1.19 or later");
        return false;
    }
    return true;
}

std::string BillingSubscriptionRefresher::IntroductoryPriceJson(const eng::sdk::StoreProduct& storeProduct) const {
    if (_store != BillingStore::AppleAppStore) return storeProduct.metadata.originalJson;
    // The cast gives null both when there is no provider and when the provider is not Apple's, so
    // one check covers the two cases.
    auto* apple = dynamic_cast<eng::sdk::IAppleExtensions*>(_extensionProvider);
    if (!apple) return "";
    const auto prices = apple->GetIntroductoryPriceDictionary();
    auto found = prices.find(storeProduct.definition.storeSpecificId);
    return found == prices.end() ? "" : found->second;
}

void BillingSubscriptionRefresher::RefreshProduct(const eng::sdk::StoreProduct& storeProduct, BillingProduct* product) {
    if (!product) {
        eng::EngineLog::Message("BillingProductsRefresher: No product for " + storeProduct.definition.storeSpecificId);
        return;
    }
    if (product->Definition().GetProductType() != ProductType::Subscription) return;
    BillingProductSubscriptionData& data = product->SubscriptionData();
    // Without a receipt there is nothing to read, and the status and expiry stay as they are.
    if (data.Receipt.empty()) return;
    // One reading of the clock serves the whole refresh, so the status flags and the expiry are
    // worked out for the same moment.
    const eng::DateTime now = eng::Clock::UtcNow();
    // Tested first because IsProductAvailable also accepts the fake store, whose receipts would
    // otherwise go on to the parser.
    if (SubscriptionHelper::IsFakeStore(data.Receipt)) {
        data.Status = BillingSubscriptionStatus::Subscribed;
        // Counted from the refresh, not from the purchase: a refresh at 12:00:00 gives 12:01:00,
        // and another at 12:00:40 moves it to 12:01:40.
        data.ExpireDate = eng::DateTime(now.Ticks() + eng::TimeSpan::FromMinutes(1).Ticks(), eng::DateTimeKind::Utc);
    } else if (SubscriptionHelper::IsProductAvailable(data.Receipt) &&
               !GooglePlayBillingReceipt(data.Receipt).Json().empty()) {
        eng::sdk::SubscriptionInfo info = GooglePlaySubscriptionParser::Parse(data.Receipt, product->Definition().Id());
        const auto periods = nlohmann::json::parse(IntroductoryPriceJson(storeProduct), nullptr, false);
        // The periods are optional. The object check is needed because value() throws on other
        // JSON types, and a missing field falls back to an empty string. They are set before the
        // flags and the expiry are read from info.
        if (periods.is_object())
            info.SetPeriods(eng::sdk::StorePeriod::Parse(periods.value("subscriptionPeriod", std::string())),
                            eng::sdk::StorePeriod::Parse(periods.value("freeTrialPeriod", std::string())));
        // Starts from None so that flags of an earlier refresh do not linger. Flags can stand
        // together, as with a subscriber who is in a free trial.
        BillingSubscriptionStatus status = BillingSubscriptionStatus::None;
        status = WithFlag(status, BillingSubscriptionStatus::Subscribed, info.IsSubscribed(now));
        status = WithFlag(status, BillingSubscriptionStatus::Expired, info.IsExpired(now));
        status = WithFlag(status, BillingSubscriptionStatus::FreeTrial, info.IsFreeTrial());
        data.Status = status;
        data.ExpireDate = info.ExpireDate(now);
    } else {
        eng::EngineLog::Message("BillingSubscriptionRefresher: " + product->Definition().Id() +
                                " cannot be read: it was not bought with store package 1.19 or later");
        return;
    }
    if (data.Status != BillingSubscriptionStatus::None)
        eng::EngineLog::Message("BillingSubscriptionRefresher: " + product->Definition().Id() + ", " +
                                product->FormatLog());
}

}  // namespace carrom
