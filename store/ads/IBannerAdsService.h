#pragma once
#include <string>

namespace carrom {

class IBannerAdsService {
public:
    virtual ~IBannerAdsService() = default;
    // Shows the placement's banner when advertisements are on, its conditions hold and one is loaded.
    virtual void ShowBanner(const std::string& placement) = 0;
    virtual void HideBanner() = 0;
};

}  // namespace carrom
