/*
 * Gives drawn elements their own material on demand, a rectangular hit test and the final draw
 * colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Material& Graphic::GetMaterial() {
    // The flag decides, not the pointer: SetMaterial clears it, so the next call clones again and
    // the shared material stays unchanged.
    if (!_ownMaterial) {
        _material = _material ? _material->Clone() : Material::Create();
        _ownMaterial = true;
    }
    return *_material;
}

RectTransform& Graphic::GetRectTransform() const {
    return RectTransform::Of(GetObject());
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Of(GetObject());
}

bool Graphic::HitTest(Vec2 local) const {
    return GetRectTransform().GetRect().Contains(local);
}

Color Graphic::DrawColor(float alpha) const {
    Color c = _color * _tint;
    c.a *= alpha;
    return c;
}

}  // namespace eng
