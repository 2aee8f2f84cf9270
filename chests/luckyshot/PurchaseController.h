#pragma once
#include <memory>
#include <string>
#include <vector>

#include "chests/luckyshot/LuckyShotConfig.h"
#include "chests/luckyshot/LuckyShotInfo.h"
#include "chests/luckyshot/LuckyShotViews.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/tasks/Task.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/core/IEventBus.h"
#include "store/billing/BillingEnums.h"
#include "store/billing/BillingFacade.h"

namespace carrom {

// Golden shots for real money: when no shot is left the play buttons offer them with the store's
// price, and a press buys them through the store.
class PurchaseController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetServices(std::shared_ptr<LuckyShotConfig> config, std::shared_ptr<UserSaveFile> userSaveFile,
                     std::shared_ptr<BillingFacade> billingFacade, std::shared_ptr<IEventBus> eventBus);
    void SetPlayButtons(std::vector<PlayButton*> playButtons);
    // Editor values: the offer without a price ({0} the shot count) and with one ({0} the count, {1} the
    // price text).
    void SetTextFormats(std::string defaultPriceTextFormat, std::string billingPriceTextFormat) {
        _defaultPriceTextFormat = std::move(defaultPriceTextFormat);
        _billingPriceTextFormat = std::move(billingPriceTextFormat);
    }

    void UpdateUI(const LuckyShotInfo& info);
    void UpdateButtons();
    // Success adds the product's golden shots to the save before it returns; any failure but the
    // player's cancel is reported and shows the fail popup.
    eng::Task<PurchaseStatus> PurchaseShots();

protected:
    void OnDestroyed() override { *_alive = false; }

private:
    eng::Task<> UpdateButtonsAsync();
    void UpdateButton(PlayButton& button, const BillingProduct* billingProduct) const;

    std::shared_ptr<LuckyShotConfig> _luckyShotConfig;
    std::string _defaultPriceTextFormat = "Get {0} golden shots";
    std::string _billingPriceTextFormat = "{0} shots for {1}";
    std::string _priceTextFormat = "{0:0.00} {1}";
    std::vector<eng::Ref<PlayButton>> _playButtons;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<BillingFacade> _billingFacade;
    std::shared_ptr<IEventBus> _eventBus;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace carrom
