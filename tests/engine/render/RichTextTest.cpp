/*
 * Pins how marked-up text becomes a flat list of characters, sprites and line breaks, with colour
 * carried on the items. A table of strings is compared through a short picture of the items;
 * colours and code points, which that picture loses, are checked item by item. Escaping is tested
 * by reading the escaped text back, which must return the input unchanged.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.h"

namespace {

using eng::RichItemKind;
using eng::RichText;

// A compact picture of parsed items: characters as themselves, sprites as [N], breaks as |.
std::string Shape(std::string_view text) {
    std::string out;
    for (auto& item : RichText::Parse(text)) {
        if (item.kind == RichItemKind::LineBreak) out += '|';
        if (item.kind == RichItemKind::Sprite) out += "[" + std::to_string(item.sprite) + "]";
        // Characters are code points, and one from 0x80 up would not fit a single ASCII char.
        if (item.kind == RichItemKind::Character) out += item.character < 0x80 ? char(item.character) : '?';
    }
    return out;
}

TEST(RichText, TagsBecomeSpritesBreaksAndColours) {
    // A tag with a bad value or no closing bracket stays as text, and \r\n counts as one break.
    struct Case {
        const char* text;
        const char* shape;
    } cases[] = {
        {"250<sprite=1>", "250[1]"},
        {"{0}<br>{1}", "{0}|{1}"},
        {"a\nb\r\nc", "a|b|c"},
        {"<color=#FF0000>red</color> plain", "red plain"},
        {"<b>bold</b>", "<b>bold</b>"},  // tags we do not know are shown as written
        {"<sprite=x> <sprite=-1>", "<sprite=x> <sprite=-1>"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"open <br", "open <br"},
        {"<noparse><br><sprite=0></noparse>", "<br><sprite=0>"},
        {"<BR>", "|"},
    };
    for (auto& c : cases) EXPECT_EQ(Shape(c.text), c.shape) << c.text;
}

TEST(RichText, ColourTagsNestAndEnd) {
    auto items = RichText::Parse("<color=#00FF00>g<color=#0000FF80>b</color>g</color>w");
    // One item per letter: g, b, g, w. The inner close returns to green, the outer one to no
    // colour.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[0].hasColor);
    EXPECT_EQ(items[0].color, (eng::Color{0, 1, 0, 1}));
    EXPECT_NEAR(items[1].color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(items[2].color, (eng::Color{0, 1, 0, 1}));
    EXPECT_FALSE(items[3].hasColor);
}

TEST(RichText, EscapedTextIsNeverMarkup) {
    // The second string closes noparse itself, so merely wrapping it in noparse would let its
    // break through.
    const char* hostile[] = {"<sprite=1>", "</noparse><br>", "<noparse>", "a<b>c", "<<color=red>>", "<", "plain"};
    for (const char* text : hostile) {
        EXPECT_EQ(RichText::PlainText(RichText::Escape(text)), text) << text;
        for (auto& item : RichText::Parse(RichText::Escape(text)))
            EXPECT_EQ(item.kind, RichItemKind::Character) << text;
    }
}

TEST(RichText, Utf8DecodesAndBadBytesBecomeReplacementCharacters) {
    // Sequences of two, three and four bytes, then two bad bytes: eleven bytes give five items.
    auto items = RichText::Parse("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\xC3");
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].character, U'\u00E9');
    EXPECT_EQ(items[1].character, U'\u20AC');
    EXPECT_EQ(items[2].character, U'\U0001F600');
    EXPECT_EQ(items[3].character, 0xFFFDu);
    EXPECT_EQ(items[4].character, 0xFFFDu) << "a sequence cut short";
    EXPECT_EQ(RichText::PlainText("caf\xC3\xA9<br>x"), "caf\xC3\xA9\nx");
}

}  // namespace
