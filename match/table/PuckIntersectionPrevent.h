#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace carrom {

class PuckPhysics;
struct PuckPhysicsTemplate;

// Nudges apart pieces that a shot has left overlapping, so they do not start the next shot inside one
// another. The board is split into a grid so that only neighbours are compared; a piece near a cell
// border sits in every cell it reaches.
class PuckIntersectionPrevent final : public eng::Component {
public:
    static constexpr int DefaultPartitionsCount = 4;
    static constexpr float Push = 0.01f;

    struct Partition {
        Partition() { Pucks.reserve(8); }
        std::vector<PuckPhysics*> Pucks;
    };

    void SetPuckPhysicsTemplate(std::shared_ptr<const PuckPhysicsTemplate> bodyTemplate) {
        _puckPhysicsTemplate = std::move(bodyTemplate);
    }
    float Radius() const;
    void SetPartitionsCount(int count) { _partitionsCount = count; }
    // The board's rectangle in world units; its centre is the board's position.
    void SetBoardRect(eng::Rect boardRect) { _boardRect = boardRect; }

    void FixIntersections(const std::vector<eng::Ref<PuckPhysics>>& puckPhysicsList);

protected:
    void OnCreated() override;

private:
    void FillPartitions(const std::vector<eng::Ref<PuckPhysics>>& puckPhysicsList);
    void CheckPartition(Partition& partition);
    static void HandleIntersection(PuckPhysics& a, PuckPhysics& b, eng::Vec2 n);
    static void AddUnique(std::vector<int>& set, int value);

    std::shared_ptr<const PuckPhysicsTemplate> _puckPhysicsTemplate;
    int _partitionsCount = DefaultPartitionsCount;
    eng::Rect _boardRect;
    std::vector<Partition> _partitions;
    float _minSqrDistance = 0;
    float _boardWidth = 0;
    float _partitionWidth = 0;
    eng::Vec2 _boardPosition;
    std::vector<int> _xIndexes;
    std::vector<int> _yIndexes;
};

}  // namespace carrom
