#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/IInjectable.h"
#include "engine/tasks/CancellationToken.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "foundation/game/Offer.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"

namespace carrom {

// Which offers exist and when the offers popup comes up on arriving in the main menu: after the
// tutorial, once the interval since the last one has passed, never while the player owns the pass.
class OffersController final : public eng::Component, public eng::IInjectable {
public:
    // Shows the offers popup with its pages; the token ends it with the scene.
    using ShowOffersPopup = std::function<void(std::vector<Offer> offers, eng::CancellationToken token)>;

    void Construct(eng::Resolver& resolver) override;
    void SetServices(std::shared_ptr<BattlePassSaveFile> battlePassSaveFile, std::shared_ptr<UserSaveFile> userSaveFile,
                     std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig);
    void SetShowOffersPopup(ShowOffersPopup show) { _showOffersPopup = std::move(show); }

    // The premium-pass offers in configuration order; none once the pass is owned.
    std::vector<Offer> GetShopOffers() const { return GetOffers(); }
    // The arrival in the main menu (before its first frame).
    void OnMainMenuArrival();

protected:
    void OnStart() override { OnMainMenuArrival(); }
    void OnDestroyed() override;

private:
    std::vector<Offer> GetOffers() const;

    std::shared_ptr<BattlePassSaveFile> _battlePassSaveFile;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    ShowOffersPopup _showOffersPopup;
    int _minutesInterval = 0;
    std::unique_ptr<eng::CancellationTokenSource> _cts;
};

}  // namespace carrom
