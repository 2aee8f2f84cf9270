/*
 * Holds an on/off state and keeps the mark's tint and the group in step with it. Clicks and
 * setters go through Set, which stores the state first, lets the group react, then redraws the
 * mark and tells listeners.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

void Toggle::Set(bool value, bool sendCallback) {
    if (_isOn == value) return;
    _isOn = value;
    ToggleGroup* group = _group.Get();
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // Switching off the last toggle that is on is undone here when the group forbids it: this
        // one already reads as off, so AnyTogglesOn finds none.
        if (_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            _isOn = true;
            group->NotifyToggleOn(*this, sendCallback);
        }
    }
    ShowMark();
    // After such an undo _isOn no longer equals value, so listeners hear nothing.
    if (sendCallback && _isOn == value) _onValueChanged.Invoke(_isOn);
}

void Toggle::SetMark(Graphic* graphic) {
    _mark = graphic;
    ShowMark();
}

void Toggle::ShowMark() {
    if (Graphic* g = _mark.Get()) g->SetTintColor({1, 1, 1, _isOn ? 1.0f : 0.0f});
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(*this);
    _group = group;
    if (group) {
        group->RegisterToggle(*this);
        if (_isOn && IsActiveAndEnabled()) group->NotifyToggleOn(*this, false);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnDestroyed() {
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(*this);
}

}  // namespace eng
