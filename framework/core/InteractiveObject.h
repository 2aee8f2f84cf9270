/*
 * Passes five engine pointer callbacks through Raise, which checks the flag and then hands the
 * same event data to the subscribers of the matching event.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandlers.h"
#include "engine/reactive/Event.h"

namespace carrom {

// Turns the pointer input that reaches this object into plain events. While `interactable` is false the
// input is dropped.
class InteractiveObject : public eng::Component,
                          public eng::IPointerDownHandler,
                          public eng::IPointerUpHandler,
                          public eng::IBeginDragHandler,
                          public eng::IDragHandler,
                          public eng::IEndDragHandler {
public:
    eng::Event<eng::PointerEventData&> onPointerDown;
    eng::Event<eng::PointerEventData&> onPointerUp;
    eng::Event<eng::PointerEventData&> onBeginDrag;
    eng::Event<eng::PointerEventData&> onDrag;
    eng::Event<eng::PointerEventData&> onEndDrag;
    // Read anew at each callback, and nothing is queued. Clearing it in mid-drag also drops the
    // end: a subscriber that heard onBeginDrag gets no onEndDrag unless the flag is set again
    // before the release.
    bool interactable = true;

    void OnPointerDown(eng::PointerEventData& data) override { Raise(onPointerDown, data); }
    void OnPointerUp(eng::PointerEventData& data) override { Raise(onPointerUp, data); }
    void OnBeginDrag(eng::PointerEventData& data) override { Raise(onBeginDrag, data); }
    void OnDrag(eng::PointerEventData& data) override { Raise(onDrag, data); }
    void OnEndDrag(eng::PointerEventData& data) override { Raise(onEndDrag, data); }

private:
    // The data goes on by reference, so a change made by one handler is seen by whoever reads it
    // next, the caller included.
    void Raise(const eng::Event<eng::PointerEventData&>& event, eng::PointerEventData& data) const {
        if (interactable && event.HandlerCount() > 0) event.Raise(data);
    }
};

}  // namespace carrom
