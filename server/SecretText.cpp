/*
 * Prepares JSON bodies for the log by parsing them, masking secret members at any depth and
 * printing the result indented, with the members in their original order.
 */
#include "server/SecretText.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <nlohmann/json.hpp>

namespace carrom {
namespace {

// Compares the whole name without regard to case: "AccessToken" matches through "accesstoken".
bool IsSecretName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    static constexpr std::array<std::string_view, 7> secrets{
        "token", "providertoken", "accesstoken", "authorization", "deviceinfo", "password", "identities"};
    return std::find(secrets.begin(), secrets.end(), name) != secrets.end();
}

void Redact(nlohmann::ordered_json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // A secret member is masked whole, even if it is an object or array. A null stays
            // visible, so the log shows that no value was sent.
            if (IsSecretName(it.key()) && !it.value().is_null())
                it.value() = "***";
            else
                Redact(it.value());
        }
    } else if (value.is_array()) {
        for (auto& element : value) Redact(element);
    }
}

}  // namespace

std::string RedactSecrets(std::string_view json) {
    // With exceptions turned off, bad input gives a discarded document, and just its size is
    // reported.
    auto document = nlohmann::ordered_json::parse(json, nullptr, false);
    if (document.is_discarded()) return "(" + std::to_string(json.size()) + " bytes, not JSON)";
    Redact(document);
    return document.dump(2);
}

}  // namespace carrom
