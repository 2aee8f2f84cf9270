#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class RectTransform;

// A value between a minimum and a maximum, set by pressing and dragging along the slider. The fill
// rectangle stretches from the start to the value; the handle's anchors stand at the value, inside
// the handle's parent, which is also the area that pointer positions are measured in.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    // Moves the slider without calling the value listeners (code moving the striker must not feed back).
    void SetValueWithoutNotify(float value) { Set(value, false); }
    void Set(float value, bool sendCallback);
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    UiEvent<float>& OnValueChanged() { return _onValueChanged; }

    float MinValue() const { return _min; }
    void SetMinValue(float value);
    float MaxValue() const { return _max; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);

    RectTransform* FillRect() const { return _fill.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handle.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

private:
    float Clamped(float value) const;
    int Axis() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);

    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fill, _handle;
    float _grabOffset = 0;
    UiEvent<float> _onValueChanged;
};

}  // namespace eng
