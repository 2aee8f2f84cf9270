#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/IEventBus.h"

namespace carrom {

// A developer's button on the season screen that adds season points, counted up as a mission's are.
// Shipped builds keep it hidden.
class AddSeasonPointsDebugButton final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<IEventBus> eventBus) { _eventBus = std::move(eventBus); }
    // Borrowed: the button (its own object's when not given) and the label that names the amount.
    void SetParts(eng::Button* button, eng::Text* amountText);
    void SetPointsAmount(int pointsAmount);
    int PointsAmount() const { return _pointsAmount; }
    eng::Button* Button() const { return _button.Get(); }

    // The button's click, bound by the screen that holds it.
    void OnClick();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Hide();

    eng::Ref<eng::Button> _button;
    eng::Ref<eng::Text> _amountText;
    int _pointsAmount = 0;
    std::shared_ptr<IEventBus> _eventBus;
};

}  // namespace carrom
