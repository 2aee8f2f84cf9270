/*
 * Posts a set number of season points to the event bus on a click, and keeps its button inactive
 * from creation on. SetParts and OnCreated both hide it, so either may run first.
 */
#include "season/battlepass/ui/AddSeasonPointsDebugButton.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "season/battlepass/AddSeasonPointsMessage.h"

namespace carrom {

void AddSeasonPointsDebugButton::Construct(eng::Resolver& resolver) {
    Construct(resolver.TryGet<IEventBus>());
}

void AddSeasonPointsDebugButton::SetParts(eng::Button* button, eng::Text* amountText) {
    // A null button keeps the one already held; Hide then looks on this object if there is none.
    if (button) _button = button;
    _amountText = amountText;
    // Writes the amount again, since the label may have arrived after the amount was set.
    SetPointsAmount(_pointsAmount);
    Hide();
}

void AddSeasonPointsDebugButton::SetPointsAmount(int pointsAmount) {
    _pointsAmount = pointsAmount;
    if (auto* text = _amountText.Get()) text->SetText("+" + std::to_string(pointsAmount));
}

void AddSeasonPointsDebugButton::OnCreated() {
    Hide();
}

void AddSeasonPointsDebugButton::Hide() {
    if (!_button) _button = GetObject().GetComponent<eng::Button>();
    if (auto* button = _button.Get()) button->GetObject().SetActive(false);
}

void AddSeasonPointsDebugButton::OnClick() {
    if (_eventBus) _eventBus->Post(AddSeasonPointsMessage(_pointsAmount, false));
}

void AddSeasonPointsDebugButton::OnDestroyed() {
    if (auto* button = _button.Get()) button->OnClick().RemoveAllListeners();
}

}  // namespace carrom
