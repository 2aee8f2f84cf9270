#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "foundation/game/CurrencyData.h"

namespace carrom {

// What a purchase asks the player to confirm: the item's name and picture, when it has them, and its price.
struct PurchaseConfirmPopupData {
    std::string title;
    std::shared_ptr<eng::Sprite> picture;
    CurrencyData price;
};

}  // namespace carrom
