#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/RaycastResult.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/ViewMapping.h"

namespace eng {

class RectTransform;
class SceneObject;

enum class CanvasRenderMode {
    // Drawn over everything; world units are screen pixels (origin bottom-left, y up).
    ScreenSpaceOverlay,
    // Sized to a camera's view and placed in front of it, so UI world positions are camera world
    // units; sorted with the world's sprites by sorting layer and order.
    ScreenSpaceCamera,
    // A rectangle placed in the world by its transform.
    WorldSpace,
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// How a screen canvas fits the reference resolution to the screen.
enum class CanvasScreenMatch {
    // The whole reference stays on the screen: the canvas is 1080 units wide on a screen taller than the
    // portrait reference and 1920 units high on a wider one, so a layout made for the reference is never
    // cut off, whatever the window's shape.
    Expand,
    // The width, the height or a blend of the two fits, as `MatchWidthOrHeight` says.
    MatchWidthOrHeight,
};

// The root of a UI tree. A screen canvas is as large as the screen in reference units: with the
// portrait reference resolution 1080 x 1920 and "match" 0 its width is always 1080 units, with
// match 1 its height is 1920 units (values in between blend the two); by default it expands to keep the
// whole reference (see CanvasScreenMatch). A canvas inside another canvas is drawn by it; disabling
// either hides everything under it.
class Canvas : public RenderComponent {
public:
    static constexpr ComponentRole Role = ComponentRole::Canvas;
    using RoleClass = Canvas;
    Canvas() { AddRole(Role); }
    CanvasRenderMode RenderMode() const { return _mode; }
    void SetRenderMode(CanvasRenderMode mode);
    // For ScreenSpaceCamera; the main camera when none is set.
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera) { _camera = camera; }
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }
    // Overlay canvases are drawn in order of this (the sorting order).
    int SortOrder() const { return SortingOrder(); }
    void SetSortOrder(int order) { SetSortingOrder(order); }

    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
    Vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 resolution) { _referenceResolution = resolution; }
    float MatchWidthOrHeight() const { return _match; }
    // Setting a match also switches the canvas from expanding to matching.
    void SetMatchWidthOrHeight(float match) {
        _match = Clamp01(match);
        _screenMatch = CanvasScreenMatch::MatchWidthOrHeight;
    }
    CanvasScreenMatch ScreenMatch() const { return _screenMatch; }
    void SetScreenMatch(CanvasScreenMatch match) { _screenMatch = match; }
    // Screen pixels per canvas unit (ScaleWithScreenSize), or the constant factor.
    float ScaleFactor() const;
    void SetConstantScaleFactor(float factor) { _constantScale = factor; }
    // Sprite pixels per canvas unit at a sprite's 100 pixels per unit.
    float ReferencePixelsPerUnit() const { return 100; }

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // How this canvas's world points reach the screen.
    ViewMapping View() const;
    // The point on the plane of `localToWorld`'s rectangle (z = 0 in its local space) under a screen point.
    bool ScreenToLocal(const Mat4& localToWorld, Vec2 screen, Vec2& local) const;
    // The canvas an element belongs to (the root canvas above it), or null.
    static Canvas* Of(const SceneObject& element);
    // The element's local point under a screen point.
    static bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local);

    // Places and sizes the root for the current screen; the UI system does this every frame.
    void UpdateRootTransform();
    void Raycast(Vec2 screen, std::vector<RaycastResult>& hits);

    bool IsOverlay() const override;
    bool IsDrawnByParent() const override { return !IsRootCanvas(); }
    void Draw(DrawContext& context, float alpha) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    CanvasRenderMode _mode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> _camera;
    float _planeDistance = 10;
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 _referenceResolution{1080, 1920};
    float _match = 0;
    CanvasScreenMatch _screenMatch = CanvasScreenMatch::Expand;
    float _constantScale = 1;
};

}  // namespace eng
