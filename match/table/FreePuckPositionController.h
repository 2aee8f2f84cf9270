#pragma once
#include <array>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/QueryFilter2D.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/pool/InstancePool.h"
#include "framework/pool/PoolTemplate.h"

namespace eng {
class Collider2D;
}

namespace carrom {

class PuckPhysics;
class TableController;
struct PuckPhysicsTemplate;

// Finds where returned pieces go: the free spots nearest to the centre of the board. The candidates are
// the centre itself, the places where a piece would touch a piece on the board on the line through the
// centre, and the places where it would touch two pieces at once. The physics engine's own overlap test
// decides what is free, with a placeholder body on every spot already chosen.
class FreePuckPositionController final : public eng::Component {
public:
    static constexpr float DefaultPuckRadius = 0.27f;

    void SetPuckPhysicsTemplate(std::shared_ptr<const PuckPhysicsTemplate> bodyTemplate) {
        _puckPhysicsTemplate = std::move(bodyTemplate);
    }
    void SetPuckRadius(float radius) { _puckRadius = radius; }
    float DoublePuckRadius() const { return _puckRadius * 2; }
    void SetTableController(TableController& tableController);

    // Collects the pieces on the board and their candidate spots; precedes a search.
    void Setup();
    // `count` spots, one a frame; empty when `ct` is cancelled on the way.
    eng::Task<std::vector<eng::Vec2>> GetFreePositions(int count, eng::CancellationToken ct);

    const std::vector<eng::Vec2>& IntersectionPositions() const { return _intersectionPositions; }
    const std::vector<eng::Vec2>& PucksPositions() const { return _pucksPositions; }

    // The two points where the line through p1 and p2 meets the circle (m, radius); [p2, p2] when it
    // does not.
    static std::array<eng::Vec2, 2> FindLineCircleIntersections(eng::Vec2 p1, eng::Vec2 p2, eng::Vec2 m, float radius);
    // The points where two circles meet: none, one (touching) or two.
    static std::vector<eng::Vec2> FindCircleCircleIntersections(eng::Vec2 c1, float r1, eng::Vec2 c2, float r2);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    PoolTemplate<PuckPhysics> PlaceholderTemplate() const;
    eng::Vec2 FindNearestFreePosition();
    bool IsFreePosition(eng::Vec2 position, float radius);
    void AddIntersections(eng::Vec2 position, int index, bool isNew);
    void FillCenterLineIntersections(eng::Vec2 position);
    void FillCircleIntersections(eng::Vec2 position, int index, bool isNew);

    std::shared_ptr<const PuckPhysicsTemplate> _puckPhysicsTemplate;
    float _puckRadius = DefaultPuckRadius;
    eng::Ref<TableController> _tableController;
    eng::Vec2 _tableCenter;
    std::vector<eng::Vec2> _pucksPositions;
    std::vector<eng::Vec2> _intersectionPositions;
    std::unordered_set<int> _circleIndexesSet;
    eng::QueryFilter2D _colliderFilter;
    std::array<eng::Collider2D*, 1> _colliderResults{};
    InstancePool _objectPool;
};

}  // namespace carrom
