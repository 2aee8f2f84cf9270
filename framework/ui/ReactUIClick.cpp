/*
 * Looks for a new press each frame, raycasts the UI at that point and raises the event unless a
 * hit object's id is in the set built at creation. While no pointer router is found, presses are
 * dropped.
 */
#include "framework/ui/ReactUIClick.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace carrom {

eng::PointerRouter* ReactUIClick::EventSystem() {
    // The event system is an engine service: it outlives every scene object.
    if (!_eventSystem) _eventSystem = eng::Engine::Current().FindService<eng::PointerRouter>();
    return _eventSystem;
}

void ReactUIClick::OnCreated() {
    for (const auto& object : _notReactObjects)
        if (object) _notReactObjectHash.insert(object->GetInstanceId());
    _eventSystem = eng::Engine::Current().FindService<eng::PointerRouter>();
}

void ReactUIClick::OnUpdate() {
    // Touch goes first, so a touch that is also reported as a mouse press is not tested twice.
    if (eng::Input::TouchCount() > 0) {
        const eng::Touch& touch = eng::Input::GetTouch(0);
        if (touch.phase == eng::TouchPhase::Began) Test(touch.position);
    } else if (eng::Input::GetMouseButtonDown(0)) {
        Test(eng::Input::MousePosition());
    }
}

void ReactUIClick::Test(eng::Vec2 screenPosition) {
    eng::PointerRouter* eventSystem = EventSystem();
    if (!eventSystem) return;
    _hits.clear();
    eventSystem->RaycastAll(screenPosition, _hits);
    for (const eng::RaycastResult& hit : _hits)
        if (hit.object && _notReactObjectHash.contains(hit.object->GetInstanceId())) return;
    _onReact.Raise();
}

}  // namespace carrom
