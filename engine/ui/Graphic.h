#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace eng {

class Canvas;
class DrawContext;
class RectTransform;

// Something a canvas draws in its element's rectangle: images and texts. The drawn colour is the
// graphic's colour times the tint its control sets (pressed, disabled) times the alphas above it.
class Graphic : public Component {
public:
    static constexpr ComponentRole Role = ComponentRole::Graphic;
    using RoleClass = Graphic;
    Graphic() { AddRole(Role); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // Keeps r, g, b.
    void SetAlpha(float alpha) { _color.a = alpha; }
    // Whether touches stop here.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) {
        _material = std::move(material);
        _ownMaterial = false;
    }
    // This graphic's own material: a copy of the shared one made on first use.
    Material& GetMaterial();

    // Set by controls (button tint, toggle mark), apart from the colour the game sets.
    Color TintColor() const { return _tint; }
    void SetTintColor(Color tint) { _tint = tint; }

    RectTransform& GetRectTransform() const;
    Canvas* GetCanvas() const;

    virtual void Draw(DrawContext& context, const Mat4& localToWorld, float alpha) = 0;
    // `local`: a point in the element's local space.
    virtual bool HitTest(Vec2 local) const;

protected:
    Color DrawColor(float alpha) const;

private:
    Color _color;
    Color _tint;
    bool _raycastTarget = true;
    std::shared_ptr<Material> _material;
    bool _ownMaterial = false;
};

}  // namespace eng
