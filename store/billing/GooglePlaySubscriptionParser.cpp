/*
 * Unpacks a receipt whose JSON is nested in layers: the envelope holds "Payload", that holds
 * "json", and that holds "developerPayload". Each layer goes through Document, which turns a
 * missing or broken one into an empty object, so the lookups below it simply find nothing. Flag
 * and Milliseconds then give their defaults, and Parse needs no error path of its own.
 */
#include "store/billing/GooglePlaySubscriptionParser.h"

#include <nlohmann/json.hpp>

namespace carrom {
namespace {

// A member that holds a JSON document, given as text or inline; an empty object when it is neither.
nlohmann::json Document(const nlohmann::json& parent, const char* name) {
    if (!parent.is_object() || !parent.contains(name)) return nlohmann::json::object();
    const nlohmann::json& member = parent[name];
    nlohmann::json document =
        member.is_string() ? nlohmann::json::parse(member.get<std::string>(), nullptr, false) : member;
    // Text that fails to parse gives a discarded value, which is not an object, so it ends here as
    // an empty one too.
    return document.is_object() ? document : nlohmann::json::object();
}

bool Flag(const nlohmann::json& document, const char* name) {
    auto it = document.find(name);
    // Only a JSON boolean counts: the text "true" or the number 1 gives false.
    return it != document.end() && it->is_boolean() && it->get<bool>();
}

// Milliseconds since 1970; the phone store writes a number, some stores its text.
int64_t Milliseconds(const nlohmann::json& document, const char* name) {
    auto it = document.find(name);
    if (it == document.end()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_string()) {
        try {
            size_t used = 0;
            const std::string text = it->get<std::string>();
            const long long value = std::stoll(text, &used);
            // stoll stops at the first character that is no digit, so the whole text must have
            // been used: "123abc" uses 3 of 6 characters and gives 0.
            return used == text.size() ? value : 0;
        } catch (const std::exception&) {
            // stoll throws when there are no digits or the value overflows; both count as no time.
            return 0;
        }
    }
    return 0;
}

}  // namespace

eng::sdk::SubscriptionInfo GooglePlaySubscriptionParser::Parse(const std::string& receipt, const std::string& sku) {
    const nlohmann::json envelope = nlohmann::json::parse(receipt, nullptr, false);
    const nlohmann::json purchase = Document(Document(envelope, "Payload"), "json");
    const nlohmann::json developer = Document(purchase, "developerPayload");
    const bool updated = Flag(developer, "is_updated");
    std::string updateMetadata;
    if (updated && developer.contains("update_subscription_metadata")) {
        const auto& metadata = developer["update_subscription_metadata"];
        // Metadata given inline is turned back into text, so the record gets a string either way.
        updateMetadata = metadata.is_string() ? metadata.get<std::string>() : metadata.dump();
    }
    int64_t purchaseTime = Milliseconds(purchase, "purchaseTime");
    // Beyond the calendar a date-time can hold: no date.
    if (purchaseTime < 0 || purchaseTime > 253'402'300'799'000) purchaseTime = 0;
    return eng::sdk::SubscriptionInfo(
        sku, Flag(purchase, "autoRenewing"), eng::DateTime::FromUnixMilliseconds(purchaseTime),
        Flag(developer, "is_free_trial"), Flag(developer, "has_introductory_price_trial"), false, updateMetadata);
}

}  // namespace carrom
