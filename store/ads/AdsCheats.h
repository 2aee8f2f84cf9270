#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/di/IInjectable.h"
#include "store/ads/IAdsService.h"

namespace carrom {

// For trying the advertisements by hand: each action asks the service for one kind and writes to the
// console what came back. Its actions are bound to buttons of the developer panel.
class AdsCheats final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetAdsService(std::shared_ptr<IAdsService> adsService) { _adsService = std::move(adsService); }

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowReward();

private:
    std::shared_ptr<IAdsService> _adsService;
};

}  // namespace carrom
