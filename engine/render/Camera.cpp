/*
 * Registers enabled cameras with the RenderSystem and converts between screen pixels and world
 * units, using a mapping that View builds anew on each call from the screen size, position and
 * orthographic size.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"

namespace eng {

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().Service<RenderSystem>().MainCamera();
}

void Camera::OnEnabled() {
    Engine::Current().Service<RenderSystem>().AddCamera(*this);
}

void Camera::OnDisabled() {
    // FindService can yield null, in which case there is no list to leave.
    if (auto* rs = Engine::Current().FindService<RenderSystem>()) rs->RemoveCamera(*this);
}

ViewMapping Camera::View() const {
    float w = float(Screen::Width()), h = float(Screen::Height());
    Vec3 p = GetTransform().Position();
    // At 1000 pixels high and a size of 5, the scale is 1000 / (2 * 5) = 100 pixels per unit.
    return {{p.x, p.y}, h / (2 * _orthographicSize), w, h};
}

float Camera::UnitsPerPixel() const {
    return 2 * _orthographicSize / float(Screen::Height());
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 w = View().ScreenToWorld({screen.x, screen.y});
    // WorldToScreenPoint subtracts the same camera z, so a depth survives the round trip apart
    // from rounding.
    return {w.x, w.y, GetTransform().Position().z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 s = View().WorldToScreen(world);
    return {s.x, s.y, world.z - GetTransform().Position().z};
}

Rect Camera::ViewRect() const {
    ViewMapping v = View();
    float halfW = v.screenWidth * 0.5f / v.pixelsPerUnit, halfH = _orthographicSize;
    return {v.center.x - halfW, v.center.y - halfH, 2 * halfW, 2 * halfH};
}

}  // namespace eng
