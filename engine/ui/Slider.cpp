/*
 * Maps a pointer position to a share of the slider's length, that share to a value, and the value
 * back to anchors of the fill and the handle. Pointer input and setters that can change the value
 * end in Set, which limits it, redraws and calls the listeners only on a real change. UpdateDrag
 * and UpdateVisuals both mirror the share for reversed directions, so the handle follows the
 * pointer.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

float AxisOf(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

Vec2 WithAxis(Vec2 v, int axis, float value) {
    if (axis == 0)
        v.x = value;
    else
        v.y = value;
    return v;
}

}  // namespace

float Slider::Clamped(float value) const {
    // Sorted, so a slider whose minimum exceeds its maximum still works.
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    float v = Clamp(value, lo, hi);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float value, bool sendCallback) {
    float v = Clamped(value);
    if (v == _value) {
        // The value may stay while its range changes: 5 in 0..10 fills half, but in 0..20 only a
        // quarter.
        UpdateVisuals();
        return;
    }
    _value = v;
    UpdateVisuals();
    if (sendCallback) _onValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const {
    if (Approximately(_min, _max)) return 0;
    // Also holds for a swapped range: 7.5 between 10 and 0 gives -2.5 / -10 = 0.25.
    return Clamp01((_value - _min) / (_max - _min));
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Lerp(_min, _max, Clamp01(value)));
}

void Slider::SetMinValue(float value) {
    _min = value;
    Set(_value, true);
}

void Slider::SetMaxValue(float value) {
    _max = value;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fill = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handle = rect;
    UpdateVisuals();
}

// Moves only the anchors along the slider's axis; those across it keep their values. At 0.3, a
// reversed slider fills 0.7..1 and puts its handle at 0.7.
void Slider::UpdateVisuals() {
    int axis = Axis();
    float v = NormalizedValue();
    if (RectTransform* fill = _fill.Get()) {
        Vec2 min = fill->AnchorMin(), max = fill->AnchorMax();
        if (Reversed()) {
            min = WithAxis(min, axis, 1 - v);
            max = WithAxis(max, axis, 1);
        } else {
            min = WithAxis(min, axis, 0);
            max = WithAxis(max, axis, v);
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handle.Get()) {
        float at = Reversed() ? 1 - v : v;
        handle->SetAnchors(WithAxis(handle->AnchorMin(), axis, at), WithAxis(handle->AnchorMax(), axis, at));
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = nullptr;
    // Measured in the parent because the handle itself moves with the value.
    if (RectTransform* h = _handle.Get()) area = h->ParentRect();
    if (!area)
        if (RectTransform* f = _fill.Get()) area = f->ParentRect();
    if (!area) area = &RectTransform::Of(GetObject());
    Vec2 local;
    if (!Canvas::ScreenPointToLocalPoint(*area, data.position, local)) return;
    int axis = Axis();
    Rect r = area->GetRect();
    float start = axis == 0 ? r.x : r.y, length = axis == 0 ? r.width : r.height;
    if (length <= 0) return;
    // With the area starting at -100 and 200 long, a pointer at 60 that took the handle 10 past
    // its centre gives (60 - 10 + 100) / 200 = 0.75.
    float t = Clamp01((AxisOf(local, axis) - _grabOffset - start) / length);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    // Clears the offset of an earlier grab, which would shift a press beside the handle.
    _grabOffset = 0;
    // Grabbing the handle keeps it under the finger where it was taken; elsewhere the value jumps there.
    if (RectTransform* h = _handle.Get()) {
        Vec2 local;
        if (Canvas::ScreenPointToLocalPoint(*h, data.position, local) && h->GetRect().Contains(local)) {
            Rect hr = h->GetRect();
            Vec2 centre = hr.Center();
            _grabOffset = AxisOf(local, Axis()) - AxisOf(centre, Axis());
            return;
        }
    }
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsInteractable()) return;
    UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // Lets the handle follow from the first movement instead of waiting for the drag threshold.
    data.useDragThreshold = false;
}

}  // namespace eng
