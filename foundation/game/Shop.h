#pragma once
#include <string>
#include <vector>

#include "foundation/game/ShopItem.h"

namespace carrom {

// The shop: one chest tile per league name, then the gem and coin packs.
struct Shop {
    std::vector<std::string> Chests;
    std::vector<ShopItem> Gems;
    std::vector<ShopItem> Coins;

    template <class V>
    void Fields(V& v) {
        v("Chests", Chests);
        v("Gems", Gems);
        v("Coins", Coins);
    }
};

}  // namespace carrom
