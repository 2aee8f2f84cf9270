/*
 * Links hit areas in the scene to the pointer router. An area joins the router's WorldHitRaycaster
 * when enabled and leaves it when disabled; Raycast turns the screen point into a world point
 * through the main camera and asks each listed area whether it contains it.
 */
#include "engine/input/WorldHitArea.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerRouter.h"
#include "engine/input/WorldHitRaycaster.h"
#include "engine/render/Camera.h"

namespace eng {

void WorldHitArea::SetCircle(float radius, Vec2 offset) {
    _shape = Shape::Circle;
    _radius = radius;
    _offset = offset;
}

void WorldHitArea::SetRect(Vec2 size, Vec2 offset) {
    _shape = Shape::Rect;
    _size = size;
    _offset = offset;
}

bool WorldHitArea::ContainsWorldPoint(Vec2 world) const {
    // Uses the object's own z, so its depth does not affect the test. Working in local units
    // applies the scale: radius 0.5 on an object scaled by 2 reaches 1 world unit. Edges count as
    // inside.
    Vec3 local = GetTransform().InverseTransformPoint({world.x, world.y, GetTransform().Position().z});
    Vec2 p = Vec2{local.x, local.y} - _offset;
    if (_shape == Shape::Circle) return p.SqrMagnitude() <= _radius * _radius;
    return std::abs(p.x) <= _size.x * 0.5f && std::abs(p.y) <= _size.y * 0.5f;
}

void WorldHitArea::OnEnabled() {
    Engine::Current().Service<PointerRouter>().WorldHits().Add(*this);
}

void WorldHitArea::OnDisabled() {
    // The router may already be gone here, and then there is no list to leave.
    if (auto* router = Engine::Current().FindService<PointerRouter>()) router->WorldHits().Remove(*this);
}

void WorldHitRaycaster::Add(WorldHitArea& area) {
    if (std::find(_areas.begin(), _areas.end(), &area) == _areas.end()) _areas.push_back(&area);
}

void WorldHitRaycaster::Remove(WorldHitArea& area) {
    std::erase(_areas, &area);
}

void WorldHitRaycaster::Raycast(Vec2 screen, std::vector<RaycastResult>& hits) {
    Camera* camera = Camera::Main();
    if (!camera || _areas.empty()) return;
    Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    for (size_t i = 0; i < _areas.size(); ++i) {
        WorldHitArea* area = _areas[i];
        if (!area->IsActiveAndEnabled() || !area->ContainsWorldPoint(world.XY())) continue;
        RaycastResult hit;
        hit.object = &area->GetObject();
        hit.module = this;
        hit.worldPosition = {world.x, world.y, area->GetTransform().Position().z};
        hit.screenPosition = screen;
        hit.sortingLayer = area->SortingLayer();
        hit.sortingOrder = area->SortingOrder();
        // Among areas with equal sorting, the one enabled last lies on top.
        hit.depth = int(i);
        hits.push_back(hit);
    }
}

}  // namespace eng
