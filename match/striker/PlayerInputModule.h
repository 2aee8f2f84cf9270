#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/WorldHitArea.h"
#include "engine/reactive/Subscription.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiEvent.h"
#include "match/striker/StrikerInputModule.h"

namespace carrom {

class SliderView;

// The human player's touches: the slider moves the striker, and a drag that starts on the striker's
// touch area pulls it back like a sling. The aim is the vector from the finger to the striker; lifting
// the finger releases it. The touch area's enabled flag is the switch of the drag input.
class PlayerInputModule final : public StrikerInputModule,
                                public eng::IBeginDragHandler,
                                public eng::IDragHandler,
                                public eng::IEndDragHandler {
public:
    // The camera that turns the finger into a world point; the main camera when none is set.
    void SetCamera(eng::Camera* camera) { _camera = camera; }
    void SetCollider(eng::WorldHitArea& collider) { _collider = collider; }
    eng::WorldHitArea* Collider() const { return _collider.Get(); }
    // Whether this module switches the slider on and off.
    bool ControlSliderInteraction() const { return _controlSliderInteraction; }
    void SetControlSliderInteraction(bool value) { _controlSliderInteraction = value; }
    bool IsStrikerEnabled() const;

    // Listens to the slider: a value change is a move, the finger going down and up begin and finish.
    void SetupSlider(SliderView* sliderView);

    void SetStrikerEnabled(bool value) override;
    void SetSliderEnabled(bool value) override;

    void OnBeginDrag(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData& data) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override { RemoveSliderListeners(); }

private:
    eng::Camera* GetCamera();
    void RemoveSliderListeners();
    float SliderValue() const;

    eng::Ref<eng::Camera> _camera;
    eng::Ref<eng::WorldHitArea> _collider;
    bool _controlSliderInteraction = true;
    eng::Ref<SliderView> _sliderView;
    eng::Vec3 _startPosition;
    bool _dragStarted = false;

    eng::ListenerId _valueListener = 0;
    eng::Subscription _pointerDownSubscription;
    eng::Subscription _pointerUpSubscription;
};

}  // namespace carrom
