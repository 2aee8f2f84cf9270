#pragma once
#include <string>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/ui/PopupResult.h"
#include "store/purchase/ConversionPopupData.h"

namespace carrom {

// The questions a coin or gem purchase puts to the player, by popup class name.
class IPurchasePopups {
public:
    virtual ~IPurchasePopups() = default;
    virtual eng::Task<PopupResult> AskAsync(std::string popupClassName, eng::CancellationToken token) = 0;
    virtual eng::Task<PopupResult> OfferConversionAsync(ConversionPopupData data, eng::CancellationToken token) = 0;
};

}  // namespace carrom
