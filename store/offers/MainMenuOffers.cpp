/*
 * Registers the offers popup, creates the scene's offers controller and hands it to the shop.
 */
#include "store/offers/MainMenuOffers.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/SceneObject.h"
#include "store/offers/OffersPopup.h"

namespace carrom {

OffersController& MainMenuOffers::Build(eng::Scene& scene, PopupController& popups, ShopController& shop) {
    auto& catalog = eng::AssetCatalog::Current();
    // An existing template is kept, so building the menu again does not register it twice.
    if (!catalog.HasTemplate(OffersPopup::Key())) OffersPopup::RegisterTemplate(catalog);
    popups.AddPopup(PopupController::ClassName<OffersPopup>(), OffersPopup::Key());
    auto& offers = eng::SceneObject::Create("Offers", scene).AddComponent<OffersController>();
    shop.SetOffers(&offers, nullptr);
    return offers;
}

}  // namespace carrom
