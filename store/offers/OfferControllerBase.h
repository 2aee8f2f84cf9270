/*
 * Joins purchase buttons, billing and the save into one offer page. The buttons, the price format
 * and the services have to be in place before Initialize, which counts the buttons and starts the
 * pricing. Derived pages give their goods by overriding CollectPurchase, which runs before
 * OnPurchase fires.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/core/IEventBus.h"
#include "framework/ui/PopupButton.h"
#include "store/billing/BillingFacade.h"
#include "store/offers/PurchaseButton.h"

namespace carrom {

// An offer page: its buttons show the store prices of its products and buy them; a purchase reported
// Success is granted by CollectPurchase and announced by OnPurchase.
class OfferControllerBase : public eng::Component, public eng::IInjectable {
public:
    // Gets the page itself, so one handler can serve several pages and tell which was bought.
    std::function<void(OfferControllerBase&)> OnPurchase;

    void Construct(eng::Resolver& resolver) override;
    void SetServices(std::shared_ptr<BillingFacade> billingFacade, std::shared_ptr<UserSaveFile> userSaveFile,
                     std::shared_ptr<IEventBus> eventBus);
    void SetCloseButton(eng::Button* closeButton) { _closeButton = closeButton; }
    // The order of these calls matters: the first button added takes the first product id, the
    // second the next.
    void AddPurchaseButton(PurchaseButton& button) { _purchaseButtons.emplace_back(&button); }
    void SetPriceTextFormat(std::string format) { _priceTextFormat = std::move(format); }
    // A button of the page that closes the offers popup with its result.
    void AddPopupButton(PopupButton& button) { _popupButtons.emplace_back(&button); }
    // Built anew on each call; buttons that no longer exist are left out.
    std::vector<PopupButton*> PopupButtons() const {
        std::vector<PopupButton*> buttons;
        for (const auto& button : _popupButtons)
            if (button) buttons.push_back(button.Get());
        return buttons;
    }

    virtual void Initialize(std::vector<std::string> productIds);
    void HideCloseButton();
    eng::Task<PurchaseStatus> Purchase(std::string productId);

protected:
    virtual void CollectPurchase() {}
    void InvokePurchase() {
        if (OnPurchase) OnPurchase(*this);
    }
    eng::Button* CloseButton() const { return _closeButton.Get(); }

private:
    eng::Task<> SetButtonsAsync(std::vector<std::string> productIds);

    // Argument 0 is the localized price and 1 the currency code: 4.99 and USD give "4.99 USD" in a
    // culture with a decimal point.
    std::string _priceTextFormat = "{0:0.00} {1}";
    eng::Ref<eng::Button> _closeButton;
    std::vector<eng::Ref<PurchaseButton>> _purchaseButtons;
    std::vector<eng::Ref<PopupButton>> _popupButtons;
    std::shared_ptr<BillingFacade> _billingFacade;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<IEventBus> _eventBus;
};

}  // namespace carrom
