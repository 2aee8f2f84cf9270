/*
 * Turns a list of points into separate two-sided edge fixtures, one per segment. Changing the
 * points or the loop flag rebuilds them through the base class.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/log/Log.h"
#include "engine/physics/Box2DConvert.h"

namespace eng {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    _points = std::move(points);
    Rebuild();
}

void EdgeCollider2D::SetLoop(bool loop) {
    if (loop == _loop) return;
    _loop = loop;
    Rebuild();
}

void EdgeCollider2D::CreateFixtures(b2Body& body, b2FixtureDef& prototype) {
    // Segments shorter than the contact tolerance break the physics engine's edge collision.
    constexpr float minSqrLength = b2_linearSlop * b2_linearSlop;
    std::vector<b2Vec2> points;
    points.reserve(_points.size());
    for (Vec2 point : _points) {
        if (!physics_detail::IsFinite(point)) continue;
        b2Vec2 p = physics_detail::ToB2(point + Offset());
        // Compared with the last point kept, not the last one given, so a run of tiny steps still
        // yields a point once it has gone far enough.
        if (!points.empty() && b2DistanceSquared(points.back(), p) <= minSqrLength) continue;
        points.push_back(p);
    }
    bool loop = _loop && points.size() >= 3;
    // A closing point that repeats the first is dropped: a square given as five points keeps four,
    // making three segments here and the fourth below.
    if (loop && b2DistanceSquared(points.back(), points.front()) <= minSqrLength) points.pop_back();
    if (points.size() < 2) {
        EngineLog::Warning("EdgeCollider2D needs at least two distinct points");
        return;
    }
    b2EdgeShape edge;
    prototype.shape = &edge;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        edge.SetTwoSided(points[i], points[i + 1]);
        AddFixture(body, prototype);
    }
    // Counted again because the drop above can leave two points, whose closing segment would lie
    // on the first.
    if (loop && points.size() >= 3) {
        edge.SetTwoSided(points.back(), points.front());
        AddFixture(body, prototype);
    }
}

}  // namespace eng
