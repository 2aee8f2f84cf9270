#pragma once
#include <utility>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

// A chain of segments through `Points`, closed back to the first point when `Loop` is set. Every
// segment collides on both sides, so a wall keeps pieces out whichever way its points run. Points
// closer together than the physics engine's tolerance are merged; fewer than two points make no shape.
class EdgeCollider2D final : public Collider2D {
public:
    EdgeCollider2D() = default;
    explicit EdgeCollider2D(std::vector<Vec2> points, bool loop = false) : _points(std::move(points)), _loop(loop) {}

    const std::vector<Vec2>& Points() const { return _points; }
    void SetPoints(std::vector<Vec2> points);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

protected:
    void CreateFixtures(b2Body& body, b2FixtureDef& prototype) override;

private:
    std::vector<Vec2> _points;
    bool _loop = false;
};

}  // namespace eng
