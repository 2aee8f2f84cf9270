#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"

namespace eng {

class Graphic;

struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

// Base of the controls: an interactable flag (also off while an alpha group above says so) and a
// colour tint of the target graphic for the pressed and disabled states.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Interactable, enabled and allowed by the alpha groups above.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    // The graphic on the same object when none is set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors) { _colors = colors; }
    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition) { _transition = transition; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void OnEnabled() override { UpdateVisual(); }
    void OnDisabled() override;
    void OnLateUpdate() override { UpdateVisual(); }
    void UpdateVisual();

private:
    bool _interactable = true;
    bool _pressed = false;
    Ref<Graphic> _target;
    ColorBlock _colors;
    Transition _transition = Transition::ColorTint;
};

}  // namespace eng
