#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace carrom::friends_ui {

// Shows or hides an object of a template, touching its active flag only when it changes.
inline void SetShown(eng::SceneObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

inline void SetShown(eng::Component* component, bool shown) {
    if (component) SetShown(&component->GetObject(), shown);
}

}  // namespace carrom::friends_ui
