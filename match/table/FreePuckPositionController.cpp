/*
 * Finds free spots for pieces, as near to the table centre as possible. Setup must run first: it
 * collects the active pieces and the candidate points around them, where another piece would fit
 * closely. GetFreePositions then picks one spot a frame, adds the candidates that spot creates,
 * and holds it with a placeholder body so that the overlap test sees it as taken. Both work on the
 * same member lists, so Setup must not run in the middle of a search.
 */
#include "match/table/FreePuckPositionController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tasks/Frames.h"
#include "match/table/PuckPhysics.h"
#include "match/table/PuckPhysicsTemplate.h"
#include "match/table/PuckView.h"
#include "match/table/TableController.h"
#include "match/table/TableView.h"

namespace carrom {

void FreePuckPositionController::OnCreated() {
    _pucksPositions.reserve(100);
    _intersectionPositions.reserve(100);
    // Read once: a table that moves later does not shift the centre of the search.
    if (_tableController && _tableController->GetTableView())
        _tableCenter = _tableController->GetTableView()->GetTransform().Position().XY();
    // Every layer; triggers (the pockets) never hold a spot.
    _colliderFilter = eng::QueryFilter2D{~0u, false};
}

void FreePuckPositionController::OnDestroyed() {
    _objectPool.Dispose();
}

PoolTemplate<PuckPhysics> FreePuckPositionController::PlaceholderTemplate() const {
    // The factory holds its own shared pointer, so it does not depend on this component when it is
    // called.
    std::shared_ptr<const PuckPhysicsTemplate> bodyTemplate = _puckPhysicsTemplate;
    return PoolTemplate<PuckPhysics>("FreePuckPlaceholder", [bodyTemplate](eng::Transform* parent) -> PuckPhysics& {
        eng::SceneObject* object = parent ? &parent->GetObject() : nullptr;
        return bodyTemplate->Instantiate(object, "Placeholder", parent ? parent->Position().XY() : eng::Vec2{});
    });
}

void FreePuckPositionController::Setup() {
    _intersectionPositions.clear();
    _pucksPositions.clear();
    _circleIndexesSet.clear();
    if (_tableController)
        for (PuckView* view : _tableController->GetActivePucks())
            _pucksPositions.push_back(view->GetTransform().Position().XY());
    // Needs the full position list. Each pair is intersected once: with three pieces, piece 0
    // meets 1 and 2, piece 1 meets 2, and piece 2 meets none.
    for (size_t i = 0; i < _pucksPositions.size(); ++i)
        AddIntersections(_pucksPositions[i], static_cast<int>(i), false);
}

eng::Task<std::vector<eng::Vec2>> FreePuckPositionController::GetFreePositions(int count, eng::CancellationToken ct) {
    // A negative count is treated as 0 and gives an empty result.
    std::vector<eng::Vec2> result(static_cast<size_t>(std::max(count, 0)));
    std::vector<eng::Ref<PuckPhysics>> placeholders;
    eng::LifetimeOwner owner(this);
    auto release = [this, &placeholders] {
        for (auto& ref : placeholders)
            if (PuckPhysics* placeholder = ref.Get()) _objectPool.Destroy(*placeholder);
        placeholders.clear();
    };

    for (size_t i = 0; i < result.size(); ++i) {
        // Cancelling returns an empty list, not the spots found so far.
        if (ct.IsCancellationRequested()) {
            release();
            co_return std::vector<eng::Vec2>{};
        }
        eng::Vec2 spot = FindNearestFreePosition();
        // The -1 is replaced inside by the index the spot gets in the position list.
        AddIntersections(spot, -1, true);
        result[i] = spot;
        if (_puckPhysicsTemplate) {
            PuckPhysics& placeholder = _objectPool.Instantiate(PlaceholderTemplate(), &GetTransform());
            placeholder.Rigidbody().Teleport(spot);
            placeholders.emplace_back(placeholder);
        }
        // One spot a frame; a search whose component goes meanwhile is dropped here.
        co_await eng::NextFrameAsync(owner);
    }
    // From here on nothing holds the spots; the caller has to fill them before another search may
    // take them.
    release();
    co_return result;
}

eng::Vec2 FreePuckPositionController::FindNearestFreePosition() {
    const eng::Vec2 center = _tableCenter;
    if (IsFreePosition(center, _puckRadius)) return center;
    std::vector<eng::Vec2> sorted = _intersectionPositions;
    // Squared distances give the same order without a root, and the stable sort keeps equally
    // distant candidates in the order they were added.
    std::stable_sort(sorted.begin(), sorted.end(), [center](eng::Vec2 a, eng::Vec2 b) {
        return (a - center).SqrMagnitude() < (b - center).SqrMagnitude();
    });
    _intersectionPositions = std::move(sorted);
    for (eng::Vec2 candidate : _intersectionPositions)
        if (IsFreePosition(candidate, _puckRadius)) return candidate;
    // Nowhere free: the centre, occupied or not, rather than no place at all.
    return center;
}

bool FreePuckPositionController::IsFreePosition(eng::Vec2 position, float radius) {
    return eng::PhysicsWorld2D::Current().OverlapCircle(position, radius, _colliderFilter, _colliderResults) == 0;
}

void FreePuckPositionController::AddIntersections(eng::Vec2 position, int index, bool isNew) {
    if (isNew) {
        _pucksPositions.push_back(position);
        index = static_cast<int>(_pucksPositions.size()) - 1;
    }
    FillCenterLineIntersections(position);
    FillCircleIntersections(position, index, isNew);
}

void FreePuckPositionController::FillCenterLineIntersections(eng::Vec2 position) {
    const float r = DoublePuckRadius();
    const eng::Vec2 c = _tableCenter;
    eng::Vec2 d = position - c;
    float length = d.Magnitude();
    eng::Vec2 start = c;
    // A piece on the centre gives no direction, so the diagonal is used: with r = 1 and the centre
    // at the origin, the candidates are about (0.71, 0.71) and (-0.71, -0.71).
    if (length < 0.01f) {
        start = c - eng::Vec2{r, r};
        d = {r, r};
        length = r;
    } else if (length < r) {
        d = d / length * r;
        start = c - d;
        length = r;
    }
    // The end only has to give the line its direction, as the intersection is not limited to the
    // segment. With r = 1, the centre at the origin and a piece at (3, 0), the end is (4.1, 0) and
    // the candidates are (4, 0) and (2, 0).
    eng::Vec2 end = c + (d / length) * (r + length + 0.1f);
    for (eng::Vec2 point : FindLineCircleIntersections(start, end, position, r))
        _intersectionPositions.push_back(point);
}

void FreePuckPositionController::FillCircleIntersections(eng::Vec2 position, int index, bool isNew) {
    const float r = DoublePuckRadius();
    for (size_t j = 0; j < _pucksPositions.size(); ++j) {
        int other = static_cast<int>(j);
        if (other == index) continue;
        // During Setup, a circle in the set has already been paired with this one. A new spot has
        // met nobody yet, so it is paired with all the others.
        if (!isNew && _circleIndexesSet.contains(other)) continue;
        for (eng::Vec2 point : FindCircleCircleIntersections(position, r, _pucksPositions[j], r))
            _intersectionPositions.push_back(point);
    }
    _circleIndexesSet.insert(index);
}

std::array<eng::Vec2, 2> FreePuckPositionController::FindLineCircleIntersections(eng::Vec2 p1, eng::Vec2 p2,
                                                                                 eng::Vec2 m, float radius) {
    // Puts p1 + t * d into the circle's equation and solves a t² + b t + k = 0. A line without
    // length or one that misses the circle yields p2 twice, so the caller still gets two points.
    eng::Vec2 d = p2 - p1;
    float a = eng::Vec2::Dot(d, d);
    if (a < std::numeric_limits<float>::denorm_min()) return {p2, p2};
    float b = 2 * eng::Vec2::Dot(d, p1 - m);
    float k = eng::Vec2::Dot(p1, p1) + eng::Vec2::Dot(m, m) - 2 * eng::Vec2::Dot(p1, m) - radius * radius;
    float disc = b * b - 4 * a * k;
    if (disc < 0) return {p2, p2};
    float root = std::sqrt(disc);
    return {p1 + d * ((-b + root) / (2 * a)), p1 + d * ((-b - root) / (2 * a))};
}

std::vector<eng::Vec2> FreePuckPositionController::FindCircleCircleIntersections(eng::Vec2 c1, float r1, eng::Vec2 c2,
                                                                                 float r2) {
    const double dx = static_cast<double>(c2.x) - c1.x;
    const double dy = static_cast<double>(c2.y) - c1.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double sum = static_cast<double>(r1) + r2;
    // Touching circles share one point; rounding could otherwise push d just past the sum and lose
    // it. Equal radii give t = 0.5, the midpoint.
    if (std::abs(d - sum) < 0.00001) {
        float t = std::clamp(r1 / (r1 + r2), 0.0f, 1.0f);
        return {c1 + (c2 - c1) * t};
    }
    // Too far apart, or one circle inside the other.
    if (d > sum || d < std::abs(static_cast<double>(r1) - r2)) return {};
    const float tolerance =
        std::max(0.000001f * std::max(std::abs(r1), std::abs(r2)), 8 * std::numeric_limits<float>::denorm_min());
    // Equal circles on one centre have no distinct crossing points. Together with the check above,
    // this keeps d = 0 away from the divisions below.
    if (d == 0 && std::abs(r1 - r2) <= tolerance) return {};
    // The distance from c1 along the centre line to the foot of the crossing points; h is their
    // offset to either side. Radii of 5 and centres (0, 0) and (6, 0) give a = 3, h = 4 and the
    // points (3, -4) and (3, 4).
    const double a = (d * d + static_cast<double>(r1) * r1 - static_cast<double>(r2) * r2) / (2 * d);
    // Rounding can make the difference slightly negative when the circles barely meet; the root
    // needs at least 0.
    const double h = std::sqrt(std::max(0.0, static_cast<double>(r1) * r1 - a * a));
    const double mx = c1.x + a * dx / d;
    const double my = c1.y + a * dy / d;
    return {eng::Vec2{static_cast<float>(mx + h * dy / d), static_cast<float>(my - h * dx / d)},
            eng::Vec2{static_cast<float>(mx - h * dy / d), static_cast<float>(my + h * dx / d)}};
}

void FreePuckPositionController::SetTableController(TableController& tableController) {
    _tableController = tableController;
}

}  // namespace carrom
