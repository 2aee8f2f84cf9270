/*
 * Runs the inventory screen with its three pages: strikers, powers and pucks. The controller
 * builds the pages on Initialize and empties them after hiding, while the view decides which page
 * object is active. SetPages has to come first, because the later steps work through the Refs it
 * stores and silently skip an empty one. It also hooks the tabs, so that showing one refreshes its
 * page.
 */
#include "menus/inventory/InventoryController.h"

#include <string>

#include "engine/ui/RectTransform.h"

namespace carrom {

// The slots follow the values of InventoryTabType (0, 1, 2), because ShowPage compares the slot
// number with the tab's value. The three parameters share one type, so swapped arguments would
// compile and open the wrong page.
void InventoryView::SetPages(eng::SceneObject* strikers, eng::SceneObject* powers, eng::SceneObject* pucks) {
    _pages[0] = eng::Ref<eng::SceneObject>(strikers);
    _pages[1] = eng::Ref<eng::SceneObject>(powers);
    _pages[2] = eng::Ref<eng::SceneObject>(pucks);
}

// Remembers the tab even without a panel, so that ShownPage has something to fall back on.
void InventoryView::ShowPage(InventoryTabType tab) {
    _shown = tab;
    if (auto* panel = _tabPanel.Get()) panel->Select(tab);
    // The panel leaves an already selected tab as it is; its page is shown all the same.
    for (int i = 0; i < 3; ++i)
        if (auto* page = _pages[i].Get()) page->SetActive(i == static_cast<int>(tab));
}

// Sets the full layout in both cases, so the line returns to its place beside the progress if a
// power can be unlocked again.
void InventoryView::ShowPowerCollector(bool unlocking) {
    if (auto* caption = _powerCollectorCaption.Get()) {
        caption->SetPlainText(unlocking ? "Next power" : "Every power unlocked");
        // Alone on the panel, the line stands in its middle.
        caption->SetAlignment(unlocking ? eng::TextAlignment::Left : eng::TextAlignment::Center);
        caption->SetFontSize(unlocking ? 24 : 34);
        eng::RectTransform::Of(caption->GetObject()).SetAnchoredPosition(unlocking ? eng::Vec2{70, 30} : eng::Vec2{});
        eng::RectTransform::Of(caption->GetObject()).SetSizeDelta(unlocking ? eng::Vec2{700, 30} : eng::Vec2{900, 50});
    }
    if (auto* progress = _powerCollectorProgress.Get()) progress->SetActive(unlocking);
}

// The panel's own index wins, since a tab can change there without ShowPage: index 1 gives Power.
// Without a panel, or with a negative index, the last tab given to ShowPage counts.
InventoryTabType InventoryView::ShownPage() const {
    const int index = _tabPanel ? _tabPanel->CurrentIndex() : -1;
    return index >= 0 ? static_cast<InventoryTabType>(index) : _shown;
}

void InventoryController::SetPages(StrikersViewController* strikers, PucksViewController* pucks,
                                   PowersViewController* powers) {
    _strikers = eng::Ref<StrikersViewController>(strikers);
    _pucks = eng::Ref<PucksViewController>(pucks);
    _powers = eng::Ref<PowersViewController>(powers);
    // The collector is taken from the view at this moment, so the view must already have it when
    // the pages are set.
    if (auto* view = View(); view && strikers) strikers->SetPowerCollector(view->PowerCollector());
    // A tab opened again refreshes its page's buttons without building them anew.
    auto refresh = [](auto* page) {
        // The page type is a template parameter here, hence the "template" keyword. The callback
        // holds a Ref, not the pointer, because the page may be gone by the time its tab is shown.
        if (auto* tab = page ? page->GetObject().template GetComponent<InventoryTabPage>() : nullptr)
            tab->SetOnShown([ref = eng::Ref(page)] {
                if (auto* p = ref.Get()) p->Initialize(false);
            });
    };
    refresh(strikers);
    refresh(pucks);
    refresh(powers);
}

// Every show builds the pages afresh, so the order follows what changed since.
void InventoryController::Initialize() {
    if (auto* strikers = _strikers.Get()) strikers->Initialize(true);
    if (auto* pucks = _pucks.Get()) pucks->Initialize(true);
    if (auto* powers = _powers.Get()) powers->Initialize(true);
    if (auto* view = View(); view && view->PowerCollector()) {
        view->PowerCollector()->Initialize();
        // Without an upgrade engine this counts as nothing left to unlock, and the progress is
        // hidden.
        view->ShowPowerCollector(_upgradeEngine && _upgradeEngine->HasPowersToUpgrade());
    }
    ScreenViewController<InventoryView>::Initialize();
}

eng::Task<> InventoryController::ShowAsync() {
    co_await ScreenViewController<InventoryView>::ShowAsync();
    // Applies the current tab again once the base show has finished, so exactly the page of that
    // tab is active.
    if (auto* view = View()) view->ShowPage(view->ShownPage());
}

eng::Task<> InventoryController::HideAsync() {
    // The pages are emptied only after the base hide has finished, so they keep their content
    // until then; the next Initialize builds them again.
    co_await ScreenViewController<InventoryView>::HideAsync();
    if (auto* strikers = _strikers.Get()) strikers->Clear();
    if (auto* pucks = _pucks.Get()) pucks->Clear();
    if (auto* powers = _powers.Get()) powers->Clear();
}

void InventoryController::SelectTab(InventoryTabType tabType) {
    if (auto* view = View()) view->ShowPage(tabType);
}

}  // namespace carrom
