#pragma once
#include <functional>
#include <string>

namespace carrom {

class IInterstitialAdsService {
public:
    virtual ~IInterstitialAdsService() = default;
    // The callback (may be empty) runs once: at once when no advertisement is shown, otherwise when it
    // closes or fails to show.
    virtual void ShowInterstitial(const std::string& placement, std::function<void()> continueAfterAdCallBack) = 0;
};

}  // namespace carrom
