#pragma once
#include <functional>
#include <memory>
#include <string>

#include "chests/cards/PowerCollector.h"
#include "engine/core/Ref.h"
#include "menus/inventory/InventoryButton.h"
#include "menus/inventory/InventoryPages.h"
#include "menus/screens/ScreenView.h"
#include "menus/screens/ScreenViewController.h"
#include "menus/tabs/TabPage.h"
#include "menus/tabs/TabPanel.h"

namespace carrom {

// The inventory's panel: its three pages, one shown at a time, and the collector of the power that the
// points go to.
// An inventory page as a tab: shown with its tab, and set up again from the save each time.
class InventoryTabPage final : public TabPage {
public:
    void SetOnShown(std::function<void()> onShown) { _onShown = std::move(onShown); }
    void SetActive(bool value) override {
        GetObject().SetActive(value);
        if (value && _onShown) _onShown();
    }

private:
    std::function<void()> _onShown;
};

class InventoryView final : public ScreenView {
public:
    void SetPages(eng::SceneObject* strikers, eng::SceneObject* powers, eng::SceneObject* pucks);
    void SetTabPanel(carrom::TabPanel* tabPanel) { _tabPanel = tabPanel; }
    carrom::TabPanel* TabPanel() const { return _tabPanel.Get(); }
    // `caption` names what the collector is for, or says that every power is unlocked; `progress` is
    // what it hides then.
    void SetPowerCollector(carrom::PowerCollector* powerCollector, eng::Text* caption = nullptr,
                           eng::SceneObject* progress = nullptr) {
        _powerCollector = powerCollector;
        _powerCollectorCaption = caption;
        _powerCollectorProgress = progress;
    }
    // Shows the power being unlocked, or that none is left.
    void ShowPowerCollector(bool unlocking);
    carrom::PowerCollector* PowerCollector() const { return _powerCollector.Get(); }
    void ShowPage(InventoryTabType tab);
    InventoryTabType ShownPage() const;

private:
    eng::Ref<carrom::TabPanel> _tabPanel;
    eng::Ref<eng::SceneObject> _pages[3];
    eng::Ref<carrom::PowerCollector> _powerCollector;
    eng::Ref<eng::Text> _powerCollectorCaption;
    eng::Ref<eng::SceneObject> _powerCollectorProgress;
    InventoryTabType _shown = InventoryTabType::Striker;
};

// The inventory screen of the main menu: every striker, power and piece set, equipped, bought and
// upgraded here. The buttons live only while the screen is shown.
class InventoryController final : public ScreenViewController<InventoryView>, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override { _upgradeEngine = resolver.TryGet<UpgradeEngine>(); }
    void SetPages(StrikersViewController* strikers, PucksViewController* pucks, PowersViewController* powers);

    eng::Task<> ShowAsync() override;
    eng::Task<> HideAsync() override;
    void SelectTab(InventoryTabType tabType);
    // Where the back button leads (the main menu's home page).
    void SetOnBack(std::function<void()> onBack) { _onBack = std::move(onBack); }
    void Back() {
        if (_onBack) _onBack();
    }

    StrikersViewController* Strikers() const { return _strikers.Get(); }
    PucksViewController* Pucks() const { return _pucks.Get(); }
    PowersViewController* Powers() const { return _powers.Get(); }

protected:
    void OnInitialize() override {}
    void Initialize() override;

private:
    eng::Ref<StrikersViewController> _strikers;
    eng::Ref<PucksViewController> _pucks;
    eng::Ref<PowersViewController> _powers;
    std::shared_ptr<UpgradeEngine> _upgradeEngine;
    std::function<void()> _onBack;
};

}  // namespace carrom
