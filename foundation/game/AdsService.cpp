/*
 * Holds the advertisement settings and answers requests to show advertisements by letting the game
 * carry on at once. SetupConfigAsync fills the settings that HideBanner reads; until it has run,
 * the module counts as inactive.
 */
#include "foundation/game/AdsService.h"

#include <utility>

#include "foundation/game/HideBannerEventMessage.h"

namespace carrom {

AdsService::AdsService(std::shared_ptr<IEventBus> eventBus, std::shared_ptr<UserSaveFile> userSaveFile,
                       std::shared_ptr<AdsConfigCreator> adsConfigCreator,
                       std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig)
    : _eventBus(std::move(eventBus)),
      _userSaveFile(std::move(userSaveFile)),
      _adsConfigCreator(std::move(adsConfigCreator)),
      _remoteGlobalConfig(std::move(remoteGlobalConfig)) {}

std::shared_ptr<AdsService> AdsService::Create(eng::Resolver& resolver) {
    return std::make_shared<AdsService>(resolver.Get<IEventBus>(), resolver.Get<UserSaveFile>(),
                                        resolver.Get<AdsConfigCreator>(), resolver.Get<RemoteGlobalConfig>());
}

eng::Task<> AdsService::SetupConfigAsync() {
    _adsConfig = _remoteGlobalConfig->Data().AdsConfig;
    if (_adsConfig.AdModuleActive && !_adsConfig.ExternalConfigUrl.empty()) {
        // The token is taken before the wait and lives in the coroutine, so the check afterwards
        // reads no member of the service. After Dispose the fetched settings are dropped.
        eng::CancellationToken token = _disposeTokenSource.Token();
        AdsConfig external = co_await _adsConfigCreator->FetchExternalConfig(_adsConfig);
        if (token.IsCancellationRequested()) co_return;
        _adsConfig = std::move(external);
    }
}

void AdsService::ShowBanner(const std::string& /*placement*/) {}

void AdsService::HideBanner() {
    // An inactive module posts no message.
    if (!_adsConfig.AdModuleActive) return;
    _eventBus->Post(HideBannerEventMessage{});
}

void AdsService::ShowInterstitial(const std::string& /*placement*/, std::function<void()> continueAfterAdCallBack) {
    // Runs before this method returns; an empty callback is skipped, since calling one would
    // throw.
    if (continueAfterAdCallBack) continueAfterAdCallBack();
}

// The reward callback is not called; only the continuation runs.
void AdsService::ShowRewarded(std::function<void()> /*rewardedCallback*/,
                              std::function<void()> continueAfterAdCallback) {
    if (continueAfterAdCallback) continueAfterAdCallback();
}

}  // namespace carrom
