#pragma once
#include <string>

namespace carrom {

// A store receipt taken apart: the payload's signature, the purchase document and its purchase token.
// Parts that are missing or unreadable are "".
class GooglePlayBillingReceipt {
public:
    explicit GooglePlayBillingReceipt(const std::string& receipt = "");

    const std::string& Signature() const { return _signature; }
    const std::string& Json() const { return _json; }
    const std::string& PurchaseToken() const { return _purchaseToken; }

private:
    std::string _signature;
    std::string _json;
    std::string _purchaseToken;
};

}  // namespace carrom
