/*
 * Decides whether an advertisement may show, asks the network for it and releases the waiting
 * caller once the outcome is known. SetupConfigAsync has to run first: it loads the settings,
 * installs the listener and starts the network. A show request passes the checks, parks its
 * callbacks in members and calls Show; the listener's reports then lead to the handlers that run
 * those callbacks. The listener reaches the parked callbacks only through the main thread's queue,
 * while _isCanShow is atomic because it is cleared directly on the network's thread.
 */
#include "store/ads/AdsService.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/tasks/Frames.h"
#include "foundation/game/HideBannerEventMessage.h"
#include "foundation/game/ShowBannerEventMessage.h"
#include "foundation/log/LogManager.h"
#include "framework/ui/ShowFailPopupMessage.h"
#include "store/ads/WatchedInterstitialAdEventMessage.h"
#include "store/ads/WatchedRewardedAdEventMessage.h"

namespace carrom {
namespace {

using eng::sdk::AdType;

std::string Name(AdType type) {
    return std::string(eng::sdk::AdTypeName(type));
}

// Empties the member before running what it held. A continuation that opens another advertisement
// can therefore park a new callback without losing it, and a second report of the same outcome
// finds nothing to run.
void Call(std::function<void()>& callback) {
    auto pending = std::move(callback);
    callback = nullptr;
    if (pending) pending();
}

}  // namespace

AdsService::AdsService(std::shared_ptr<IEventBus> eventBus, std::shared_ptr<UserSaveFile> userSaveFile,
                       std::shared_ptr<AdsConfigCreator> adsConfigCreator,
                       std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                       std::shared_ptr<eng::sdk::IAdNetwork> adNetwork, eng::MainThreadQueue& mainThread)
    : _logger(LogManager::Current().GetLogger(typeid(AdsService))),
      _eventBus(std::move(eventBus)),
      _userSaveFile(std::move(userSaveFile)),
      _adsConfigCreator(std::move(adsConfigCreator)),
      _remoteGlobalConfig(std::move(remoteGlobalConfig)),
      _adNetwork(std::move(adNetwork)),
      _mainThread(&mainThread) {
    // A copy: these settings decide what may show until SetupConfigAsync replaces them.
    _adsConfig = _remoteGlobalConfig->Data().AdsConfig;
}

AdsService::~AdsService() {
    // The network may be shared with others; it must not call into a service that is gone.
    if (_adNetwork) _adNetwork->SetListener({});
}

// The service has to be owned by a shared_ptr, because the listener and the posted work reach it
// through weak_from_this.
std::shared_ptr<AdsService> AdsService::Create(eng::Resolver& resolver) {
    return std::make_shared<AdsService>(resolver.Get<IEventBus>(), resolver.Get<UserSaveFile>(),
                                        resolver.Get<AdsConfigCreator>(), resolver.Get<RemoteGlobalConfig>(),
                                        resolver.Get<eng::sdk::IAdNetwork>(), eng::Engine::Current().MainThread());
}

eng::Task<> AdsService::SetupConfigAsync() {
    // Both are taken before the wait, since the service may be disposed of or destroyed while the
    // settings are fetched. After the wait no member is touched until the check below has passed.
    std::weak_ptr<AdsService> self = weak_from_this();
    eng::CancellationToken token = _disposeTokenSource.Token();
    AdsConfig fetched = co_await _adsConfigCreator->FetchExternalConfig(_adsConfig);
    if (token.IsCancellationRequested() || self.expired()) co_return;
    _adsConfig = std::move(fetched);
    // The listener goes in before Initialize, so that the report of the start itself is not
    // missed.
    SubscribeNetwork();
    // The key is read from the remote configuration and not from _adsConfig, so an external
    // document can change placements and timings but not the key.
    _adNetwork->Initialize(_remoteGlobalConfig->Data().AdsConfig.AppKey,
                           {AdType::Interstitial, AdType::Banner, AdType::RewardedVideo});
    _adNetwork->SetMuteVideoWhenCallMuted(true);
}

// The queued work holds only a weak reference and locks it when it runs. A service destroyed in
// the meantime is skipped, and a living one stays alive until the work returns.
void AdsService::OnMainThread(std::function<void(AdsService&)> work) {
    _mainThread->Post([self = weak_from_this(), work = std::move(work)] {
        if (auto service = self.lock()) work(*service);
    });
}

void AdsService::SubscribeNetwork() {
    std::weak_ptr<AdsService> self = weak_from_this();
    eng::sdk::AdNetworkListener listener;
    listener.initialized = [](std::vector<std::string> errors) {
        if (errors.empty()) {
            eng::EngineLog::Message("Ads initialized");
            return;
        }
        std::string joined;
        // The separator comes before each error except the first: "a" and "b" give "a b".
        for (const auto& error : errors) joined += (joined.empty() ? "" : " ") + error;
        eng::EngineLog::Message("Ads initialized with errors: " + joined);
    };
    listener.loaded = [](AdType type) { eng::EngineLog::Message(Name(type) + " loaded"); };
    listener.loadFailed = [](AdType type, std::string error) {
        eng::EngineLog::Message(Name(type) + " failed to load: " + error);
    };
    listener.clicked = [](AdType type) { eng::EngineLog::Message(Name(type) + " clicked"); };
    listener.expired = [](AdType type) { eng::EngineLog::Message(Name(type) + " expired"); };
    // A banner's event is posted from here, when it is really on screen, and not from ShowBanner.
    // A rewarded video is only logged.
    listener.shown = [self](AdType type) {
        eng::EngineLog::Message(Name(type) + " shown");
        auto service = self.lock();
        if (!service) return;
        if (type == AdType::Banner)
            service->OnMainThread([](AdsService& s) { s._eventBus->Post(ShowBannerEventMessage{}); });
        else if (type == AdType::Interstitial)
            service->OnInterstitialShown();
    };
    // No caller waits on a banner, so its failure is only logged; the other two kinds have a
    // parked continuation to release.
    listener.showFailed = [self](AdType type, std::string error) {
        eng::EngineLog::Message(Name(type) + " show failed: " + error);
        auto service = self.lock();
        if (!service) return;
        if (type == AdType::Interstitial)
            service->OnMainThread([](AdsService& s) { s.OnInterstitialShowFailed(); });
        else if (type == AdType::RewardedVideo)
            service->OnMainThread([](AdsService& s) { s.OnRewardedShowFailed(); });
    };
    listener.closed = [self](AdType type, bool finished) {
        eng::EngineLog::Message(Name(type) + " closed" +
                                (type == AdType::RewardedVideo && finished ? ", finished" : ""));
        auto service = self.lock();
        if (!service) return;
        if (type == AdType::Interstitial)
            service->OnMainThread([](AdsService& s) { s.OnInterstitialClosed(); });
        else if (type == AdType::RewardedVideo)
            service->OnMainThread([finished](AdsService& s) { s.OnRewardedClosed(finished); });
    };
    // Only logged: the reward is granted from the closed report, so granting here as well would
    // give it twice.
    listener.rewarded = [](int amount, std::string currency) {
        eng::EngineLog::Message("Rewarded video finished: " + std::to_string(amount) + " " + currency);
    };
    _adNetwork->SetListener(std::move(listener));
}

bool AdsService::CanShowPlacement(const std::vector<AdPlacement>& placements, const std::string& placement) const {
    for (const AdPlacement& entry : placements) {
        if (entry.id != placement) continue;
        // In [0, 1): a chance of 100 always passes.
        const float r = eng::Random::Current().Value();
        // The first entry with the id decides, with a new draw on each call. With a chance of 30,
        // a draw of 0.25 gives 25 and passes, while 0.5 gives 50 and fails; a chance of 0 never
        // passes.
        return r * 100 < static_cast<float>(entry.chance);
    }
    _logger->Debug("No placement " + placement + " specified in config");
    return false;
}

bool AdsService::CheckConditions(const std::string& placement) const {
    const int gamesPlayed = _userSaveFile->Data().Stats.gamePlayed;
    // The limit itself still counts as free: with a span of 3, a player with 3 games played sees
    // no interstitial, and one with 4 goes on to the placement's chance. Banners and rewarded
    // videos do not pass through this check.
    if (gamesPlayed <= _adsConfig.AdsFreeGamesSpan) {
        _logger->Debug("Ads free games span " + std::to_string(_adsConfig.AdsFreeGamesSpan) + ", games played " +
                       std::to_string(gamesPlayed));
        return false;
    }
    return CanShowPlacement(_adsConfig.InterstitialPlacements, placement);
}

void AdsService::ShowBanner(const std::string& placement) {
    if (!_adsConfig.AdModuleActive) {
        _logger->Debug("Banner wasn't shown in " + placement + ", ads module inactive");
        return;
    }
    if (!CanShowPlacement(_adsConfig.BannerPlacements, placement)) {
        _logger->Debug("No conditions for banner");
        return;
    }
    if (!_adNetwork->IsLoaded(AdType::Banner)) {
        _logger->Debug("Banner wasn't shown in " + placement + ", not loaded yet");
        return;
    }
    _logger->Debug("Show banner in " + placement);
    // The result is not used, because no caller waits on a banner.
    _adNetwork->Show(AdType::Banner);
}

void AdsService::HideBanner() {
    if (!_adsConfig.AdModuleActive) return;
    _adNetwork->HideBanner();
    // Posted at once, without waiting for the network and whether or not a banner was on screen.
    _eventBus->Post(HideBannerEventMessage{});
    _logger->Debug("Hide banner");
}

void AdsService::ShowInterstitial(const std::string& placement, std::function<void()> continueAfterAdCallBack) {
    // Runs the caller's callback on the spot, so the game goes on when nothing is shown. It refers
    // to the parameter itself and may be used only before that is moved into the member.
    auto skip = [&](const std::string& reason) {
        _logger->Debug(reason);
        if (continueAfterAdCallBack) continueAfterAdCallBack();
    };
    if (!_adsConfig.AdModuleActive) return skip("Interstitial wasn't shown in " + placement + ", ads module inactive");
    if (!_isCanShow) return skip("Interstitial wasn't shown in " + placement + ", timeout is running");
    if (!CheckConditions(placement)) return skip("No conditions for interstitial ad");
    if (!_adNetwork->IsLoaded(AdType::Interstitial))
        return skip("Interstitial wasn't shown in " + placement + ", not loaded yet");
    _logger->Debug("Show interstitial in " + placement);
    // Parked before Show, so that a report arriving early finds it.
    _continueAfterInterstitialCallback = std::move(continueAfterAdCallBack);
    if (!_adNetwork->Show(AdType::Interstitial)) {
        _logger->Debug("Interstitial wasn't shown in " + placement + " due to failure");
        // If the network also reports this failure through the listener, the handler finds the
        // member already empty and the caller is not released twice.
        Call(_continueAfterInterstitialCallback);
    }
}

// On the network's thread: the flag is cleared at once, so that no second interstitial slips in before
// the main thread hears of the first; the cool-down itself runs on the frame loop.
void AdsService::OnInterstitialShown() {
    _isCanShow = false;
    OnMainThread([](AdsService& s) {
        const int timeout = s._adsConfig.Timeout;
        eng::CancellationToken token = s._disposeTokenSource.Token();
        // The coroutine takes its values as parameters, which are copied into its frame. Captures
        // would live in the lambda object, which is gone once this work returns while the delay
        // still runs.
        auto cooldown = [](std::weak_ptr<AdsService> self, int milliseconds, eng::CancellationToken t) -> eng::Task<> {
            // Timeout is in milliseconds of game time: 30000 blocks interstitials for 30 seconds.
            co_await eng::DelayAsync(static_cast<double>(milliseconds), t, eng::TimeKind::Game);
            if (auto service = self.lock()) service->_isCanShow = true;
        };
        eng::Forget(cooldown(s.weak_from_this(), timeout, token));
    });
}

// The caller continues before the event is posted. A failed show releases the caller too, but
// posts no such event.
void AdsService::OnInterstitialClosed() {
    Call(_continueAfterInterstitialCallback);
    _eventBus->Post(WatchedInterstitialAdEventMessage{});
}

void AdsService::OnInterstitialShowFailed() {
    Call(_continueAfterInterstitialCallback);
}

bool AdsService::IsRewardedAvailable() {
    return _adsConfig.AdModuleActive && _adNetwork->IsLoaded(AdType::RewardedVideo);
}

bool AdsService::IsRewardedExpected() {
    return _adsConfig.AdModuleActive && _adNetwork->IsExpected(AdType::RewardedVideo);
}

void AdsService::ShowRewarded(std::function<void()> rewardedCallback, std::function<void()> continueAfterAdCallback) {
    // The caller is released first and the player told afterwards; the reward callback is not run.
    auto fail = [&](const std::string& reason) {
        _logger->Debug(reason);
        if (continueAfterAdCallback) continueAfterAdCallback();
        _eventBus->Post(ShowFailPopupMessage{});
    };
    if (!_adsConfig.AdModuleActive) return fail("Rewarded wasn't shown, ads module inactive");
    if (!_adNetwork->IsLoaded(AdType::RewardedVideo)) return fail("Rewarded wasn't shown, not loaded yet");
    _rewardedCallback = std::move(rewardedCallback);
    _continueAfterRewardedCallback = std::move(continueAfterAdCallback);
    _logger->Debug("Start Show Rewarded");
    if (!_adNetwork->Show(AdType::RewardedVideo)) {
        // The reward is dropped before the caller continues, so that no later report can grant it
        // for a video that was not shown.
        _rewardedCallback = nullptr;
        Call(_continueAfterRewardedCallback);
        _eventBus->Post(ShowFailPopupMessage{});
        _logger->Debug("Rewarded wasn't shown due to failure");
    }
}

// For a finished video the order is reward, event, continuation, so the continuation already sees
// the reward granted.
void AdsService::OnRewardedClosed(bool finished) {
    if (finished) {
        Call(_rewardedCallback);
        _eventBus->Post(WatchedRewardedAdEventMessage{});
    }
    // A video closed early leaves its reward callback parked; dropping it keeps a later close from
    // granting it.
    _rewardedCallback = nullptr;
    Call(_continueAfterRewardedCallback);
}

// A video that breaks down after it was accepted never closes: the caller is released here and the
// player told, instead of waiting for ever.
void AdsService::OnRewardedShowFailed() {
    _rewardedCallback = nullptr;
    Call(_continueAfterRewardedCallback);
    _eventBus->Post(ShowFailPopupMessage{});
}

// The cancelled token stops a SetupConfigAsync still waiting for its fetch from starting the
// network afterwards. Parked callbacks are not run here.
void AdsService::Dispose() {
    _disposeTokenSource.Cancel();
    if (_adNetwork) _adNetwork->SetListener({});
}

}  // namespace carrom
