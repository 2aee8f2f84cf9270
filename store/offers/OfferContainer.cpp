/*
 * Builds the offer strip and fills it with pages. Build lays out the page list, the row of dots
 * and the arrows, then hands them to the container. Initialize replaces the old pages with one
 * page and one dot for each offer it can show, and a purchase on a page empties and hides the
 * strip. The lists _paginationToggles and _offerControllers run in parallel: one index means the
 * dot and the controller of the same page, so entries must be added and erased in both together.
 */
#include "store/offers/OfferContainer.h"

#include <algorithm>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "menus/look/MenuLook.h"

namespace carrom {

OfferContainer& OfferContainer::Build(eng::SceneObject& strip, eng::Vec2 pageSize, float scale) {
    using namespace menu_look;
    const float marksHeight = 40;
    // The pages are raised by half the height of the dots' row, 20 units, to leave room for it
    // below.
    auto& list = Centered(strip, "Pages", {0, marksHeight / 2}, pageSize);
    list.GetTransform().SetLocalScale({scale, scale, 1});
    auto& scroll = list.GetObject().AddComponent<eng::ScrollView>();
    // The neighbours of an endless list stand beside the page shown: only the page shown is drawn.
    auto& viewport = Element(list.GetObject(), "Viewport", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    viewport.GetObject().AddComponent<eng::RectMask2D>();
    viewport.GetObject().AddComponent<eng::Image>().SetColor({0, 0, 0, 0});
    auto& content = Element(viewport.GetObject(), "Content", {0, 0}, {0, 1}, {0, 0}, {0, 0});
    scroll.SetContent(&content);
    scroll.SetViewport(&viewport);
    auto& snap = list.GetObject().AddComponent<eng::ScrollSnap>();

    // The dots belong to the strip, not to the scaled list, so the scale is applied by hand. A
    // page 600 high at scale 0.5 gives -150 + 20 - 10 = -140, which is 10 units below the page's
    // lower edge at -130.
    const float below = -(pageSize.y * scale) / 2 + marksHeight / 2 - 10;
    auto& marks = Centered(strip, "Pagination", {0, below}, {400, marksHeight}).GetObject();
    auto& row = marks.AddComponent<eng::HorizontalLayout>();
    row.SetSpacing(20);
    row.SetChildAlignment(eng::UiAlignment::MiddleCenter);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);

    // A page 800 wide at scale 0.5 gives 200 + 60 = 260. The arrow is 90 wide, so its inner edge
    // is at 215, 15 units clear of the page.
    const float side = (pageSize.x * scale) / 2 + 60;
    auto& navigation = Element(strip, "Navigation", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    snap.SetPreviousButton(&TextButton(navigation, "Previous", "<", ButtonStyle::Secondary, {-side, 0}, {90, 150}));
    snap.SetNextButton(&TextButton(navigation, "Next", ">", ButtonStyle::Secondary, {side, 0}, {90, 150}));

    auto& container = strip.AddComponent<OfferContainer>();
    container.SetParts(
        &snap, &marks,
        [](eng::SceneObject& parent) -> eng::SceneObject& {
            // A dim dot, lit while its page is the one shown.
            auto& mark = Centered(parent, "Mark", {0, 0}, {28, 28}).GetObject();
            auto& dot = mark.AddComponent<eng::Image>();
            dot.SetColor(Rgb(0xb8c7dd, 0.4f));
            dot.SetRaycastTarget(false);
            auto& lit = Centered(mark, "On", {0, 0}, {28, 28}).GetObject().AddComponent<eng::Image>();
            lit.SetColor(TextOnDark);
            lit.SetRaycastTarget(false);
            auto& toggle = mark.AddComponent<eng::Toggle>();
            toggle.SetMark(&lit);
            // A new dot starts dark without reporting a change.
            toggle.SetIsOnWithoutNotify(false);
            return mark;
        },
        &navigation);
    snap.SetPagination(&marks);
    return container;
}

void OfferContainer::Initialize(const std::vector<Offer>& offers) {
    // The previous pages and dots go before anything else, even when the new list is empty.
    Close();
    if (offers.empty() || !_pageList) {
        GetObject().SetActive(false);
        return;
    }
    // A single offer has nothing to turn to, so the arrows, the dots, the endless list and
    // scrolling are all switched off.
    const bool several = offers.size() > 1;
    if (_navigationContainer) _navigationContainer->SetActive(several);
    _pageList->SetEndless(several);
    if (auto* scroll = _pageList->GetObject().GetComponent<eng::ScrollView>()) scroll->SetEnabled(several);
    if (_paginationContainer) _paginationContainer->SetActive(several);

    auto& catalog = eng::Engine::Current().Service<eng::AssetCatalog>();
    for (const Offer& offer : offers) {
        // Checked before the dot is made, so a skipped offer leaves no dot behind.
        if (!catalog.HasTemplate(offer.OfferKey)) {
            eng::EngineLog::Error("No offer page " + offer.OfferKey);
            continue;
        }
        eng::SceneObject* mark =
            _paginationContainer && _paginationMarkTemplate ? &_paginationMarkTemplate(*_paginationContainer) : nullptr;
        eng::SceneObject& pageObject = catalog.Instantiate(offer.OfferKey, &_pageList->GetObject());
        // Dependencies are injected before the page's Initialize runs, so that it can use them.
        if (_diContainer) _diContainer->InjectGameObject(pageObject);
        _pageList->Add(pageObject, 0);
        auto* page = pageObject.GetComponent<OfferControllerBase>();
        if (!page) {
            eng::EngineLog::Error("The offer page " + offer.OfferKey + " has no offer controller");
            if (mark) eng::Engine::Current().DestroyImmediate(*mark);
            continue;
        }
        _paginationToggles.emplace_back(mark);
        _offerControllers.emplace_back(page);
        page->Initialize(offer.ProductIds);
        if (_hidesCloseButtons) page->HideCloseButton();
        // A purchase closes the strip; the bought page goes first, at once.
        page->OnPurchase = [this](OfferControllerBase& bought) {
            RemoveOffer(bought);
            Close();
            GetObject().SetActive(false);
            // Told last, so the subscriber finds the strip already emptied and hidden.
            if (OnPurchased) OnPurchased();
        };
    }
    // Every show starts on the first page, its new mark lit.
    if (_pageList->PageCount() > 0) _pageList->GoToPanel(0);
    // Build linked the row while it was empty; it is linked again now that this set's dots exist.
    if (_paginationContainer) _pageList->SetPagination(_paginationContainer.Get());
    GetObject().SetActive(true);
}

// The index must be valid in both lists. The dot or the page may already be gone, so each
// reference is checked before use.
void OfferContainer::RemoveAt(size_t index) {
    if (auto* mark = _paginationToggles[index].Get()) eng::Engine::Current().DestroyImmediate(*mark);
    if (auto* page = _offerControllers[index].Get()) {
        // The page is found by its object, not by the index given, because the page list keeps its
        // own numbering.
        for (int i = 0; _pageList && i < _pageList->PageCount(); ++i)
            if (_pageList->Page(i) == &page->GetObject()) {
                _pageList->Remove(i);
                break;
            }
        // Skipped when the object is already waiting to be destroyed, so it is not destroyed
        // twice.
        if (!page->GetObject().IsDestroyPending()) page->GetObject().Destroy();
    }
    _paginationToggles.erase(_paginationToggles.begin() + static_cast<std::ptrdiff_t>(index));
    _offerControllers.erase(_offerControllers.begin() + static_cast<std::ptrdiff_t>(index));
}

void OfferContainer::Close() {
    // Runs from the last page to the first, so erasing one does not shift those still to come:
    // three pages go as 2, 1, 0. The test comes before the decrement takes effect, which ends the
    // loop at zero although the index is unsigned.
    for (size_t i = _offerControllers.size(); i-- > 0;) RemoveAt(i);
}

void OfferContainer::RemoveOffer(OfferControllerBase& page) {
    auto it = std::find_if(_offerControllers.begin(), _offerControllers.end(),
                           [&](const eng::Ref<OfferControllerBase>& p) { return p.Get() == &page; });
    // A page that is not in the strip is ignored, so removing the same page again changes nothing.
    if (it == _offerControllers.end()) return;
    page.OnPurchase = nullptr;
    RemoveAt(static_cast<size_t>(it - _offerControllers.begin()));
    if (_offerControllers.empty()) GetObject().SetActive(false);
    // Going from three pages to two keeps the dots; going from two to one hides them.
    if (_offerControllers.size() == 1 && _paginationContainer) _paginationContainer->SetActive(false);
}

}  // namespace carrom
