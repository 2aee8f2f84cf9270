#pragma once
#include <vector>

#include "foundation/game/ChestData.h"

namespace carrom {

// Chests: the gems per extra piece, the unlock minutes one gem or one advertisement buys, the skips
// per timer and every chest kind.
struct ChestsConfig {
    int CurrencyForExtraPiece = 0;
    int MinutesPerCurrency = 0;
    int MinutesPerAd = 0;
    int AdsCount = 0;
    std::vector<ChestData> ChestsData;

    template <class V>
    void Fields(V& v) {
        v("CurrencyForExtraPiece", CurrencyForExtraPiece);
        v("MinutesPerCurrency", MinutesPerCurrency);
        v("MinutesPerAd", MinutesPerAd);
        v("AdsCount", AdsCount);
        v("ChestsData", ChestsData);
    }
};

}  // namespace carrom
