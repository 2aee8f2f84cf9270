#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderProbe.h"

namespace {

using eng::Color;
using eng::test::Near;
using eng::test::PixelAt;

// One red square on black, one world unit (100 pixels) across, its centre at screen (370, 380).
class KeptFrame : public ::testing::Test {
protected:
    KeptFrame() {
        auto& cam = eng::SceneObject::Create("camera");
        cam.SetTag("MainCamera");
        auto& camera = cam.AddComponent<eng::Camera>();
        camera.SetOrthographicSize(4.8f);
        camera.SetBackgroundColor(Color::Black());
        texture = eng::Texture::FromSvg(eng::test::SquareSvg);
        auto& o = eng::SceneObject::Create("square");
        o.GetTransform().SetPosition({1, 1, 0});
        square = &o.AddComponent<eng::SpriteRenderer>();
        square->SetSprite(eng::Sprite::Create(texture));
    }
    bool Unchanged() { return engine.Service<eng::RenderSystem>().LastFrameStats().unchanged; }

    eng::Engine engine{eng::test::Headless()};
    eng::FramePump pump{engine};
    std::shared_ptr<eng::Texture> texture;
    eng::SpriteRenderer* square = nullptr;
};

// What a kept frame leaves on the target is the last picture; any change of what is drawn, where, or
// of a picture's pixels draws the frame anew.
TEST_F(KeptFrame, AFrameThatWouldDrawTheSameIsNotDrawnAgainAndAnyChangeIs) {
    pump.Frame();
    EXPECT_FALSE(Unchanged()) << "the first frame is drawn";
    pump.Frame();
    EXPECT_TRUE(Unchanged());
    EXPECT_TRUE(Near(PixelAt(engine, 370, 380), {1, 0, 0, 1})) << "the kept picture still shows the square";

    square->GetObject().GetTransform().SetPosition({-1, 1, 0});
    pump.Frame();
    EXPECT_FALSE(Unchanged()) << "a moved sprite";
    EXPECT_TRUE(Near(PixelAt(engine, 370, 380), Color::Black()));
    EXPECT_TRUE(Near(PixelAt(engine, 170, 380), {1, 0, 0, 1}));

    // Same calls, other pixels: only the picture's change tells.
    SDL_Surface* pixels = texture->Surface();
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 0, 0, 255, 255));
    texture->MarkDirty();
    pump.Frame();
    EXPECT_FALSE(Unchanged()) << "a picture whose pixels changed";
    EXPECT_TRUE(Near(PixelAt(engine, 170, 380), {0, 0, 1, 1}));

    engine.Service<eng::RenderSystem>().SetKeepUnchangedFrames(false);
    pump.Frame();
    EXPECT_FALSE(Unchanged()) << "told to draw every frame";
}

// Headless, a frame that moves one thing is drawn again only around it (and whatever a clip would cut
// differently there), and the picture is the one the same calls drawn whole give.
TEST_F(KeptFrame, AFrameThatChangesALittleIsRedrawnThereOnlyAndLooksAsIfDrawnWhole) {
    auto& other = eng::SceneObject::Create("turned");
    other.GetTransform().SetPosition({-1, -2, 0});
    other.GetTransform().SetLocalEulerAngles({0, 0, 30});
    other.AddComponent<eng::SpriteRenderer>().SetSprite(
        eng::Sprite::Create(eng::Texture::FromSvg(eng::test::HalvesSvg)));
    // Turned, beside the square and past the screen's right edge: the redrawn area takes it in whole.
    auto& edge = eng::SceneObject::Create("edge");
    edge.GetTransform().SetPosition({2.3f, -0.3f, 0});
    edge.GetTransform().SetLocalEulerAngles({0, 0, 20});
    auto& edgeSprite = edge.AddComponent<eng::SpriteRenderer>();
    edgeSprite.SetSprite(eng::Sprite::Create(eng::Texture::FromSvg(eng::test::HalvesSvg)));
    edgeSprite.SetSize({1.6f, 1.6f});
    pump.Frames(3);
    auto& render = engine.Service<eng::RenderSystem>();
    square->GetObject().GetTransform().SetPosition({1.3f, 1, 0});
    pump.Frame();
    EXPECT_FALSE(Unchanged());
    EXPECT_LT(render.LastFrameStats().redrawnPixels, 540 * 960 / 4) << "only around the square and the turned one";
    EXPECT_TRUE(Near(PixelAt(engine, 340, 380), Color::Black())) << "where the square was";
    EXPECT_TRUE(Near(PixelAt(engine, 440, 380), {1, 0, 0, 1})) << "where it is";

    auto picture = [&] {
        std::vector<uint32_t> pixels(540 * 960);
        SDL_RenderReadPixels(engine.GetPlatform()->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 540 * 4);
        return pixels;
    };
    auto partly = picture();
    render.RedrawLastFrame();
    EXPECT_TRUE(partly == picture()) << "the partly redrawn picture differs from the whole one";
}

// Pictures kept of tinted and turned sprites are made, dropped and made again as tints change and
// quads come to rest, without drawing the whole frame again: every partly redrawn frame still shows
// what drawing its calls whole shows, in the tint of that frame.
TEST_F(KeptFrame, PicturesKeptOfTintedAndTurnedSpritesNeverShowAnOldLook) {
    auto& turned = eng::SceneObject::Create("turned");
    turned.GetTransform().SetPosition({-1, -2, 0});
    turned.AddComponent<eng::SpriteRenderer>().SetSprite(
        eng::Sprite::Create(eng::Texture::FromSvg(eng::test::HalvesSvg)));
    square->SetSize({1.3f, 1.3f});  // scaled, so drawn from a copy
    auto& render = engine.Service<eng::RenderSystem>();
    auto picture = [&] {
        std::vector<uint32_t> pixels(540 * 960);
        SDL_RenderReadPixels(engine.GetPlatform()->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 540 * 4);
        return pixels;
    };
    const Color tints[] = {{1, 1, 1, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {1, 1, 0, 1},
                           {0, 1, 0, 1}, {0, 1, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}};
    int whole = 0, turnedCopies = 0, tintedCopies = 0;
    for (int frame = 0; frame < int(std::size(tints)); ++frame) {
        square->SetColor(tints[frame]);
        // Turning for the first four frames, then at rest.
        turned.GetTransform().SetLocalEulerAngles({0, 0, 20.0f + float(std::min(frame, 4))});
        pump.Frame();
        const auto stats = render.LastFrameStats();
        if (stats.redrawnPixels == 540 * 960) ++whole;
        turnedCopies += stats.turnedCopies;
        tintedCopies += stats.tintedCopies;
        const Color tint = tints[frame];
        EXPECT_TRUE(Near(PixelAt(engine, 370, 380), {tint.r, 0, 0, 1})) << frame;  // red times the tint
        auto partly = picture();
        render.RedrawLastFrame();
        EXPECT_TRUE(partly == picture()) << frame;
    }
    EXPECT_GT(turnedCopies, 0);
    EXPECT_GT(tintedCopies, 0);
    EXPECT_EQ(whole, 1) << "after the first frame, kept pictures made or dropped need no whole frame";
}

TEST_F(KeptFrame, AScreenshotOfAKeptFrameHoldsThePicture) {
    pump.Frames(2);
    ASSERT_TRUE(Unchanged());
    auto file = eng::test::TestOutput("kept-frame/shot.png");
    std::filesystem::remove(file);
    engine.RequestScreenshot(file);
    pump.Frame();
    ASSERT_EQ(engine.LastScreenshot().status, eng::Engine::ScreenshotStatus::Written);
    auto picture = eng::Texture::FromFile(file);
    ASSERT_TRUE(picture);
    const auto* row = static_cast<const uint8_t*>(picture->Surface()->pixels) + 380 * picture->Surface()->pitch;
    EXPECT_EQ(row[370 * 4 + 0], 255) << "red where the square is";
    EXPECT_EQ(row[370 * 4 + 2], 0);
}

// Look-ups by role find a class that only inherits its base's role by its own type.
TEST(ComponentRoles, AClassThatInheritsARoleIsStillFoundByItsOwnType) {
    eng::Engine engine{eng::test::Headless()};
    auto& o = eng::SceneObject::Create("particles");
    auto& particles = o.AddComponent<eng::ParticleSystem>();
    EXPECT_EQ(o.GetComponent<eng::SpriteRenderer>(), nullptr);
    EXPECT_EQ(o.GetComponent<eng::ParticleSystem>(), &particles);
    EXPECT_EQ(o.GetComponent<eng::RenderComponent>(), &particles);
}

}  // namespace
