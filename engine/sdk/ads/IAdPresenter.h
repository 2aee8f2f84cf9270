#pragma once
#include <functional>
#include <string>

#include "engine/sdk/ads/AdType.h"

namespace eng::sdk {

struct AdCreative {
    AdType type = AdType::Interstitial;
    std::string headline;
    std::string body;
    double lengthSeconds = 0;
};

// Puts an advertisement on the screen. Main thread only.
class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    // Shows a full-screen advertisement; `closed` runs once on the main thread when it goes, telling
    // whether it ran its whole length. False when nothing could be shown.
    virtual bool Present(const AdCreative& creative, std::function<void(bool finished)> closed) = 0;
    virtual bool PresentBanner(const AdCreative& creative) = 0;
    virtual void HideBanner() = 0;
};

}  // namespace eng::sdk
