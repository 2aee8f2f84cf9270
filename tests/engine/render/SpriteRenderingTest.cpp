#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderProbe.h"

namespace {

using eng::Color;
using eng::test::Describe;
using eng::test::FramePixels;
using eng::test::LargestDifference;
using eng::test::Near;
using eng::test::PixelAt;

// 540 x 960 pixels with an orthographic size of 4.8: one world unit is 100 pixels, so a 100-pixel
// sprite at 100 pixels per unit covers exactly 100 x 100 screen pixels.
class SpriteScene : public ::testing::Test {
protected:
    SpriteScene() {
        auto& cam = eng::SceneObject::Create("camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<eng::Camera>();
        camera->SetOrthographicSize(4.8f);
        camera->SetBackgroundColor(Color::Black());
        red = eng::Sprite::Create(eng::Texture::FromSvg(eng::test::SquareSvg));
        halves = eng::Sprite::Create(eng::Texture::FromSvg(eng::test::HalvesSvg));
    }

    eng::SpriteRenderer& Add(const char* name, std::shared_ptr<eng::Sprite> sprite, eng::Vec3 position) {
        auto& o = eng::SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        auto& r = o.AddComponent<eng::SpriteRenderer>();
        r.SetSprite(std::move(sprite));
        return r;
    }

    Color At(int x, int y) { return PixelAt(engine, x, y); }

    eng::Engine engine{eng::test::Headless()};
    eng::FramePump pump{engine};
    eng::Camera* camera = nullptr;
    std::shared_ptr<eng::Sprite> red, halves;
};

TEST_F(SpriteScene, SpriteCoversItsWorldRectangleThroughTheCamera) {
    Add("a", red, {1, 1, 0});  // centre at screen (370, 380)
    pump.Frame();
    EXPECT_TRUE(Near(At(370, 380), {1, 0, 0, 1})) << Describe(At(370, 380));
    EXPECT_TRUE(Near(At(322, 332), {1, 0, 0, 1})) << "just inside the top-left corner";
    EXPECT_TRUE(Near(At(316, 380), Color::Black())) << "left of the sprite";
    EXPECT_TRUE(Near(At(370, 434), Color::Black())) << "below the sprite";
}

TEST_F(SpriteScene, RotationScaleAndDrawSizeShapeTheQuad) {
    auto& r = Add("a", red, {0, 0, 0});
    r.GetTransform().SetLocalEulerAngles({0, 0, 45});
    pump.Frame();
    // A square turned 45 degrees reaches its corners along the axes: 70 px out instead of 50.
    EXPECT_TRUE(Near(At(270 + 65, 480), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(270 + 45, 480 - 45), Color::Black())) << "the corner region is cut away";

    r.GetTransform().SetLocalEulerAngles({});
    r.SetSize({2, 0.5f});
    pump.Frame();
    EXPECT_TRUE(Near(At(270 + 95, 480), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(270, 480 - 30), Color::Black()));
}

// A sliced sprite stretched to a size and place that put its slices' edges between pixels still covers
// every pixel between its outer edges: the slices meet without a seam.
TEST_F(SpriteScene, SlicesMeetWithoutSeamsAtAnySizeAndPlace) {
    auto sliced = eng::Sprite::Create(eng::Texture::FromSvg(eng::test::SquareSvg));
    sliced->SetBorder({30, 30, 30, 30});
    auto& r = Add("panel", sliced, {0, 0, 0});
    r.SetDrawMode(eng::SpriteDrawMode::Sliced);
    for (float width : {2.0f, 2.37f, 1.513f, 3.071f})
        for (float x : {0.0f, 0.0037f, 0.0061f, -0.0049f}) {
            r.GetTransform().SetPosition({x, 0.0043f, 0});
            r.SetSize({width, width * 0.61f});
            pump.Frame();
            const float left = 270 + (x - width / 2) * 100, right = 270 + (x + width / 2) * 100;
            const float top = 480 - 0.43f - width * 0.61f * 50, bottom = 480 - 0.43f + width * 0.61f * 50;
            int gaps = 0;
            for (int px = int(std::ceil(left)) + 1; px < int(right) - 1; ++px) gaps += !Near(At(px, 480), {1, 0, 0, 1});
            for (int py = int(std::ceil(top)) + 1; py < int(bottom) - 1; ++py)
                gaps += !Near(At(270 + int(x * 100), py), {1, 0, 0, 1});
            EXPECT_EQ(gaps, 0) << "width " << width << " at " << x;
        }
}

TEST_F(SpriteScene, SortingLayerThenOrderThenHierarchyDecideWhatIsOnTop) {
    auto white = eng::Sprite::Create(eng::Texture::FromSvg(eng::test::WhiteSvg));
    auto& first = Add("first", white, {0, 0, 0});
    auto& second = Add("second", white, {0, 0, 0});
    first.SetColor({0, 1, 0, 1});
    second.SetColor({0, 0, 1, 1});
    struct Case {
        int firstLayer, firstOrder, secondLayer, secondOrder;
        Color expected;
    } cases[] = {
        {0, 0, 0, 0, {0, 0, 1, 1}},   // same keys: later in the hierarchy on top
        {0, 5, 0, 0, {0, 1, 0, 1}},   // higher order wins
        {1, -5, 0, 9, {0, 1, 0, 1}},  // the layer counts before the order
    };
    for (auto& c : cases) {
        first.SetSortingLayer(c.firstLayer);
        first.SetSortingOrder(c.firstOrder);
        second.SetSortingLayer(c.secondLayer);
        second.SetSortingOrder(c.secondOrder);
        pump.Frame();
        EXPECT_TRUE(Near(At(270, 480), c.expected)) << Describe(At(270, 480));
    }
}

TEST_F(SpriteScene, TintGreyScaleAndAlphaGroupsChangeTheColour) {
    auto& r = Add("a", red, {0, 0, 0});
    struct Case {
        Color tint;
        float grey;
        float groupAlpha;
        Color expected;
    } cases[] = {
        {{1, 1, 1, 1}, 0, 1, {1, 0, 0, 1}},
        {{0.5f, 1, 1, 1}, 0, 1, {0.5f, 0, 0, 1}},           // colour modulation
        {{1, 1, 1, 1}, 1, 1, {0.299f, 0.299f, 0.299f, 1}},  // fully grey: luminance of red
        {{1, 1, 1, 1}, 0.5f, 1, {0.65f, 0.15f, 0.15f, 1}},  // grey copy at half alpha over the colour
        {{1, 1, 1, 1}, 0, 0.5f, {0.5f, 0, 0, 1}},           // alpha group over a black background
        {{1, 1, 1, 0.5f}, 0, 0.5f, {0.25f, 0, 0, 1}},       // group alpha multiplies the sprite's own
    };
    auto& group = r.GetObject().AddComponent<eng::AlphaGroup>();
    for (auto& c : cases) {
        r.SetColor(c.tint);
        r.GetMaterial().SetFloat(eng::Material::GreyScaleRatioName, c.grey);
        group.SetAlpha(c.groupAlpha);
        pump.Frame();
        EXPECT_TRUE(Near(At(270, 480), c.expected)) << "grey " << c.grey << " " << Describe(At(270, 480));
    }
}

TEST_F(SpriteScene, OwnMaterialLeavesRenderersSharingTheAssetAlone) {
    auto shared = eng::Material::Create("shared");
    auto& a = Add("a", red, {-1, 0, 0});
    auto& b = Add("b", red, {1, 0, 0});
    a.SetMaterial(shared);
    b.SetMaterial(shared);
    a.GetMaterial().SetFloat(eng::Material::GreyScaleRatioName, 1);
    pump.Frame();
    EXPECT_TRUE(Near(At(170, 480), {0.299f, 0.299f, 0.299f, 1}));
    EXPECT_TRUE(Near(At(370, 480), {1, 0, 0, 1})) << "b still draws the shared material in colour";
    EXPECT_EQ(shared->GreyScaleRatio(), 0);
}

TEST_F(SpriteScene, FlipsAndTextureOffsetsMoveThePicture) {
    auto& r = Add("a", halves, {0, 0, 0});
    Color redC{1, 0, 0, 1}, blueC{0, 0, 1, 1};
    struct Case {
        bool flipX;
        float offsetX;
        Color left, right;
    } cases[] = {
        {false, 0, redC, blueC},     {true, 0, blueC, redC},
        {false, 0.5f, blueC, redC},   // half a texture along: the halves swap
        {false, -0.5f, blueC, redC},  // negative offsets wrap the same way
        {false, 0.25f, redC, redC},   // a quarter along: red | blue | red, with red at both ends
        {false, 1.0f, redC, blueC},   // a whole texture along is no move
    };
    for (auto& c : cases) {
        r.SetFlipX(c.flipX);
        r.GetMaterial().SetVector(eng::Material::UvOffsetName, {c.offsetX, 0, 0, 0});
        pump.Frame();
        EXPECT_TRUE(Near(At(230, 480), c.left)) << c.flipX << " " << c.offsetX << " " << Describe(At(230, 480));
        EXPECT_TRUE(Near(At(310, 480), c.right)) << c.flipX << " " << c.offsetX << " " << Describe(At(310, 480));
    }
    r.GetMaterial().SetVector(eng::Material::UvOffsetName, {0.25f, 0, 0, 0});
    pump.Frame();
    EXPECT_TRUE(Near(At(270, 480), blueC)) << "the middle shows blue at a quarter offset";
}

TEST_F(SpriteScene, GradientMapRecoloursByLuminanceOnce) {
    auto white = eng::Sprite::Create(eng::Texture::FromSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="50" height="100" fill="#000000"/><rect x="50" width="50" height="100" fill="#ffffff"/></svg>)"));
    auto& r = Add("a", white, {0, 0, 0});
    r.GetMaterial().SetColor(eng::Material::BotColorName, {0, 1, 0, 1});
    r.GetMaterial().SetColor(eng::Material::TopColorName, {1, 1, 0, 1});
    pump.Frame();
    EXPECT_TRUE(Near(At(240, 480), {0, 1, 0, 1})) << "dark maps to the bottom colour";
    EXPECT_TRUE(Near(At(300, 480), {1, 1, 0, 1})) << "light maps to the top colour";
    auto copy = white->GetTexture()->GradientCopy({0, 1, 0, 1}, {1, 1, 0, 1});
    pump.Frame();
    EXPECT_EQ(copy, white->GetTexture()->GradientCopy({0, 1, 0, 1}, {1, 1, 0, 1})) << "kept, not recoloured again";
}

TEST_F(SpriteScene, TurnedSpritesOfOneTextureGoOutInOneGeometryBatch) {
    // Every frame filled anew: the pictures kept of unchanged quads would take them out of the batches.
    engine.Service<eng::RenderSystem>().SetKeepRepeatedPictures(false);
    for (int i = 0; i < 50; ++i) {
        auto& r = Add("s", red, {-2.0f + (i % 10) * 0.4f, -2.0f + (i / 10) * 0.4f, 0});
        r.GetTransform().SetLocalEulerAngles({0, 0, 10});
    }
    pump.Frame();
    auto stats = engine.Service<eng::RenderSystem>().LastFrameStats();
    EXPECT_EQ(stats.quads, 50);
    EXPECT_EQ(stats.geometryBatches, 1);

    Add("other", halves, {0, 0, 0}).GetTransform().SetLocalEulerAngles({0, 0, 10});
    Add("again", red, {0, 0, 0}).GetTransform().SetLocalEulerAngles({0, 0, 10});
    pump.Frame();
    EXPECT_EQ(engine.Service<eng::RenderSystem>().LastFrameStats().geometryBatches, 3)
        << "texture changes split the batch";
}

TEST_F(SpriteScene, UprightAndTurnedQuadsDrawTheSamePicture) {
    // Headless, upright rectangles are copied and turned ones filled as triangles: both must agree.
    auto& upright = Add("upright", halves, {-1, 0, 0});
    auto& turned = Add("turned", halves, {1, 0, 0});
    turned.GetTransform().SetLocalEulerAngles({0, 0, 0.05f});  // off upright by a hair: triangles
    upright.SetColor({1, 1, 1, 0.5f});
    turned.SetColor({1, 1, 1, 0.5f});
    pump.Frame();
    for (int dx : {-30, 30}) {
        Color a = At(170 + dx, 480), b = At(370 + dx, 480);
        EXPECT_TRUE(Near(a, b, 0.03f)) << dx << " " << Describe(a) << " vs " << Describe(b);
    }
    auto stats = engine.Service<eng::RenderSystem>().LastFrameStats();
    EXPECT_EQ(stats.copies, 1);
    EXPECT_EQ(stats.geometryBatches, 1);
}

TEST_F(SpriteScene, TurnedQuadsKeptFromFrameToFrameDrawWhatFillingThemDrew) {
    // Turned, tinted, half transparent and overlapping one another and an upright one.
    auto& under = Add("under", halves, {0, 0, 0});
    under.SetColor({1, 1, 1, 0.8f});
    std::vector<eng::SpriteRenderer*> turned;
    for (int i = 0; i < 6; ++i) {
        auto& r = Add("turned", i % 2 ? red : halves, {-1.2f + 0.45f * float(i), 0.2f * float(i % 3), 0});
        r.GetTransform().SetLocalEulerAngles({0, 0, 17.0f * float(i + 1)});
        r.SetColor({1, 0.8f, 0.6f, i % 3 == 0 ? 1.0f : 0.5f});
        turned.push_back(&r);
    }
    // Two cut by the screen's left and top edges, their corners off it at fractions of a pixel.
    for (eng::Vec3 at : {eng::Vec3{-2.63f, -1.3f, 0}, eng::Vec3{1.1f, 4.73f, 0}}) {
        auto& r = Add("cut", halves, at);
        r.GetTransform().SetLocalEulerAngles({0, 0, 29});
        r.SetColor({1, 1, 1, 0.5f});
    }
    auto& system = engine.Service<eng::RenderSystem>();
    system.SetKeepRepeatedPictures(false);
    pump.Frame();
    const std::vector<uint8_t> filled = FramePixels(engine);

    system.SetKeepRepeatedPictures(true);
    int copies[3] = {};
    for (int& count : copies) {
        pump.Frame();
        count = system.LastFrameStats().turnedCopies;
    }
    // First seen, then kept and copied, then copied again.
    EXPECT_EQ(copies[0], 0);
    EXPECT_EQ(copies[1], 8);
    EXPECT_EQ(copies[2], 8);
    // The copy is blended by the renderer's loop for pictures of the screen's own format, which divides
    // by 256 where the fill's blend divides by 255: the two round apart by up to three steps of 255.
    EXPECT_LE(LargestDifference(FramePixels(engine), filled), 3);

    // A quad that turns every frame is filled every frame; a picture changed in place is filled again.
    for (int frame = 0; frame < 3; ++frame) {
        turned[0]->GetTransform().SetLocalEulerAngles({0, 0, 40.0f + float(frame)});
        pump.Frame();
        EXPECT_EQ(system.LastFrameStats().turnedCopies, 7) << frame;
    }
    red->GetTexture()->MarkDirty();
    pump.Frame();
    // The halves quads (the first one now still again) are copied; the three red ones are filled.
    EXPECT_EQ(system.LastFrameStats().turnedCopies, 5);
}

TEST_F(SpriteScene, TintedCopiesWithTheTintMultipliedInDrawWhatModulatingThemDrew) {
    // Upright, scaled, tinted and half transparent, over one another; one untinted for comparison.
    const Color tints[] = {{1, 0.8f, 0.6f, 1}, {0.3f, 1, 0.5f, 0.5f}, {1, 1, 1, 0.35f}, {1, 1, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        auto& r = Add("tinted", i % 2 ? red : halves, {-1.0f + 0.6f * float(i), 0.3f * float(i % 2), 0});
        r.SetSize({1.3f, 0.9f});
        r.SetColor(tints[i]);
    }
    auto& system = engine.Service<eng::RenderSystem>();
    system.SetKeepRepeatedPictures(false);
    pump.Frame();
    const std::vector<uint8_t> modulated = FramePixels(engine);
    EXPECT_EQ(system.LastFrameStats().tintedCopies, 0);

    system.SetKeepRepeatedPictures(true);
    pump.Frame();
    EXPECT_EQ(system.LastFrameStats().tintedCopies, 0) << "a tint seen once is modulated";
    pump.Frame();
    EXPECT_EQ(system.LastFrameStats().tintedCopies, 3);
    // The tint multiplied in rounds once, and the unmodulated blend (of the screen's own format)
    // divides by 256 where the modulated one divides by 255.
    EXPECT_LE(LargestDifference(FramePixels(engine), modulated), 3);
}

TEST_F(SpriteScene, InactiveAndDisabledRenderersAreNotDrawn) {
    auto& r = Add("a", red, {0, 0, 0});
    r.SetEnabled(false);
    pump.Frame();
    EXPECT_TRUE(Near(At(270, 480), Color::Black()));
    r.SetEnabled(true);
    r.GetObject().SetActive(false);
    pump.Frame();
    EXPECT_TRUE(Near(At(270, 480), Color::Black()));
}

TEST(Camera, ScreenAndWorldPointsMapBothWays) {
    eng::Engine engine;  // no SDL: the screen is the configured 540 x 960
    auto& o = eng::SceneObject::Create("camera");
    auto& camera = o.AddComponent<eng::Camera>();
    camera.SetOrthographicSize(4.8f);
    o.GetTransform().SetPosition({2, 1, -10});
    EXPECT_EQ(eng::Camera::Main(), &camera) << "the only camera is main even without the tag";
    struct Case {
        eng::Vec3 screen, world;
    } cases[] = {
        {{270, 480, 0}, {2, 1, -10}},    // the screen centre is the camera's position
        {{0, 0, 10}, {-0.7f, 5.8f, 0}},  // top-left corner; screen z is the distance in front
        {{540, 960, 0}, {4.7f, -3.8f, -10}},
    };
    for (auto& c : cases) {
        eng::Vec3 w = camera.ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        eng::Vec3 back = camera.WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    }
    EXPECT_NEAR(camera.ViewRect().height, 9.6f, 1e-5);

    auto& tagged = eng::SceneObject::Create("main").AddComponent<eng::Camera>();
    tagged.GetObject().SetTag("MainCamera");
    EXPECT_EQ(eng::Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(eng::Camera::Main(), &camera);
}

}  // namespace
