#pragma once
#include <vector>

#include "foundation/game/ChestRewardItem.h"
#include "foundation/game/GuaranteedPiece.h"

namespace carrom {

// What opening a chest gives: coin, gem and piece ranges, guaranteed pieces and the items.
struct ChestReward {
    int CoinsMin = 0;
    int CoinsMax = 0;
    int GemsMin = 0;
    int GemsMax = 0;
    int PiecesMin = 0;
    int PiecesMax = 0;
    std::vector<GuaranteedPiece> GuaranteedPieces;
    std::vector<ChestRewardItem> Items;
    std::vector<ChestRewardItem> ExtraItems;

    template <class V>
    void Fields(V& v) {
        v("CoinsMin", CoinsMin);
        v("CoinsMax", CoinsMax);
        v("GemsMin", GemsMin);
        v("GemsMax", GemsMax);
        v("PiecesMin", PiecesMin);
        v("PiecesMax", PiecesMax);
        v("GuaranteedPieces", GuaranteedPieces);
        v("Items", Items);
        v("ExtraItems", ExtraItems);
    }
};

}  // namespace carrom
