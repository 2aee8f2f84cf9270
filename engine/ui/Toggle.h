#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Graphic;
class ToggleGroup;

// An on/off control; its mark graphic shows while on. In a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    // Listeners hear of a real change only, and only when `sendCallback`.
    void Set(bool value, bool sendCallback);
    UiEvent<bool>& OnValueChanged() { return _onValueChanged; }

    Graphic* Mark() const { return _mark.Get(); }
    void SetMark(Graphic* graphic);
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDestroyed() override;

private:
    void ShowMark();

    bool _isOn = false;
    UiEvent<bool> _onValueChanged;
    Ref<Graphic> _mark;
    Ref<ToggleGroup> _group;
};

}  // namespace eng
