#pragma once
#include <string>

namespace carrom {

// A product of the shop: what it gives and the store product that sells it.
struct ShopItem {
    std::string Title;
    int Amount = 0;
    std::string productid;
    bool isSpecial = false;

    template <class V>
    void Fields(V& v) {
        v("Title", Title);
        v("Amount", Amount);
        v("productid", productid);
        v("isSpecial", isSpecial);
    }
};

}  // namespace carrom
