#pragma once
#include <string>

namespace carrom {

// A store product as a purchase left it: what analytics report of it.
struct BillingProduct {
    std::string ProductId;
    std::string IsoCurrencyCode;
    float LocalizedPrice = 0;
    std::string TransactionId;
};

}  // namespace carrom
