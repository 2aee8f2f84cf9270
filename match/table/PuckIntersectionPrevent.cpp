#include "match/table/PuckIntersectionPrevent.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "match/table/PuckPhysics.h"
#include "match/table/PuckPhysicsTemplate.h"

namespace carrom {

float PuckIntersectionPrevent::Radius() const {
    return _puckPhysicsTemplate ? _puckPhysicsTemplate->Radius() : 0.0f;
}

void PuckIntersectionPrevent::OnCreated() {
    float r = Radius();
    _minSqrDistance = (2 * r) * (2 * r);
    _partitions.assign(static_cast<size_t>(_partitionsCount * _partitionsCount), Partition{});
    _boardWidth = _boardRect.width;
    _partitionWidth = _partitionsCount > 0 ? _boardWidth / static_cast<float>(_partitionsCount) : 0.0f;
    _boardPosition = _boardRect.Center();
    _xIndexes.reserve(2);
    _yIndexes.reserve(2);
}

void PuckIntersectionPrevent::FixIntersections(const std::vector<eng::Ref<PuckPhysics>>& puckPhysicsList) {
    FillPartitions(puckPhysicsList);
    for (auto& partition : _partitions) CheckPartition(partition);
}

void PuckIntersectionPrevent::AddUnique(std::vector<int>& set, int value) {
    for (int existing : set)
        if (existing == value) return;
    set.push_back(value);
}

void PuckIntersectionPrevent::FillPartitions(const std::vector<eng::Ref<PuckPhysics>>& puckPhysicsList) {
    for (auto& partition : _partitions) partition.Pucks.clear();
    if (_partitionWidth <= 0) return;
    const float r = Radius();
    const float half = _boardWidth / 2;
    const int n = _partitionsCount;
    for (const auto& ref : puckPhysicsList) {
        PuckPhysics* physics = ref.Get();
        // A striker put away between turns (its body's object switched off) waits beyond the board's
        // edge; it takes no part in the shot, so it has no place on the grid.
        if (!physics || !physics->IsActive() || !physics->IsActiveAndEnabled()) continue;
        eng::Vec2 q = physics->Rigidbody().Position();
        eng::Vec2 o = _boardPosition;
        _xIndexes.clear();
        _yIndexes.clear();
        AddUnique(_xIndexes, static_cast<int>((q.x - o.x - r + half) / _partitionWidth));
        AddUnique(_xIndexes, static_cast<int>((q.x - o.x + r + half) / _partitionWidth));
        AddUnique(_yIndexes, static_cast<int>((q.y - o.y + r + half) / _partitionWidth));
        AddUnique(_yIndexes, static_cast<int>((q.y - o.y - r + half) / _partitionWidth));

        bool outside = false;
        for (int column : _xIndexes) {
            for (int row : _yIndexes) {
                // A column or row off the grid would wrap round into a cell of the next row, so both
                // are checked, not only the cell's number.
                if (column < 0 || column >= n || row < 0 || row >= n) {
                    eng::EngineLog::Error(eng::text::Format(eng::text::Culture::Invariant(),
                                                            "{0} in position ({1:F2}, {2:F2}) has OutOfRange indexes - "
                                                            "({3}, {4})",
                                                            physics->GetObject().Name(), q.x, q.y, column, row));
                    outside = true;
                    break;
                }
                _partitions[static_cast<size_t>(column + row * n)].Pucks.push_back(physics);
            }
            if (outside) break;
        }
    }
}

void PuckIntersectionPrevent::CheckPartition(Partition& partition) {
    auto& pucks = partition.Pucks;
    while (!pucks.empty()) {
        PuckPhysics* a = pucks.back();
        pucks.pop_back();
        for (size_t j = pucks.size(); j-- > 0;) {
            PuckPhysics* b = pucks[j];
            eng::Vec2 delta = b->GetTransform().Position().XY() - a->GetTransform().Position().XY();
            float sqrDistance = delta.SqrMagnitude();
            if (sqrDistance >= _minSqrDistance) continue;
            // Two pieces on exactly the same spot have no direction to part in.
            if (sqrDistance <= 0) continue;
            HandleIntersection(*a, *b, delta / std::sqrt(sqrDistance));
        }
    }
}

void PuckIntersectionPrevent::HandleIntersection(PuckPhysics& a, PuckPhysics& b, eng::Vec2 n) {
    // Applied at once rather than at the next step, so the frame recorded after the fix shows the
    // pieces apart and the views end where the bodies are.
    a.Rigidbody().Teleport(a.Rigidbody().Position() - n * Push);
    b.Rigidbody().Teleport(b.Rigidbody().Position() + n * Push);
}

}  // namespace carrom
