/*
 * Turns slider events and pointer drags into the Invoke calls of the base class. SetupSlider hooks
 * up one slider at a time, while a drag runs through OnBeginDrag, OnDrag and OnEndDrag, which
 * share _dragStarted and _startPosition. The drag switch is kept on the touch area and read afresh
 * at each step, so turning it off in the middle of a drag stops both the aiming and the release.
 */
#include "match/striker/PlayerInputModule.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/WorldHitArea.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "framework/core/CameraExtenstion.h"
#include "framework/core/InteractiveObject.h"
#include "match/striker/SliderView.h"

namespace carrom {

void PlayerInputModule::OnCreated() {
    if (!_camera) _camera = eng::Camera::Main();
}

eng::Camera* PlayerInputModule::GetCamera() {
    // The striker may be built before the scene's camera; then the camera is found at the first touch.
    if (!_camera) _camera = eng::Camera::Main();
    return _camera.Get();
}

bool PlayerInputModule::IsStrikerEnabled() const {
    eng::WorldHitArea* collider = _collider.Get();
    return collider && collider->Enabled();
}

void PlayerInputModule::SetupSlider(SliderView* sliderView) {
    // Has to run while _sliderView still names the old view, because the value listener is removed
    // through it. Without this a second setup would deliver events twice.
    RemoveSliderListeners();
    _sliderView = sliderView;
    if (!sliderView) return;
    // The callbacks hold a Ref and test it before use, so one that arrives after the module is
    // gone does nothing.
    eng::Ref<PlayerInputModule> self(this);
    if (eng::Slider* slider = sliderView->Slider())
        _valueListener = slider->OnValueChanged().AddListener([self](float value) {
            if (self) self->InvokeSliderMove(value);
        });
    if (InteractiveObject* interactive = sliderView->Interactive()) {
        _pointerDownSubscription = interactive->onPointerDown.Subscribe([self](eng::PointerEventData&) {
            if (self) self->InvokeSliderBegin(self->SliderValue());
        });
        _pointerUpSubscription = interactive->onPointerUp.Subscribe([self](eng::PointerEventData&) {
            if (self) self->InvokeSliderFinish(self->SliderValue());
        });
    }
}

void PlayerInputModule::RemoveSliderListeners() {
    if (SliderView* view = _sliderView.Get())
        if (eng::Slider* slider = view->Slider(); slider && _valueListener)
            slider->OnValueChanged().RemoveListener(_valueListener);
    // Zero means no listener, so a repeated call skips the removal.
    _valueListener = 0;
    _pointerDownSubscription.Dispose();
    _pointerUpSubscription.Dispose();
}

float PlayerInputModule::SliderValue() const {
    SliderView* view = _sliderView.Get();
    return view ? view->Value() : 0.0f;
}

void PlayerInputModule::SetStrikerEnabled(bool value) {
    if (eng::WorldHitArea* collider = _collider.Get()) collider->SetEnabled(value);
}

void PlayerInputModule::SetSliderEnabled(bool value) {
    // With the control flag off, requests to enable are ignored as well as requests to disable,
    // and the slider keeps its state.
    if (!_controlSliderInteraction) return;
    if (SliderView* view = _sliderView.Get()) view->SetInteractable(value);
}

void PlayerInputModule::OnBeginDrag(eng::PointerEventData& /*data*/) {
    // A drag that begins while the drag input is off stays dead, even if the input comes on meanwhile.
    _dragStarted = IsStrikerEnabled();
    // Fixed once for each drag, so the pull is measured from one point throughout.
    if (_dragStarted) _startPosition = GetTransform().Position();
}

void PlayerInputModule::OnDrag(eng::PointerEventData& data) {
    if (!_dragStarted || !IsStrikerEnabled()) return;
    eng::Camera* camera = GetCamera();
    if (!camera) return;
    eng::Vec3 finger = CameraExtenstion::ScreenToWorld(*camera, {data.position.x, data.position.y, 0});
    // The aim points away from the finger: a start at (1, 0) and a finger at (1, -2) give (0, 2),
    // so pulling down shoots up.
    InvokeDirectionChanged(_startPosition - finger, true);
}

void PlayerInputModule::OnEndDrag(eng::PointerEventData& /*data*/) {
    // The flag is cleared before the enabled test, so a drag that ends while input is off leaves
    // nothing started behind.
    bool started = std::exchange(_dragStarted, false);
    if (!started || !IsStrikerEnabled()) return;
    InvokeRelease();
}

}  // namespace carrom
