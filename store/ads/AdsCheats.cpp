/*
 * Forwards the developer panel's actions to the advertisement service, under the win screen's
 * placement where one is needed, and does nothing without a service.
 */
#include "store/ads/AdsCheats.h"

#include "engine/di/Resolver.h"
#include "engine/log/Log.h"
#include "store/ads/AddPlacementKeys.h"

namespace carrom {
namespace {

// Keeps the pointer, not a copy of the text, so pass a literal that outlives the callback.
auto Console(const char* line) {
    return [line] { eng::EngineLog::Message(line); };
}

}  // namespace

void AdsCheats::Construct(eng::Resolver& resolver) {
    if (!_adsService) _adsService = resolver.TryGet<IAdsService>();
}

void AdsCheats::ShowBanner() {
    if (_adsService) _adsService->ShowBanner(AddPlacementKeys::WinScreen);
}

void AdsCheats::HideBanner() {
    if (_adsService) _adsService->HideBanner();
}

void AdsCheats::ShowInterstitial() {
    if (_adsService) _adsService->ShowInterstitial(AddPlacementKeys::WinScreen, Console("continueAfterAdCallback"));
}

void AdsCheats::ShowReward() {
    if (_adsService) _adsService->ShowRewarded(Console("rewardedCallback"), Console("continueAfterAdCallback"));
}

}  // namespace carrom
