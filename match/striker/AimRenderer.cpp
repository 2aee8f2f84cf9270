/*
 * Common behaviour of the aim guides: turning towards the aim and switching on and off.
 */
#include "match/striker/AimRenderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace carrom {

void AimRenderer::SetDirection(eng::Vec2 direction) {
    eng::Transform& transform = GetTransform();
    eng::Vec3 euler = transform.EulerAngles();
    // Only z changes; x and y keep their angles. A direction of (0, 1) gives 90 degrees, and its
    // length plays no part.
    euler.z = std::atan2(direction.y, direction.x) * eng::Rad2Deg;
    transform.SetEulerAngles(euler);
}

void AimRenderer::SetVisible(bool value) {
    // Switches the whole scene object, not just its drawing.
    GetObject().SetActive(value);
}

}  // namespace carrom
