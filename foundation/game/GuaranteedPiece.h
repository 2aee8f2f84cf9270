#pragma once
#include <string>

namespace carrom {

// Skin pieces of one rarity that a chest always contains.
struct GuaranteedPiece {
    std::string Rarity;
    int Amount = 0;

    template <class V>
    void Fields(V& v) {
        v("Rarity", Rarity);
        v("Amount", Amount);
    }
};

}  // namespace carrom
