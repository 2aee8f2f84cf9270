#pragma once
#include <vector>

#include "engine/input/IRaycaster.h"

namespace eng {

class WorldHitArea;

// The world hit areas of one engine, tested through the main camera.
class WorldHitRaycaster final : public IRaycaster {
public:
    void Add(WorldHitArea& area);
    void Remove(WorldHitArea& area);
    void Raycast(Vec2 screenPosition, std::vector<RaycastResult>& hits) override;

private:
    std::vector<WorldHitArea*> _areas;
};

}  // namespace eng
