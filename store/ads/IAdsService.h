#pragma once
#include "engine/tasks/Task.h"
#include "store/ads/IBannerAdsService.h"
#include "store/ads/IInterstitialAdsService.h"
#include "store/ads/IRewardAdsService.h"

namespace carrom {

// The advertisement service as a whole: banners, interstitials, rewarded videos and its start-up.
class IAdsService : public IBannerAdsService, public IInterstitialAdsService, public IRewardAdsService {
public:
    virtual eng::Task<> SetupConfigAsync() = 0;
};

}  // namespace carrom
