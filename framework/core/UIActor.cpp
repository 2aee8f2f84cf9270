/*
 * Caches the object's rectangle at creation; UiRect looks it up itself while the reference is
 * still empty.
 */
#include "framework/core/UIActor.h"

#include "engine/core/SceneObject.h"

namespace carrom {

eng::RectTransform& UIActor::UiRect() {
    if (!_uiRect) _uiRect = &eng::RectTransform::Of(GetObject());
    return *_uiRect;
}

void UIActor::OnCreated() {
    _uiRect = &eng::RectTransform::Of(GetObject());
}

}  // namespace carrom
