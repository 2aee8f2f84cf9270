/*
 * Keeps the pressed state and turns it, with the interactable state, into a tint on the target
 * graphic. The header's late update calls UpdateVisual every frame, so changes in alpha groups or
 * colours show without a notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    // A control switched off while held must not come back looking pressed.
    if (!value) _pressed = false;
    UpdateVisual();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && AlphaGroup::AllowsInteraction(GetObject());
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = _target.Get()) return g;
    return GetObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _target = graphic;
    UpdateVisual();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    UpdateVisual();
}

void Selectable::OnDisabled() {
    _pressed = false;
    // Set directly, as UpdateVisual would apply the disabled tint to a component that is no longer
    // active.
    if (Graphic* g = TargetGraphic(); g && _transition == Transition::ColorTint) g->SetTintColor(Color::White());
}

void Selectable::UpdateVisual() {
    if (_transition != Transition::ColorTint) return;
    Graphic* g = TargetGraphic();
    if (!g) return;
    // Disabled wins over pressed.
    Color tint = !IsInteractable() ? _colors.disabled : _pressed ? _colors.pressed : _colors.normal;
    float m = _colors.colorMultiplier;
    g->SetTintColor({Clamp01(tint.r * m), Clamp01(tint.g * m), Clamp01(tint.b * m), Clamp01(tint.a * m)});
}

}  // namespace eng
