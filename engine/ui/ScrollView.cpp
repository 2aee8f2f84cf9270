/*
 * Turns drags, wheel turns and requests from code into an anchored position for the content.
 * UpdateBounds measures view and content in the viewport's local space; CalculateOffset and the
 * normalised positions read those cached bounds, so they must be measured again after anything
 * moves. Drags only write the position, while OnLateUpdate glides, springs back and measures the
 * drag's speed. NotifyIfChanged compares against the _prev fields, which also serve as the
 * position at the last report when that speed is worked out.
 */
#include "engine/ui/ScrollView.h"

#include <array>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
// Accepts temporaries such as the result of Size(), which the non-const overload above cannot bind
// to.
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Critically damped spring: moves towards the target without swinging, and carries its speed
// between calls through `velocity`. `decay` approximates exp(-x) with a polynomial, so a long
// frame stays stable. With smoothTime 0.1 and dt 0.02, omega is 20, x is 0.4 and decay about 0.67;
// from rest 10 units short of the target, one step leaves about 9.4.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // A step that would pass the target ends on it with no speed left, so the spring cannot
    // overshoot.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

// Turns the distance pulled past an edge into the distance shown. It starts at about 0.55 of the
// pull and flattens out below the view's size: 100 units in a 400 unit view show as about 48. The
// sign is kept, and a view without size gives 0 instead of a division by zero.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollView::SetContent(RectTransform* content) {
    _content = content;
    // Makes the next comparison take the new content's state as its base, instead of reporting the
    // swap as a scroll.
    _hasPrev = false;
}

void ScrollView::SetViewport(RectTransform* viewport) {
    _viewport = viewport;
}

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return &RectTransform::Of(GetObject());
}

// Const because the bounds are mutable caches, which lets the const getters refresh them before
// reading. All four corners go through the world into viewport space, so the result is an
// axis-aligned box even for a rotated content.
void ScrollView::UpdateBounds() const {
    RectTransform* viewport = Viewport();
    Rect vr = viewport->GetRect();
    _view = {{vr.x, vr.y}, {vr.XMax(), vr.YMax()}};
    RectTransform* content = _content.Get();
    if (!content) {
        _contentBounds = {};
        return;
    }
    std::array<Vec3, 4> corners;
    content->GetWorldCorners(corners);
    Mat4 toView = viewport->GetTransform().WorldToLocalMatrix();
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (auto& c : corners) {
        Vec3 p = toView.MultiplyPoint(c);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // Content smaller than the view counts as as large as the view, placed by its pivot.
    Vec2 size = max - min, centre = (min + max) * 0.5f, viewSize = _view.Size();
    Vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(viewSize, axis) - At(size, axis);
        if (excess > 0) {
            // Grows the box away from the pivot. A content 100 high with its pivot at the top, in
            // a view 400 high, has an excess of 300: the centre drops by 150 and the top edge
            // stays where it was.
            At(centre, axis) -= excess * (At(pivot, axis) - 0.5f);
            At(size, axis) = At(viewSize, axis);
        }
    }
    _contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// Gives the correction to add to a move of `delta` so that no gap opens between content and view.
// With the view at 0..400 and the content at -100..500, a move of +150 puts the left edge at 50
// and yields -50. `delta` counts from the position at which the bounds were last measured. A
// locked axis yields 0.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (_movement == MovementType::Unrestricted) return offset;
    Vec2 min = _contentBounds.min, max = _contentBounds.max;
    if (_horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > _view.min.x)
            offset.x = _view.min.x - min.x;
        else if (max.x < _view.max.x)
            offset.x = _view.max.x - max.x;
    }
    if (_vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < _view.max.y)
            offset.y = _view.max.y - max.y;
        else if (min.y > _view.min.y)
            offset.y = _view.min.y - min.y;
    }
    return offset;
}

void ScrollView::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* content = _content.Get();
    if (!content) return;
    Vec2 current = content->AnchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (position != current) {
        content->SetAnchoredPosition(position);
        // Callers go on to use the cached bounds, which the move has just made stale.
        UpdateBounds();
    }
}

float ScrollView::HorizontalNormalizedPosition() const {
    UpdateBounds();
    // The length that lies outside the view. A content 1000 wide in a view of 400 hides 600; with
    // its left edge 150 before the view's, the result is 0.25. An overstretched content gives
    // values outside 0..1.
    float hidden = _contentBounds.Size().x - _view.Size().x;
    if (hidden <= 0) return _view.min.x > _contentBounds.min.x ? 1.0f : 0.0f;
    return (_view.min.x - _contentBounds.min.x) / hidden;
}

float ScrollView::VerticalNormalizedPosition() const {
    UpdateBounds();
    float hidden = _contentBounds.Size().y - _view.Size().y;
    if (hidden <= 0) return _view.min.y > _contentBounds.min.y ? 1.0f : 0.0f;
    return (_view.min.y - _contentBounds.min.y) / hidden;
}

// Must run before the position is written. Without it, the first change ever made would become the
// base in NotifyIfChanged and its listeners would not be called. Once a base exists this does
// nothing.
void ScrollView::RememberState() {
    if (_hasPrev || !_content) return;
    UpdateBounds();
    _prevView = _view;
    _prevContent = _contentBounds;
    _prevPosition = _content->AnchoredPosition();
    _hasPrev = true;
}

// Moves the content by the gap between where its lower edge is and where `value` wants it. With
// 600 hidden and the view starting at 0, a value of 0.25 wants the edge at -150. The value is not
// clamped, and NaN is ignored. Reporting is left to the callers, so setting both axes gives one
// call to the listeners.
void ScrollView::SetNormalized(int axis, float value) {
    RectTransform* content = _content.Get();
    if (!content || std::isnan(value)) return;
    RememberState();
    UpdateBounds();
    float hidden = At(_contentBounds.Size(), axis) - At(_view.Size(), axis);
    float minPosition = At(_view.min, axis) - value * hidden;
    Vec2 position = content->AnchoredPosition();
    float target = At(position, axis) + minPosition - At(_contentBounds.min, axis);
    if (std::abs(At(position, axis) - target) > 0.01f) {
        At(position, axis) = target;
        content->SetAnchoredPosition(position);
        // Otherwise the old glide would carry the content away from the position just set.
        At(_velocity, axis) = 0;
        UpdateBounds();
    }
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(0, value);
    NotifyIfChanged();
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    SetNormalized(1, value);
    NotifyIfChanged();
}

void ScrollView::SetNormalizedPosition(Vec2 value) {
    SetNormalized(0, value.x);
    SetNormalized(1, value.y);
    NotifyIfChanged();
}

float ScrollView::NormalizeScrollDistance(int axis, float distance) const {
    UpdateBounds();
    float hidden = At(_contentBounds.Size(), axis) - At(_view.Size(), axis);
    // Content that fits the view has nowhere to scroll; dividing by its zero length would give NaN.
    return hidden > 1e-4f ? distance / hidden : 0.0f;
}

void ScrollView::ScrollTo(const RectTransform& target) {
    if (!_content) return;
    RectTransform* view = Viewport();
    Rect viewRect = view->GetRect();
    std::array<Vec3, 4> corners;
    target.GetWorldCorners(corners);
    Mat4 toView = view->GetTransform().WorldToLocalMatrix();
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (auto& c : corners) {
        Vec3 p = toView.MultiplyPoint(c);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    Vec2 centre = (min + max) * 0.5f;
    if (_vertical) {
        float d = viewRect.Center().y - centre.y;
        // A target centred 150 below the view's centre gives d = 150; with 600 hidden the position
        // falls by 0.25, towards the bottom. The clamp stops at the content's ends when the target
        // lies too near an edge to be centred.
        SetNormalized(1, Clamp01(VerticalNormalizedPosition() - NormalizeScrollDistance(1, d)));
    }
    if (_horizontal) {
        float d = viewRect.Center().x - centre.x;
        SetNormalized(0, Clamp01(HorizontalNormalizedPosition() - NormalizeScrollDistance(0, d)));
    }
    NotifyIfChanged();
}

void ScrollView::NotifyIfChanged() {
    RectTransform* content = _content.Get();
    if (!content) return;
    UpdateBounds();
    Vec2 position = content->AnchoredPosition();
    // Bounds are compared as well as the position, since a resize changes the normalised position
    // without moving the content.
    if (_hasPrev && _view == _prevView && _contentBounds == _prevContent && position == _prevPosition) return;
    bool first = !_hasPrev;
    // Stored before the listeners run, so a listener that scrolls again is compared with this
    // state and not with the old one.
    _prevView = _view;
    _prevContent = _contentBounds;
    _prevPosition = position;
    _hasPrev = true;
    if (!first) _onValueChanged.Invoke(NormalizedPosition());
}

bool ScrollView::LocalPointer(const PointerEventData& data, Vec2& local) const {
    return Canvas::ScreenPointToLocalPoint(*Viewport(), data.position, local);
}

void ScrollView::OnInitializePotentialDrag(PointerEventData&) {
    // Stops a running glide before the drag starts, even if no drag follows.
    _velocity = {};
}

void ScrollView::OnBeginDrag(PointerEventData& data) {
    if (!_content || !IsActiveAndEnabled()) return;
    UpdateBounds();
    // If the pointer has no local point the drag never starts: _dragging stays false, and OnDrag
    // and OnEndDrag then do nothing.
    if (!LocalPointer(data, _pointerStart)) return;
    RememberState();
    _contentStart = _content->AnchoredPosition();
    _dragging = true;
    _onBeginDrag.Invoke(data);
}

void ScrollView::OnDrag(PointerEventData& data) {
    if (!_dragging || !_content) return;
    Vec2 local;
    if (!LocalPointer(data, local)) return;
    UpdateBounds();
    // Counted from the start of the drag and not from the last event, so corrections at the edges
    // do not add up and the content meets the pointer again on the way back.
    Vec2 position = _contentStart + (local - _pointerStart);
    Vec2 offset = CalculateOffset(position - _content->AnchoredPosition());
    position += offset;
    if (_movement == MovementType::Elastic) {
        // `offset` has already put the content back at the edge; this lets it out again by the
        // damped share of the pull.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, _view.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, _view.Size().y);
    }
    // No report here: NotifyIfChanged would overwrite _prevPosition, from which OnLateUpdate
    // measures the drag's speed.
    SetContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData& data) {
    if (!_dragging) return;
    _dragging = false;
    _onEndDrag.Invoke(data);
}

void ScrollView::OnScroll(PointerEventData& data) {
    if (!_content || !IsActiveAndEnabled()) return;
    UpdateBounds();
    Vec2 delta = data.scrollDelta;
    delta.y *= -1;  // the wheel turned away from the user shows what lies above
    if (_vertical && !_horizontal) {
        // With one scrolling axis the stronger wheel direction drives it, so a plain vertical
        // wheel also moves a horizontal list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    RememberState();
    Vec2 position = _content->AnchoredPosition() + delta * _sensitivity;
    // Elastic content may be wheeled past its edge; OnLateUpdate then springs it back.
    if (_movement == MovementType::Clamped) position += CalculateOffset(position - _content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    NotifyIfChanged();
}

void ScrollView::OnLateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) return;
    UpdateBounds();
    float dt = Time::UnscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (!_dragging && dt > 0 && (offset != Vec2{} || _velocity != Vec2{})) {
        Vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (!(axis == 0 ? _horizontal : _vertical)) {
                At(_velocity, axis) = 0;
                continue;
            }
            if (_movement == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(_velocity, axis);
                At(position, axis) =
                    SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, _elasticity, dt);
                At(_velocity, axis) = std::abs(speed) < 1 ? 0 : speed;
            } else if (_inertia) {
                // The power makes the glide independent of the frame rate: at 0.135, a speed of
                // 1000 falls to 135 after one second, however many frames that takes. Below 1 unit
                // per second it is cut to 0, as it would otherwise never end.
                At(_velocity, axis) *= std::pow(_deceleration, dt);
                if (std::abs(At(_velocity, axis)) < 1) At(_velocity, axis) = 0;
                At(position, axis) += At(_velocity, axis) * dt;
            } else {
                At(_velocity, axis) = 0;
            }
        }
        if (_movement == MovementType::Clamped) {
            Vec2 clamp = CalculateOffset(position - content->AnchoredPosition());
            position += clamp;
            if (clamp.x != 0) _velocity.x = 0;
            if (clamp.y != 0) _velocity.y = 0;
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia && dt > 0) {
        Vec2 fresh = (content->AnchoredPosition() - _prevPosition) / dt;
        // Blends in a sixth of the new speed at 60 frames per second, and all of it from 0.1 s per
        // frame. Holding the pointer still before the release lets the speed fade, so the content
        // is not flung.
        _velocity = Vec2::Lerp(_velocity, fresh, std::min(1.0f, dt * 10));
    }
    // Last, because it replaces the _prevPosition that the speed above is measured from.
    NotifyIfChanged();
}

void ScrollView::OnDisabled() {
    _dragging = false;
    _velocity = {};
}

}  // namespace eng
