#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ViewMapping.h"

namespace eng {

// An orthographic 2D camera looking down the z axis at its object's x and y. Screen points are pixels
// of the drawn area with the origin at its top-left corner and y pointing down, as SDL reports them;
// world y points up. The orthographic size is half the view height in world units.
class Camera : public Component {
public:
    static constexpr std::string_view MainCameraTag = "MainCamera";

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when there is none.
    static Camera* Main();

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size > 0 ? size : _orthographicSize; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }

    // z of the result: the camera's z plus the screen point's z (its distance in front of the camera).
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // z of the result: the world point's distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;
    // The visible part of the world.
    Rect ViewRect() const;
    ViewMapping View() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    float _orthographicSize = 5;
    Color _background{0.1f, 0.1f, 0.12f, 1};
};

}  // namespace eng
