/*
 * Checks the image helpers against hand-worked numbers on a live image component. The fixture
 * starts an engine and builds one square texture and one scene object; the tests then vary size,
 * sprite or padding and compare what the helper returns. Rectangles hold x, y, width and height,
 * while drawing edges hold left, bottom, right and top, hence the two comparers.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/extras/ImageExtensions.h"

namespace {

using carrom::ImageExtensions;

// The 1:1 shape and the size of 100 feed the expected values below: a padding of 10, for instance,
// is a tenth of the sprite.
constexpr const char* kSquareSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#ff0000"/></svg>)";

void ExpectRect(eng::Rect actual, eng::Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.width, expected.width, 1e-4f);
    EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

void ExpectEdges(eng::Vec4 actual, eng::Vec4 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    EXPECT_NEAR(actual.w, expected.w, 1e-4f);
}

struct ImageExtensionsTest : ::testing::Test {
    ImageExtensionsTest() {
        texture = eng::Texture::FromSvg(kSquareSvg);
        auto& object = eng::SceneObject::Create("image");
        rect = &eng::RectTransform::Of(object);
        image = &object.AddComponent<eng::Image>();
    }

    // Declared first so that the engine exists before the constructor creates the texture and the
    // scene object.
    eng::Engine engine;
    std::shared_ptr<eng::Texture> texture;
    eng::RectTransform* rect = nullptr;
    eng::Image* image = nullptr;
};

TEST_F(ImageExtensionsTest, AMissingSpriteHidesTheImage) {
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    ImageExtensions::SetAlpha(*image, 0.5f);
    EXPECT_EQ(image->GetColor(), (eng::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    ImageExtensions::SetSpriteOrHideIfNull(*image, nullptr);
    EXPECT_FALSE(image->GetObject().ActiveSelf());
    ImageExtensions::SetSpriteOrHideIfNull(*image, eng::Sprite::Create(texture));
    EXPECT_TRUE(image->GetObject().ActiveSelf());
    EXPECT_NE(image->GetSprite(), nullptr);
}

TEST_F(ImageExtensionsTest, TheAspectAdjustedRectangleNarrowsToTheSprite) {
    rect->SetSizeDelta({200, 100});
    // This sprite is half as wide as it is tall. At the full height of 100 it takes 100 * 50 / 100
    // = 50 of width, so the centred rectangle starts at x = -25.
    image->SetSprite(eng::Sprite::Create(texture, {0, 0, 50, 100}));
    ExpectRect(ImageExtensions::GetAspectAdjustedPixelRect(*image), {-100, -50, 200, 100});
    image->SetPreserveAspect(true);
    ExpectRect(ImageExtensions::GetAspectAdjustedPixelRect(*image), {-25, -50, 50, 100});
}

TEST_F(ImageExtensionsTest, TheSpriteRectangleIsACentredCropInTextureFractions) {
    auto sprite = eng::Sprite::Create(texture);
    ExpectRect(ImageExtensions::CalculateSpriteRect(*image, {0, 0, 200, 100}, sprite, false), {0, 0, 1, 1});
    // A 2:1 target on a 1:1 texture keeps the full width and half the height, with (1 - 0.5) / 2 =
    // 0.25 cut off below and above.
    ExpectRect(ImageExtensions::CalculateSpriteRect(*image, {0, 0, 200, 100}, sprite, true), {0, 0.25f, 1, 0.5f});
    ExpectRect(ImageExtensions::CalculateSpriteRect(*image, {0, 0, 50, 100}, sprite, true), {0.25f, 0, 0.5f, 1});
    ExpectRect(ImageExtensions::CalculateSpriteRect(*image, {0, 0, 50, 100}, nullptr, true), {0, 0, 0, 0});
}

TEST_F(ImageExtensionsTest, TheDrawingAreaLeavesOutTheSpritesMargins) {
    rect->SetSizeDelta({200, 200});
    ExpectEdges(ImageExtensions::GetDrawingDimensions(*image, false), {-100, -100, 100, 100});
    auto sprite = eng::Sprite::Create(texture);
    sprite->SetPadding({10, 20, 30, 40});
    image->SetSprite(sprite);
    // Padding is scaled by 200 / 100 = 2: left -100 + 20, bottom -100 + 40, right 100 - 60, top
    // 100 - 80.
    ExpectEdges(ImageExtensions::GetDrawingDimensions(*image, false), {-80, -60, 40, 20});
    rect->SetSizeDelta({200, 100});
    // Keeping the aspect first shrinks the area to a centred 100 by 100 square, from -50 to 50,
    // and the unscaled padding is then taken off that.
    ExpectEdges(ImageExtensions::GetDrawingDimensions(*image, true), {-40, -30, 20, 10});
}

}  // namespace
