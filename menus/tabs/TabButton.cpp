/*
 * Turns a click on the object's button into OnSelect and applies the selected state to the tab's
 * objects and page. The click itself selects nothing; whoever listens to OnSelect decides.
 */
#include "menus/tabs/TabButton.h"

namespace carrom {

void TabButton::OnCreated() {
    _button = GetObject().GetComponent<eng::Button>();
    if (auto* button = _button.Get()) {
        eng::Ref<TabButton> self(this);
        _clickListener = button->OnClick().AddListener([self] {
            if (auto* tab = self.Get()) tab->OnSelect.Raise(*tab);
        });
    }
}

void TabButton::OnDestroyed() {
    if (auto* button = _button.Get()) button->OnClick().RemoveListener(_clickListener);
}

void TabButton::SetSelected(bool value) {
    // Subscribers are notified even when the value stays the same.
    IsSelected.SetValueAndForceNotify(value);
    if (auto* selected = _selectedStateObject.Get()) selected->SetActive(value);
    if (auto* unselected = _defaultStateObject.Get()) unselected->SetActive(!value);
    if (auto* page = _page.Get()) page->SetActive(value);
}

}  // namespace carrom
