/*
 * Records enable and destroy requests on a component and hands the hooks they cause to the engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace eng {

Transform& Component::GetTransform() const {
    return _object->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    ++_activityStamp;
    if (!_object || !_object->ActiveInHierarchy()) return;
    Engine& engine = Engine::Current();
    if (enabled) {
        if (!_created) engine.RunCreated(*this);
        // OnCreated may have disabled the component or already enabled it, so both flags are read
        // again.
        if (_enabled && !_running) engine.RunEnabled(*this);
    } else {
        engine.RunDisabled(*this);
    }
}

void Component::Destroy() {
    if (_destroyPending || !IsAlive()) return;
    _destroyPending = true;
    Engine::Current().QueueDestroy(*this);
}

}  // namespace eng
