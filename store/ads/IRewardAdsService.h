#pragma once
#include <functional>

namespace carrom {

class IRewardAdsService {
public:
    virtual ~IRewardAdsService() = default;
    virtual bool IsRewardedAvailable() = 0;
    // A video is ready or on its way: the last one is still on screen or the next is being loaded. An
    // offer of a video stays while one is expected, and goes when none will come.
    virtual bool IsRewardedExpected() { return IsRewardedAvailable(); }
    // `rewardedCallback` runs only for a video watched to its end; `continueAfterAdCallback` (may be
    // empty) when the attempt ends, at once when no video is shown.
    virtual void ShowRewarded(std::function<void()> rewardedCallback,
                              std::function<void()> continueAfterAdCallback) = 0;
};

}  // namespace carrom
