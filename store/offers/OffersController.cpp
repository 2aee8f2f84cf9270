/*
 * Picks the offers that contain the premium pass and decides on each main menu arrival whether to
 * show them. The time of the next showing lives in the user save, so the interval carries over
 * between sessions. OnDestroyed cancels the token given to the popup.
 */
#include "store/offers/OffersController.h"

#include <algorithm>

#include "engine/core/TimeSpan.h"
#include "engine/di/Resolver.h"

namespace carrom {

void OffersController::Construct(eng::Resolver& resolver) {
    SetServices(resolver.TryGet<BattlePassSaveFile>(), resolver.TryGet<UserSaveFile>(),
                resolver.TryGet<RemoteGlobalConfig>());
}

void OffersController::SetServices(std::shared_ptr<BattlePassSaveFile> battlePassSaveFile,
                                   std::shared_ptr<UserSaveFile> userSaveFile,
                                   std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig) {
    _battlePassSaveFile = std::move(battlePassSaveFile);
    _userSaveFile = std::move(userSaveFile);
    _remoteGlobalConfig = std::move(remoteGlobalConfig);
}

std::vector<Offer> OffersController::GetOffers() const {
    if (!_remoteGlobalConfig) return {};
    if (_battlePassSaveFile && _battlePassSaveFile->Data().ownsBattlePass.Value()) return {};
    const GlobalConfig& config = _remoteGlobalConfig->Data();
    const std::string& pass = config.BattlePassConfig.PremiumPassProductId;
    std::vector<Offer> offers;
    // One matching id is enough: an offer of the pass and a coin pack is kept whole.
    for (const Offer& offer : config.Offers)
        if (std::find(offer.ProductIds.begin(), offer.ProductIds.end(), pass) != offer.ProductIds.end())
            offers.push_back(offer);
    return offers;
}

void OffersController::OnMainMenuArrival() {
    if (!_userSaveFile || !_remoteGlobalConfig) return;
    _minutesInterval = _remoteGlobalConfig->Data().BattlePassConfig.MinutesIntervalToShowOffer;
    UserData& data = _userSaveFile->Data();
    if (!data.completeTutorial) return;
    // The first arrival after the tutorial only starts the timer: with an interval of 30, the
    // popup can come up on an arrival at least 30 minutes later.
    if (data.LastOfferShow.IsEmpty()) {
        data.LastOfferShow.SetupFromNow(eng::TimeSpan::FromMinutes(_minutesInterval));
        _userSaveFile->Save();
        return;
    }
    if (!data.LastOfferShow.IsOver()) return;
    _cts = std::make_unique<eng::CancellationTokenSource>();
    std::vector<Offer> offers = GetOffers();
    // The timer is not restarted here, so the next arrival looks for offers again.
    if (offers.empty()) return;
    if (_showOffersPopup) _showOffersPopup(std::move(offers), _cts->Token());
    // Counted from the moment of showing, not from the closing, since the callback returns no task
    // to wait for.
    data.LastOfferShow.SetupFromNow(eng::TimeSpan::FromMinutes(_minutesInterval));
    _userSaveFile->Save();
}

void OffersController::OnDestroyed() {
    if (_cts) _cts->Cancel();
    _cts.reset();
}

}  // namespace carrom
