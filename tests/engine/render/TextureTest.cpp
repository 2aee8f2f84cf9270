/*
 * Takes textures from raw pixels, PNG and SVG data through encoding, decoding and size checks, and
 * ends with drawing one in a headless engine. The early tests compare sizes and pixels after a
 * round trip, while the header tests use byte strings built by hand, so the expected numbers can
 * be read out of the bytes. The last test keeps one texture and sprite alive over two engines in
 * turn and reads the rendered picture back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageSize.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderProbe.h"
#include "tests/support/HostileFiles.h"

namespace {

TEST(Texture, PngEncodingRoundTripsThePixels) {
    // Four RGBA pixels with alphas 255, 128, 0 and 40, so opaque, half, fully and mostly
    // transparent ones all make the trip.
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    auto texture = eng::Texture::FromPixels(2, 2, pixels, "four");
    auto png = texture->EncodePng();
    // A PNG opens with an eight-byte signature whose second byte is P; the size is asserted first
    // so that the index is in range.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    auto back = eng::Texture::FromImage(png, "back");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Width(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            eng::Color a = texture->GetPixel(x, y), b = back->GetPixel(x, y);
            // Channels are floats from 0 to 1, where one 8-bit step is about 0.0039, so this
            // tolerance lets no change of a whole step through.
            EXPECT_NEAR(a.r, b.r, 1e-3);
            EXPECT_NEAR(a.a, b.a, 1e-3);
        }
}

TEST(Texture, SvgRasterisesAtItsOwnOrAGivenSize) {
    auto own = eng::Texture::FromSvg(eng::test::SquareSvg);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Width(), 100);
    auto sized = eng::Texture::FromSvg(eng::test::SquareSvg, 40, 40);
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->Width(), 40);
    EXPECT_NEAR(sized->GetPixel(20, 20).r, 1.0f, 1e-3);
}

TEST(Texture, UndecodableDataGivesNull) {
    const uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(eng::Texture::FromImage(junk, "junk"), nullptr);
    EXPECT_EQ(eng::Texture::FromSvg("<svg"), nullptr);
    EXPECT_EQ(eng::Texture::FromFile("/no/such/file.png"), nullptr);
}

// Each format's header gives its size without decoding; a header cut short or an unknown format gives none.
TEST(ImageSize, HeadersOfEachFormatDeclareTheirSize) {
    using Bytes = std::vector<uint8_t>;
    // Takes a std::string rather than a C string because the headers contain zero bytes, which
    // would end a C string early.
    auto text = [](std::string s) { return Bytes(s.begin(), s.end()); };
    Bytes png = eng::Texture::Blank(3, 2)->EncodePng();
    // Width and height follow the six-byte signature, low byte first: 0x0140 is 320 and 0x00F0 is
    // 240. The explicit length 4 keeps the final zero byte.
    Bytes gif = text(std::string("GIF89a") + std::string("\x40\x01\xf0\x00", 4));
    // After the 14-byte file header come the header size 0x28, the width 16 and a height of
    // 0xFFFFFFF0, which is -16 as a signed number. The expected height is 16, so the sign must be
    // dropped.
    Bytes bmp = text("BM" + std::string(12, '\0') + std::string("\x28\0\0\0\x10\0\0\0\xf0\xff\xff\xff", 12));
    // Start of image, an application segment, then a baseline frame of 300 rows by 500 columns.
    Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01, 0x2C, 0x01, 0xF4};
    // The extended header stores each side less one in 24 bits, low byte first: 0x004E1F is 19999,
    // which gives 20000.
    Bytes webp = text(std::string("RIFF\0\0\0\0WEBPVP8X", 16) + std::string(8, '\0') + std::string("\x1f\x4e\0\x1f\x4e\0", 6));
    struct Case {
        const char* what;
        Bytes bytes;
        int64_t width, height;
    } known[] = {{"PNG", png, 3, 2},       {"GIF", gif, 320, 240},         {"BMP, rows upwards", bmp, 16, 16},
                 {"JPEG", jpeg, 500, 300}, {"WebP", webp, 20000, 20000}};
    for (const auto& c : known) {
        auto size = eng::ImageSize::Of(c.bytes);
        ASSERT_TRUE(size) << c.what;
        EXPECT_EQ(size->width, c.width) << c.what;
        EXPECT_EQ(size->height, c.height) << c.what;
    }
    // Twenty bytes hold the signature, the chunk's length and name and the width, but stop just
    // before the height.
    EXPECT_FALSE(eng::ImageSize::Of(Bytes(png.begin(), png.begin() + 20)));
    EXPECT_FALSE(eng::ImageSize::Of(text("P6 20000 20000 255\n")));
}

// A small file declaring a huge picture is refused before it is decoded, with a clear line in the log.
TEST(Texture, APictureDeclaringTooManyPixelsIsRefusedBeforeDecoding) {
    auto png = eng::Texture::Blank(4, 4)->EncodePng();
    eng::LogCapture log;
    EXPECT_EQ(eng::Texture::FromImage(carrom::testing::DeclaringSize(png, 20000, 20000), "planted"), nullptr);
    EXPECT_TRUE(log.Contains("planted declares 20000x20000 pixels"));
    // The unaltered 4x4 file still loads, so it is the declared size that caused the refusal
    // above.
    EXPECT_TRUE(eng::Texture::FromImage(png, "sound"));
}

TEST(Texture, SpriteGeometryFollowsRectPivotAndPixelsPerUnit) {
    auto texture = eng::Texture::Blank(256, 128);
    // A 128x64 rect at 64 pixels per unit measures 2 by 1 units, and its left edge at 128 of 256
    // pixels gives U0 = 0.5.
    auto sprite = eng::Sprite::Create(texture, {128, 0, 128, 64}, {0, 1}, 64);
    EXPECT_FLOAT_EQ(sprite->Size().x, 2);
    EXPECT_FLOAT_EQ(sprite->Size().y, 1);
    EXPECT_FLOAT_EQ(sprite->U0(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->V1(), 0.5f);
    // With only a texture given, the rect is the whole picture, the pivot its centre and the scale
    // 100 pixels per unit: 256 / 100 = 2.56.
    auto whole = eng::Sprite::Create(texture);
    EXPECT_FLOAT_EQ(whole->Size().x, 2.56f);
    EXPECT_EQ(whole->Pivot(), (eng::Vec2{0.5f, 0.5f}));
}

TEST(Texture, OneTextureServesEngineAfterEngineAndChangesReachTheDevice) {
    auto texture = eng::Texture::Blank(8, 8, "shared");
    auto sprite = eng::Sprite::Create(texture, {0, 0, 8, 8}, {0.5f, 0.5f}, 8);
    auto fill = [&](uint8_t r, uint8_t g) {
        auto* s = texture->Surface();
        for (int i = 0; i < 64; ++i) {
            // Rows are stepped by the surface's pitch, since SDL may pad them beyond 8 * 4 bytes.
            // For i = 10 this is row 1, column 2: one pitch plus 8 bytes.
            auto* p = static_cast<uint8_t*>(s->pixels) + (i / 8) * s->pitch + (i % 8) * 4;
            p[0] = r, p[1] = g, p[2] = 0, p[3] = 255;
        }
        // Writing to the surface changes only the pixels in memory; this call marks them as
        // changed so that the next frame draws the new colour.
        texture->MarkDirty();
    };
    fill(255, 0);
    for (int run = 0; run < 2; ++run) {
        // Each pass builds and destroys its own engine, so the second pass shows the texture
        // working on a device that has never seen it.
        eng::Engine engine(eng::test::Headless());
        eng::FramePump pump(engine);
        eng::SceneObject::Create("camera").AddComponent<eng::Camera>().SetOrthographicSize(1);
        eng::SceneObject::Create("s").AddComponent<eng::SpriteRenderer>().SetSprite(sprite);
        pump.Frame();
        EXPECT_TRUE(eng::test::Near(eng::test::PixelAt(engine, 270, 480), {1, 0, 0, 1}));
        fill(0, 255);
        pump.Frame();
        EXPECT_TRUE(eng::test::Near(eng::test::PixelAt(engine, 270, 480), {0, 1, 0, 1})) << "the device copy follows";
        // Back to red, so that the next engine starts from the colour its first check expects.
        fill(255, 0);
    }
}

}  // namespace
