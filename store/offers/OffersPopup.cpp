/*
 * Shows the strip of offer pages as a popup and ties its closing to the pages. The injection in
 * Construct has to come before Initialize, because the strip makes its pages there and injects
 * them from the container it was handed. A purchase reported by the strip starts CloseAsync, which
 * empties the strip last.
 */
#include "store/offers/OffersPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ScrollView.h"
#include "framework/ui/PopupController.h"
#include "match/ui/ViewLayout.h"
#include "menus/look/MenuLook.h"
#include "menus/popups/GamePopups.h"

namespace carrom {

using namespace menu_look;

std::string OffersPopup::Key() {
    return GamePopups::KeyOf(PopupController::ClassName<OffersPopup>());
}

void OffersPopup::Construct(eng::Resolver& resolver) {
    PopupView<std::vector<Offer>>::Construct(resolver);
    if (auto* pages = _pages.Get()) pages->SetContainer(&resolver.GetContainer());
}

void OffersPopup::Initialize(const std::vector<Offer>& offers) {
    auto* pages = _pages.Get();
    if (!pages) return;
    pages->OnPurchased = [this] { eng::Forget(CloseAsync()); };
    pages->Initialize(offers);
    // The pages exist only once the strip is initialized, so their popup buttons are collected
    // after it.
    for (const auto& page : pages->Pages())
        if (page)
            for (PopupButton* button : page->PopupButtons()) AddPopupButton(*button);
}

eng::Task<> OffersPopup::CloseAsync() {
    // The popup may be gone after the base close, so the strip is reached through this copy;
    // emptying it earlier would take the pages away while the popup is still closing.
    eng::Ref<OfferContainer> pages = _pages;
    co_await PopupView<std::vector<Offer>>::CloseAsync();
    if (auto* container = pages.Get()) container->Close();
}

void OffersPopup::RegisterTemplate(eng::AssetCatalog& catalog) {
    catalog.RegisterTemplate(Key(), [](eng::SceneObject* parent) -> eng::SceneObject& {
        auto& root = eng::SceneObject::Create("OffersPopup", parent);
        // Built inactive and left so: whoever opens the popup activates it.
        root.SetActive(false);
        eng::RectTransform::Of(root).Stretch();
        root.AddComponent<eng::Image>().SetColor(Backdrop);
        auto& group = root.AddComponent<eng::AlphaGroup>();
        auto& popup = root.AddComponent<OffersPopup>();
        view_layout::AddFades(root, group, 0.2f, popup);

        auto& strip = Centered(root, "Strip", {0, 0}, {1000, 1400}).GetObject();
        auto& pages = OfferContainer::Build(strip, {1000, 1300}, 1);
        popup.SetPages(&pages);
        // Over the page's corner, clear of the balances above it.
        popup.AddCloseButton(CloseButton(root, {455, 615}));
        return root;
    });
}

}  // namespace carrom
