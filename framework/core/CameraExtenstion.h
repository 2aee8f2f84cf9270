#pragma once
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace carrom {

class CameraExtenstion {
public:
    // The camera's world point under `screenPoint`, keeping the screen point's z.
    static eng::Vec3 ScreenToWorld(const eng::Camera& camera, eng::Vec3 screenPoint) {
        eng::Vec3 world = camera.ScreenToWorldPoint(screenPoint);
        return {world.x, world.y, screenPoint.z};
    }
};

}  // namespace carrom
