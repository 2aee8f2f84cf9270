/*
 * Builds canvases, elements, images and labels for UI tests, and turns a place on an element into
 * the screen point to tap. A test makes a canvas first, then elements under its object, then adds
 * images or labels to those elements. The references returned are to components in the scene, so
 * later changes through them show in it. Small SVG pictures serve as sprites.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::test {

// Builders for UI test scenes: what a scene builder would set by hand.
inline RectTransform& Element(const std::string& name, SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax,
                              Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    auto& o = SceneObject::Create(name, &parent);
    auto& rt = RectTransform::Of(o);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    // The size is added to the span between the anchors. With equal anchors it is the whole size;
    // with anchors {0, 0} to {1, 1}, a size of {-20, -20} leaves 10 units free on each side.
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

// A point-anchored element at `position` from the parent's centre.
inline RectTransform& Centered(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size) {
    return Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

inline Canvas& OverlayCanvas(const std::string& name = "Canvas") {
    auto& o = SceneObject::Create(name);
    return o.AddComponent<Canvas>();
}

inline Image& AddImage(RectTransform& rt, std::shared_ptr<Sprite> sprite, Color color = Color::White()) {
    auto& image = rt.GetObject().AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    return image;
}

inline Text& AddText(RectTransform& rt, const std::string& text, float size, Color color = Color::White(),
                     TextAlignment alignment = TextAlignment::Center) {
    auto& label = rt.GetObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    // A label usually lies over a button, where as a raycast target it would stand in the way of
    // taps.
    label.SetRaycastTarget(false);
    return label;
}

// Where an element's centre (or a point given as a fraction of its rectangle) lies on the screen.
inline Vec2 ScreenPoint(const RectTransform& rt, Vec2 fraction = {0.5f, 0.5f}) {
    // The rectangle is in the element's own space, so the point goes through its transform and
    // then the view of its canvas, which the element must lie under. Fractions outside 0 to 1 give
    // points beyond the element.
    Rect r = rt.GetRect();
    Vec3 world = rt.GetTransform().TransformPoint({r.x + r.width * fraction.x, r.y + r.height * fraction.y, 0});
    return Canvas::Of(rt.GetObject())->View().WorldToScreen(world);
}

inline std::shared_ptr<Sprite> SvgSprite(const char* svg, int width = 0, int height = 0) {
    return Sprite::Create(Texture::FromSvg(svg, width, height));
}

inline constexpr const char* CoinSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="30" fill="#f2b200" stroke="#a86f00" stroke-width="4"/><circle cx="32" cy="32" r="18" fill="none" stroke="#ffe680" stroke-width="4"/></svg>)";
inline constexpr const char* GemSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><polygon points="32,4 60,24 32,60 4,24" fill="#2f9bff" stroke="#0b4f99" stroke-width="3"/><polygon points="32,4 44,24 32,60 20,24" fill="#8fd0ff"/></svg>)";
// A rounded panel for nine-slicing: 24-pixel corners.
inline constexpr const char* PanelSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect x="1" y="1" width="62" height="62" rx="22" fill="#ffffff" stroke="#c8c8c8" stroke-width="2"/></svg>)";

inline std::shared_ptr<Sprite> PanelSprite() {
    auto sprite = SvgSprite(PanelSvg);
    // The corners curve until 1 + 22 = 23 pixels in, so 24 keeps them whole and leaves 64 - 48 =
    // 16 in the middle to stretch.
    sprite->SetBorder({24, 24, 24, 24});
    return sprite;
}

}  // namespace eng::test
