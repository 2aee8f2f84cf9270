#pragma once
#include <string>
#include <vector>

#include "foundation/game/AdPlacement.h"

namespace carrom {

// Advertisements: an optional external settings document, the placements, the SDK key, the cool-down
// after each interstitial and the matches played without interstitials.
struct AdsConfig {
    std::string ExternalConfigUrl;
    bool AdModuleActive = false;
    std::vector<AdPlacement> InterstitialPlacements;
    std::vector<AdPlacement> BannerPlacements;
    std::string AppKey;
    // The cool-down after an interstitial was shown, in milliseconds of game time: no other interstitial
    // shows before it has passed.
    int Timeout = 0;
    int AdsFreeGamesSpan = 0;

    template <class V>
    void Fields(V& v) {
        v("ExternalConfigUrl", ExternalConfigUrl);
        v("AdModuleActive", AdModuleActive);
        v("InterstitialPlacements", InterstitialPlacements);
        v("BannerPlacements", BannerPlacements);
        v("AppKey", AppKey);
        v("Timeout", Timeout);
        v("AdsFreeGamesSpan", AdsFreeGamesSpan);
    }
};

}  // namespace carrom
