/*
 * Checks where laid-out text ends up: line breaks, alignment, inline sprites and the glyphs'
 * places in the atlas. Each test goes through one helper that parses a string and builds a layout
 * at font size 20 in a box 200 high, varying the width, alignment and wrapping. Expected values
 * come from measured widths where they can, so they don't depend on the font's exact metrics.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/FontFace.h"
#include "engine/render/InlineSpriteSet.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    eng::TextLayout Lay(std::string_view text, float width, eng::TextAlignment alignment = eng::TextAlignment::TopLeft,
                        bool wrap = true) {
        eng::TextLayoutSettings s;
        s.face = font->Face(20);
        s.fontSize = 20;
        s.rect = {0, 0, width, 200};
        s.alignment = alignment;
        s.wrap = wrap;
        s.sprites = &sprites;
        eng::TextLayout layout;
        layout.Build(eng::RichText::Parse(text), s);
        return layout;
    }

    std::shared_ptr<eng::Font> font = eng::Font::FromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    eng::InlineSpriteSet sprites{{eng::Sprite::Create(eng::Texture::Blank(64, 32))}};
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksOverlongWords) {
    // Stops here if the font file did not load, before the helper dereferences a null pointer.
    ASSERT_TRUE(font);
    // The widths below are multiples of this one: 2.2 words hold two words and the space between
    // them but not a third, and 1.1 words hold just one.
    float oneWord = Lay("word", 1000).Size().x;
    EXPECT_EQ(Lay("word word word", 1000).LineCount(), 1);
    EXPECT_EQ(Lay("word word word", oneWord * 2.2f).LineCount(), 2);
    EXPECT_EQ(Lay("word word word", oneWord * 1.1f).LineCount(), 3);
    EXPECT_EQ(Lay("word word word", oneWord * 1.1f, eng::TextAlignment::TopLeft, false).LineCount(), 1);
    EXPECT_EQ(Lay("wordwordword", oneWord * 1.1f).LineCount(), 3) << "no space to break at";
    EXPECT_EQ(Lay("a<br>b\nc", 1000).LineCount(), 3);
    EXPECT_LE(Lay("word word word", oneWord * 2.2f).Size().x, oneWord * 2.2f);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    auto left = Lay("ab", 300, eng::TextAlignment::TopLeft);
    auto centre = Lay("ab", 300, eng::TextAlignment::Center);
    auto right = Lay("ab", 300, eng::TextAlignment::BottomRight);
    // Ends the test before indexing the first glyph of an empty list.
    ASSERT_FALSE(left.Glyphs().empty());
    float w = left.Size().x;
    EXPECT_NEAR(left.Glyphs()[0].local.x, 0, 1e-3);
    EXPECT_NEAR(centre.Glyphs()[0].local.x, (300 - w) / 2, 1e-3);
    EXPECT_NEAR(right.Glyphs()[0].local.x, 300 - w, 1e-3);
    // Local y grows upwards, so the top of the box is 200 and the bottom is 0.
    EXPECT_NEAR(left.Glyphs()[0].local.YMax(), 200, 1e-3) << "top-aligned text starts at the top";
    EXPECT_NEAR(right.Glyphs()[0].local.y, 0, 1) << "bottom-aligned text ends at the bottom";
}

TEST_F(TextLayoutTest, InlineSpritesTakeTheirAspectAtTheFontsAscent) {
    auto layout = Lay("5<sprite=0>", 1000);
    ASSERT_EQ(layout.Sprites().size(), 1u);
    const auto& r = layout.Sprites()[0].local;
    // The sprite is 64 by 32, so its width is twice whatever height the font gives it.
    EXPECT_NEAR(r.width, r.height * 2, 1e-3);
    EXPECT_GT(r.x, 0) << "after the digit";
    EXPECT_TRUE(Lay("<sprite=7>", 1000).Sprites().empty()) << "an index the set lacks draws nothing";
    EXPECT_GT(layout.Size().x, Lay("5", 1000).Size().x);
}

TEST_F(TextLayoutTest, GlyphsArePackedOnceAndSpacesHaveNoQuad) {
    auto* face = font->Face(20);
    auto layout = Lay("aa a", 1000);
    // Four characters, three quads: the space only moves the next glyph along.
    EXPECT_EQ(layout.Glyphs().size(), 3u);
    // Both letters point at the same atlas rectangle, so a repeated glyph takes no further room.
    EXPECT_EQ(layout.Glyphs()[0].atlasRect, layout.Glyphs()[1].atlasRect);
    EXPECT_EQ(face->AtlasCount(), 1u);
}

}  // namespace
