#pragma once
#include "engine/tasks/Task.h"
#include "foundation/game/IBannerAdsService.h"
#include "foundation/game/IInterstitialAdsService.h"
#include "foundation/game/IRewardAdsService.h"

namespace carrom {

// The advertisement service as a whole: banners, interstitials, rewarded videos and its start-up.
class IAdsService : public IBannerAdsService, public IInterstitialAdsService, public IRewardAdsService {
public:
    virtual eng::Task<> SetupConfigAsync() = 0;
};

}  // namespace carrom
