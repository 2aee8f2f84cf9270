#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// A touch area in the world (a circle or a rectangle in the object's local units) that the pointer
// router hits through the main camera. Switched off with its enabled flag: a disabled area is not hit.
class WorldHitArea : public Component {
public:
    enum class Shape { Circle, Rect };

    void SetCircle(float radius, Vec2 offset = {});
    void SetRect(Vec2 size, Vec2 offset = {});
    Shape GetShape() const { return _shape; }
    float Radius() const { return _radius; }
    Vec2 Size() const { return _size; }
    Vec2 Offset() const { return _offset; }

    int SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    bool ContainsWorldPoint(Vec2 world) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Shape _shape = Shape::Circle;
    float _radius = 0.5f;
    Vec2 _size{1, 1};
    Vec2 _offset;
    int _sortingLayer = 0;
    int _sortingOrder = 0;
};

}  // namespace eng
