#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Ref.h"
#include "foundation/game/Offer.h"
#include "framework/ui/PopupView.h"
#include "store/offers/OfferContainer.h"

namespace carrom {

// The offers as a popup on arriving in the main menu: the same strip of pages, and a purchase on a page
// closes the popup.
class OffersPopup final : public PopupView<std::vector<Offer>> {
public:
    static std::string Key();
    static void RegisterTemplate(eng::AssetCatalog& catalog);

    void Construct(eng::Resolver& resolver) override;
    void SetPages(OfferContainer* pages) { _pages = pages; }
    OfferContainer* Pages() const { return _pages.Get(); }
    void Initialize(const std::vector<Offer>& offers) override;
    eng::Task<> CloseAsync() override;

private:
    eng::Ref<OfferContainer> _pages;
};

}  // namespace carrom
