#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderProbe.h"
#include "tests/engine/ui/UiKit.h"

namespace {

using namespace eng;
using namespace eng::test;

// One pixel of the frame as RGBA bytes.
std::vector<int> Bytes(Engine& engine, int x, int y) {
    Uint8 p[4] = {};
    SDL_Rect rect{x, y, 1, 1};
    SDL_RenderReadPixels(engine.GetPlatform()->Renderer(), &rect, SDL_PIXELFORMAT_RGBA32, p, 4);
    return {p[0], p[1], p[2], p[3]};
}

// Solid panels, opaque or not, over a picture: what blending their colour gives, to the byte.
TEST(ImageRendering, SolidPanelsOpaqueOrNotDrawWhatBlendingThemGives) {
    Engine engine(Headless());
    FramePump pump(engine);
    SceneObject::Create("camera").AddComponent<Camera>().SetBackgroundColor(Color::Black());
    Canvas& canvas = OverlayCanvas();  // two units a pixel, (0, 0) at the screen's centre (270, 480)
    AddImage(Centered("under", canvas.GetObject(), {}, {200, 200}),
             Sprite::Create(Texture::FromSvg(HalvesSvg)));  // red left of the centre, blue right of it
    AddImage(Centered("opaque", canvas.GetObject(), {-40, 0}, {40, 40}), nullptr, {0.2f, 0.4f, 0.6f, 1});
    AddImage(Centered("translucent", canvas.GetObject(), {40, 0}, {40, 40}), nullptr, {0, 1, 0, 0.6f});
    pump.Frame();
    // An opaque colour leaves nothing of what was under it; the screen stays opaque.
    EXPECT_EQ(Bytes(engine, 250, 480), (std::vector<int>{51, 102, 153, 255}));
    // Green at 0.6 (153 of 255) over blue: 153 of green, and 102 of 255 parts of the blue left.
    EXPECT_EQ(Bytes(engine, 290, 480), (std::vector<int>{0, 153, 102, 255}));
    EXPECT_EQ(Bytes(engine, 230, 480), (std::vector<int>{255, 0, 0, 255})) << "red beside them";
    EXPECT_EQ(Bytes(engine, 310, 480), (std::vector<int>{0, 0, 255, 255})) << "blue beside them";
}

}  // namespace
