#pragma once
#include <string>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/ui/PopupResult.h"
#include "menus/popups/PurchaseConfirmPopupData.h"
#include "store/purchase/ConversionPopupData.h"

namespace carrom {

// The questions a coin or gem purchase puts to the player, by popup class name.
class IPurchasePopups {
public:
    virtual ~IPurchasePopups() = default;
    virtual eng::Task<PopupResult> AskAsync(std::string popupClassName, eng::CancellationToken token) = 0;
    virtual eng::Task<PopupResult> OfferConversionAsync(ConversionPopupData data, eng::CancellationToken token) = 0;
    // The confirmation with the item and its price; by default the bare question.
    virtual eng::Task<PopupResult> ConfirmAsync(PurchaseConfirmPopupData /*data*/, eng::CancellationToken token) {
        return AskAsync("PurchaseConfirmPopup", std::move(token));
    }
};

}  // namespace carrom
