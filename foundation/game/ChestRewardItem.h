#pragma once
#include <string>

namespace carrom {

// One skin (or "Coins", "Gems") a chest can give, with its amount; the chest popup marks extras.
struct ChestRewardItem {
    std::string Skin;
    int Amount = 0;
    bool IsExtra = false;

    template <class V>
    void Fields(V& v) {
        v("Skin", Skin);
        v("Amount", Amount);
        v("IsExtra", IsExtra);
    }
};

}  // namespace carrom
