#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/Subscription.h"
#include "framework/core/IEventBus.h"
#include "framework/ui/IBackButtonActor.h"
#include "menus/tabs/TabButton.h"

namespace carrom {

// A row of tabs of which exactly one is selected from the panel's creation on; the first is the default.
class TabPanel : public eng::Component {
public:
    void AddButton(TabButton& button) { _buttons.emplace_back(&button); }
    TabButton* Current() const { return _current.Get(); }
    int CurrentIndex() const;

    // Clamped into the tabs' range.
    virtual void Select(int index);
    template <class E>
    requires std::is_enum_v<E>
    void Select(E enumIndex) { Select(static_cast<int>(enumIndex)); }
    // Selecting the current tab changes nothing.
    virtual void Select(TabButton& button);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // A panel whose owner picks the tab after filling it selects none when it is created.
    virtual bool SelectsFirstTabOnCreate() const { return true; }

private:
    std::vector<eng::Ref<TabButton>> _buttons;
    eng::Ref<TabButton> _current;
    std::vector<eng::Subscription> _subscriptions;
};

// The main menu's tabs: while a tab other than the first is shown the panel is on the back-key stack,
// and back returns to the first tab before the menu can ask to quit.
class MainMenuTabPanel final : public TabPanel, public IBackButtonActor, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetEventBus(std::shared_ptr<IEventBus> bus) { _eventBus = std::move(bus); }
    // Called after every selection, by a tap or by the code.
    void SetOnSelected(std::function<void()> onSelected) { _onSelected = std::move(onSelected); }

    using TabPanel::Select;
    void Select(int index) override;
    void Select(TabButton& button) override;
    void DoOnBackButton() override { TabPanel::Select(0); }

protected:
    void OnDestroyed() override;

private:
    void Announce();

    std::shared_ptr<IEventBus> _eventBus;
    std::function<void()> _onSelected;
};

}  // namespace carrom
