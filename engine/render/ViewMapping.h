#pragma once
#include "engine/core/Math.h"

namespace eng {

// How world points reach the screen for one view: an orthographic mapping centred on `center`, with
// `pixelsPerUnit` screen pixels per world unit. Screen y points down, world y up.
struct ViewMapping {
    Vec2 center;
    float pixelsPerUnit = 1;
    float screenWidth = 0;
    float screenHeight = 0;

    Vec2 WorldToScreen(Vec3 world) const {
        return {screenWidth * 0.5f + (world.x - center.x) * pixelsPerUnit,
                screenHeight * 0.5f - (world.y - center.y) * pixelsPerUnit};
    }
    Vec2 ScreenToWorld(Vec2 screen) const {
        return {center.x + (screen.x - screenWidth * 0.5f) / pixelsPerUnit,
                center.y - (screen.y - screenHeight * 0.5f) / pixelsPerUnit};
    }
    // Screen-overlay canvases: world units are pixels, the origin at the bottom-left corner, y up.
    static ViewMapping Overlay(float width, float height) { return {{width * 0.5f, height * 0.5f}, 1, width, height}; }
};

}  // namespace eng
