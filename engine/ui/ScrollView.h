#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class RectTransform;

// A content rectangle moved inside a viewport by dragging (and the mouse wheel), gliding on with
// inertia after a release and kept inside the viewport. Normalised positions run 0..1 per axis, with
// vertical 1 at the top and horizontal 0 at the left. The value-changed listeners hear of every
// move, also those made by code (a ScrollTo, a position set, the content resized): changes through
// this component are reported at once, others by the frame's late update. The content's parent is
// expected to be the viewport (or share its scale), as pointer moves are applied to the content's
// anchored position one to one.
class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    // Its own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType GetMovementType() const { return _movement; }
    void SetMovementType(MovementType type) { _movement = type; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    // The share of the speed left after one second of gliding.
    float DecelerationRate() const { return _deceleration; }
    void SetDecelerationRate(float rate) { _deceleration = Clamp01(rate); }
    // Content units per wheel notch.
    float ScrollSensitivity() const { return _sensitivity; }
    void SetScrollSensitivity(float value) { _sensitivity = value; }

    Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // `distance` in viewport units as a share of the scrollable length along `axis` (0 x, 1 y); 0 when
    // the content does not exceed the view, so no scroll is asked for.
    float NormalizeScrollDistance(int axis, float distance) const;
    // Moves at once so that the centre of `target` comes to the centre of the view, as far as the
    // content reaches, along each scrolling axis.
    void ScrollTo(const RectTransform& target);

    UiEvent<Vec2>& OnValueChanged() { return _onValueChanged; }
    UiEvent<const PointerEventData&>& OnBeginDragEvent() { return _onBeginDrag; }
    UiEvent<const PointerEventData&>& OnEndDragEvent() { return _onEndDrag; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void OnLateUpdate() override;
    void OnDisabled() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    void UpdateBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalized(int axis, float value);
    void NotifyIfChanged();
    // Takes the state before a change made here as the last one reported.
    void RememberState();
    bool LocalPointer(const PointerEventData& data, Vec2& local) const;

    Ref<RectTransform> _content, _viewport;
    bool _horizontal = true, _vertical = true;
    MovementType _movement = MovementType::Clamped;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _deceleration = 0.135f;
    float _sensitivity = 60;
    Vec2 _velocity;
    bool _dragging = false;
    Vec2 _pointerStart, _contentStart;
    mutable Bounds _view, _contentBounds;
    Bounds _prevView, _prevContent;
    Vec2 _prevPosition;
    bool _hasPrev = false;
    UiEvent<Vec2> _onValueChanged;
    UiEvent<const PointerEventData&> _onBeginDrag, _onEndDrag;
};

}  // namespace eng
