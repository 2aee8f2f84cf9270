/*
 * Recomputes the camera's size on each update, so a changed screen or safe area takes effect
 * without any notification.
 */
#include "menus/widgets/CameraSizeController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"

namespace carrom {

void CameraSizeController::OnUpdate() {
    if (!_camera) _camera = GetObject().GetComponent<eng::Camera>();
    auto* camera = _camera.Get();
    if (!camera) return;
    eng::Rect safe = _safeAreaGetter ? _safeAreaGetter->GetSafeArea() : eng::Screen::SafeArea();
    float size =
        OrthographicSize(_screenWidthInPixels, _screenHeightInPixels, static_cast<float>(eng::Screen::Height()), safe);
    // Zero means the safe area has no width; the camera keeps its last size.
    if (size > 0) camera->SetOrthographicSize(size);
}

}  // namespace carrom
