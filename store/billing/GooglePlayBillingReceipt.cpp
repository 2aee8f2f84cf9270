#include "store/billing/GooglePlayBillingReceipt.h"

#include <nlohmann/json.hpp>

namespace carrom {
namespace {

// The text member of a JSON document given as text; "" when either is missing or unreadable.
std::string Member(const std::string& text, const char* name) {
    if (text.empty()) return "";
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return "";
    auto it = document.find(name);
    return it != document.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

GooglePlayBillingReceipt::GooglePlayBillingReceipt(const std::string& receipt) {
    const std::string payload = Member(receipt, "Payload");
    _signature = Member(payload, "signature");
    _json = Member(payload, "json");
    _purchaseToken = Member(_json, "purchaseToken");
}

}  // namespace carrom
