#include "menus/inventory/InventoryController.h"

#include <string>

namespace carrom {

void InventoryView::SetPages(eng::SceneObject* strikers, eng::SceneObject* powers, eng::SceneObject* pucks) {
    _pages[0] = eng::Ref<eng::SceneObject>(strikers);
    _pages[1] = eng::Ref<eng::SceneObject>(powers);
    _pages[2] = eng::Ref<eng::SceneObject>(pucks);
}

void InventoryView::ShowPage(InventoryTabType tab) {
    _shown = tab;
    for (int i = 0; i < 3; ++i)
        if (auto* page = _pages[i].Get()) page->SetActive(i == static_cast<int>(tab));
}

void InventoryController::SetPages(StrikersViewController* strikers, PucksViewController* pucks,
                                   PowersViewController* powers) {
    _strikers = eng::Ref<StrikersViewController>(strikers);
    _pucks = eng::Ref<PucksViewController>(pucks);
    _powers = eng::Ref<PowersViewController>(powers);
    if (auto* view = View(); view && strikers) strikers->SetPowerCollector(view->PowerCollector());
}

// Every show builds the pages afresh, so the order follows what changed since.
void InventoryController::Initialize() {
    if (auto* strikers = _strikers.Get()) strikers->Initialize(true);
    if (auto* pucks = _pucks.Get()) pucks->Initialize(true);
    if (auto* powers = _powers.Get()) powers->Initialize(true);
    if (auto* view = View(); view && view->PowerCollector()) view->PowerCollector()->Initialize();
    ScreenViewController<InventoryView>::Initialize();
}

eng::Task<> InventoryController::ShowAsync() {
    co_await ScreenViewController<InventoryView>::ShowAsync();
    if (auto* view = View()) view->ShowPage(view->ShownPage());
}

eng::Task<> InventoryController::HideAsync() {
    co_await ScreenViewController<InventoryView>::HideAsync();
    if (auto* strikers = _strikers.Get()) strikers->Clear();
    if (auto* pucks = _pucks.Get()) pucks->Clear();
    if (auto* powers = _powers.Get()) powers->Clear();
}

void InventoryController::SelectTab(InventoryTabType tabType) {
    if (auto* view = View()) view->ShowPage(tabType);
    switch (tabType) {
        case InventoryTabType::Striker:
            if (auto* page = _strikers.Get()) page->Initialize(false);
            break;
        case InventoryTabType::Pucks:
            if (auto* page = _pucks.Get()) page->Initialize(false);
            break;
        case InventoryTabType::Power:
            if (auto* page = _powers.Get()) page->Initialize(false);
            break;
    }
}

}  // namespace carrom
