#pragma once
#include <string>
#include <vector>

namespace carrom {

// An offer: its key and the store products it sells.
struct Offer {
    std::string OfferKey;
    std::vector<std::string> ProductIds;

    template <class V>
    void Fields(V& v) {
        v("OfferKey", OfferKey);
        v("ProductIds", ProductIds);
    }
};

}  // namespace carrom
