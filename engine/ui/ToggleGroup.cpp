/*
 * Keeps a list of toggles and switches them through Toggle::Set, which calls back into this group
 * to ask what is on and allowed. Those calls can also run listeners, so the loops that switch
 * several toggles work on a copy of the list.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace eng {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (auto& t : _toggles)
        if (t.Get() == &toggle) return;
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Also drops references whose toggle is gone.
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    auto toggles = _toggles;
    for (auto& ref : toggles) {
        Toggle* t = ref.Get();
        if (!t || t == &toggle || !t->IsOn()) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (auto& t : _toggles)
        if (t && t->IsOn()) on.push_back(t.Get());
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool allow = _allowSwitchOff;
    // Lent for the loop, since otherwise Set would turn the last toggle straight back on.
    _allowSwitchOff = true;
    auto toggles = _toggles;
    for (auto& ref : toggles)
        if (Toggle* t = ref.Get()) t->Set(false, sendCallback);
    _allowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
    if (_allowSwitchOff || AnyTogglesOn()) return;
    for (auto& ref : _toggles)
        if (Toggle* t = ref.Get(); t && t->IsActiveAndEnabled()) {
            // Returning at once matters, as a listener may have changed _toggles under the loop.
            t->SetIsOn(true);
            return;
        }
}

}  // namespace eng
