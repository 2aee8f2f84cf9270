/*
 * Keeps one current tab among a row of buttons. Clicks and indexes both end in Select(TabButton&),
 * which deselects the old tab before selecting the new one. The main menu's panel adds back-key
 * messages and a callback to that step.
 */
#include "menus/tabs/TabPanel.h"

#include <algorithm>

#include "engine/di/Resolver.h"
#include "framework/ui/AddBackButtonActorMessage.h"
#include "framework/ui/RemoveBackButtonActorMessage.h"

namespace carrom {

int TabPanel::CurrentIndex() const {
    for (size_t i = 0; i < _buttons.size(); ++i)
        if (_buttons[i].Get() == _current.Get()) return static_cast<int>(i);
    return -1;
}

void TabPanel::OnCreated() {
    eng::Ref<TabPanel> self(this);
    // Only buttons added before creation are subscribed here.
    for (auto& ref : _buttons)
        if (auto* button = ref.Get())
            _subscriptions.push_back(button->OnSelect.Subscribe([self](TabButton& tab) {
                if (auto* panel = self.Get()) panel->Select(tab);
            }));
    if (!_buttons.empty() && SelectsFirstTabOnCreate()) Select(0);
}

void TabPanel::OnDestroyed() {
    for (auto& subscription : _subscriptions) subscription.Dispose();
    _subscriptions.clear();
}

void TabPanel::Select(int index) {
    if (_buttons.empty()) return;
    // With four tabs, -3 becomes 0 and 9 becomes 3.
    index = std::clamp(index, 0, static_cast<int>(_buttons.size()) - 1);
    if (auto* button = _buttons[size_t(index)].Get()) Select(*button);
}

void TabPanel::Select(TabButton& button) {
    if (_current.Get() == &button) return;
    if (auto* current = _current.Get()) current->Deselect();
    // Stored before the button is selected, so code that reacts to the selection already sees the
    // new current tab.
    _current = &button;
    button.Select();
}

void MainMenuTabPanel::Construct(eng::Resolver& resolver) {
    _eventBus = resolver.Get<IEventBus>();
}

void MainMenuTabPanel::Select(int index) {
    TabPanel::Select(index);
}

// TabPanel::Select(int) calls this override, so indexes, clicks and the back key all announce. It
// also runs when the tab was already current.
void MainMenuTabPanel::Select(TabButton& button) {
    TabPanel::Select(button);
    Announce();
    if (_onSelected) _onSelected();
}

void MainMenuTabPanel::Announce() {
    if (!_eventBus) return;
    if (CurrentIndex() > 0)
        _eventBus->Post(AddBackButtonActorMessage(*this));
    else
        _eventBus->Post(RemoveBackButtonActorMessage(*this));
}

void MainMenuTabPanel::OnDestroyed() {
    TabPanel::OnDestroyed();
    // Takes the panel off the back-key stack whichever tab was showing.
    if (_eventBus) _eventBus->Post(RemoveBackButtonActorMessage(*this));
}

}  // namespace carrom
