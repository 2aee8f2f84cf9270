#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/di/IDisposable.h"
#include "engine/di/Resolver.h"
#include "engine/tasks/CancellationToken.h"
#include "foundation/game/AdsConfig.h"
#include "foundation/game/AdsConfigCreator.h"
#include "foundation/game/IAdsService.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/core/IEventBus.h"

namespace carrom {

// Banners, interstitials and rewarded videos. No advertisement network is in the game yet, so nothing
// is ever loaded: interstitials and videos end at once without a reward, and banners never show.
class AdsService final : public IAdsService, public eng::IDisposable {
public:
    AdsService(std::shared_ptr<IEventBus> eventBus, std::shared_ptr<UserSaveFile> userSaveFile,
               std::shared_ptr<AdsConfigCreator> adsConfigCreator,
               std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig);
    static std::shared_ptr<AdsService> Create(eng::Resolver& resolver);

    // Takes the configuration's advertisement settings at once, then the external ones when the module
    // is active and an address is set.
    eng::Task<> SetupConfigAsync() override;
    const AdsConfig& Config() const { return _adsConfig; }

    void ShowBanner(const std::string& placement) override;
    void HideBanner() override;
    void ShowInterstitial(const std::string& placement, std::function<void()> continueAfterAdCallBack) override;
    bool IsRewardedAvailable() override { return false; }
    void ShowRewarded(std::function<void()> rewardedCallback, std::function<void()> continueAfterAdCallback) override;

    void Dispose() override { _disposeTokenSource.Cancel(); }

private:
    std::shared_ptr<IEventBus> _eventBus;
    AdsConfig _adsConfig;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<AdsConfigCreator> _adsConfigCreator;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    eng::CancellationTokenSource _disposeTokenSource;
};

}  // namespace carrom
