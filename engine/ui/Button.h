#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A tap on it (press and release on it, without a drag between) calls the click listeners while it
// is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<>& OnClick() { return _onClick; }
    void OnPointerClick(PointerEventData& data) override;

private:
    UiEvent<> _onClick;
};

}  // namespace eng
