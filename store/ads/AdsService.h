#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Resolver.h"
#include "engine/sdk/ads/IAdNetwork.h"
#include "engine/tasks/CancellationToken.h"
#include "foundation/game/AdsConfig.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/log/ILogger.h"
#include "framework/core/IEventBus.h"
#include "store/ads/AdsConfigCreator.h"
#include "store/ads/IAdsService.h"

namespace carrom {

// Banners, interstitials and rewarded videos through the advertisement network: whether one may show at
// a placement (module switch, the placement's chance, the advertisement-free games, a cool-down after
// each interstitial), and the callers' continuations once the network reports back. The network reports
// on a thread of its own; everything that reaches the game is handed to the main thread first.
class AdsService final : public IAdsService, public eng::IDisposable, public std::enable_shared_from_this<AdsService> {
public:
    AdsService(std::shared_ptr<IEventBus> eventBus, std::shared_ptr<UserSaveFile> userSaveFile,
               std::shared_ptr<AdsConfigCreator> adsConfigCreator,
               std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig, std::shared_ptr<eng::sdk::IAdNetwork> adNetwork,
               eng::MainThreadQueue& mainThread);
    ~AdsService() override;
    static std::shared_ptr<AdsService> Create(eng::Resolver& resolver);

    // Takes the configuration's advertisement settings at once, then the external ones, and only then
    // starts the network, with the configuration's own key.
    eng::Task<> SetupConfigAsync() override;
    const AdsConfig& Config() const { return _adsConfig; }
    // False while the cool-down after an interstitial runs.
    bool IsCanShow() const { return _isCanShow; }

    void ShowBanner(const std::string& placement) override;
    void HideBanner() override;
    void ShowInterstitial(const std::string& placement, std::function<void()> continueAfterAdCallBack) override;
    bool IsRewardedAvailable() override;
    bool IsRewardedExpected() override;
    void ShowRewarded(std::function<void()> rewardedCallback, std::function<void()> continueAfterAdCallback) override;

    void Dispose() override;

private:
    bool CanShowPlacement(const std::vector<AdPlacement>& placements, const std::string& placement) const;
    bool CheckConditions(const std::string& placement) const;
    void SubscribeNetwork();
    // Runs `work` on the main thread while the service is alive.
    void OnMainThread(std::function<void(AdsService&)> work);

    void OnInterstitialShown();
    void OnInterstitialClosed();
    void OnInterstitialShowFailed();
    void OnRewardedClosed(bool finished);
    void OnRewardedShowFailed();

    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<IEventBus> _eventBus;
    AdsConfig _adsConfig;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<AdsConfigCreator> _adsConfigCreator;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::function<void()> _continueAfterInterstitialCallback;
    std::function<void()> _continueAfterRewardedCallback;
    std::function<void()> _rewardedCallback;
    // Cleared by the network's thread the moment an interstitial shows; read on the main thread.
    std::atomic<bool> _isCanShow{true};
    eng::CancellationTokenSource _disposeTokenSource;

    std::shared_ptr<eng::sdk::IAdNetwork> _adNetwork;
    eng::MainThreadQueue* _mainThread;
};

}  // namespace carrom
