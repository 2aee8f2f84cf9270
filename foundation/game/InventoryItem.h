#pragma once
#include <string>

namespace carrom {

// A collectable skin: who may have it, what it costs and how many pieces unlock it.
struct InventoryItem {
    std::string Skin;
    std::string Title;
    std::string Rarity;
    int MinLevel = 0;
    int Gems = 0;
    int UnlockPieces = 0;
    int UnlockReward = 0;

    template <class V>
    void Fields(V& v) {
        v("Skin", Skin);
        v("Title", Title);
        v("Rarity", Rarity);
        v("MinLevel", MinLevel);
        v("Gems", Gems);
        v("UnlockPieces", UnlockPieces);
        v("UnlockReward", UnlockReward);
    }
};

}  // namespace carrom
