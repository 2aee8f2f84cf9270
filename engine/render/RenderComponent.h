#pragma once
#include "engine/core/Component.h"

namespace eng {

class DrawContext;

// Base of everything the render system draws as one item: sprites, particles, canvases. World items
// are drawn by the main camera in order of sorting layer, then order in the layer, then hierarchy
// order; overlay items (screen canvases) are drawn after the whole world.
class RenderComponent : public Component {
public:
    static constexpr ComponentRole Role = ComponentRole::Drawn;
    using RoleClass = RenderComponent;
    RenderComponent() { AddRole(Role); }
    int SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    virtual bool IsOverlay() const { return false; }
    // Items inside another item's subtree that the outer item draws (a canvas inside a canvas).
    virtual bool IsDrawnByParent() const { return false; }
    // `alpha`: the product of the alpha groups above and on this object.
    virtual void Draw(DrawContext& context, float alpha) = 0;

protected:
    // Brings up the engine's render system, so that something enabled is also drawn.
    void OnEnabled() override;

private:
    int _sortingLayer = 0;
    int _sortingOrder = 0;
};

}  // namespace eng
