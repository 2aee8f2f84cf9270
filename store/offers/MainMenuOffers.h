#pragma once
#include "engine/core/Scene.h"
#include "framework/ui/PopupController.h"
#include "store/offers/OffersController.h"
#include "store/shop/ShopController.h"

namespace carrom {

// The main menu's offers: the popup that comes up on arriving in the menu and the strip at the top of
// the shop, both asking one controller which offers stand.
class MainMenuOffers {
public:
    static OffersController& Build(eng::Scene& scene, PopupController& popups, ShopController& shop);
};

}  // namespace carrom
