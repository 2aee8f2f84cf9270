#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/InlineSpriteSet.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace eng {

// A label: rich text (see RichText) in its element's rectangle, in the shipped font unless another
// is set. Glyphs are rasterised at the size they reach on the screen and kept in the font's atlas;
// the lines are set again only when the text, the size on screen or the rectangle change.
class Text : public Graphic, public ILayoutElement {
public:
    Text() { AddRole(ILayoutElement::Role); }
    // A label sets at most this many characters: far beyond anything readable, while every character
    // set costs memory and drawing time in every frame.
    static constexpr size_t MaxShownCharacters = 65536;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // Text from players or the server: shown exactly as written, never read as markup.
    void SetPlainText(std::string_view text) { SetText(RichText::Escape(text)); }

    std::shared_ptr<Font> GetFont() const;
    void SetFont(std::shared_ptr<Font> font);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    bool Wrapping() const { return _wrap; }
    void SetWrapping(bool wrap) { _wrap = wrap; }
    bool SupportRichText() const { return _rich; }
    void SetSupportRichText(bool rich);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }
    const std::shared_ptr<InlineSpriteSet>& SpriteSet() const { return _sprites; }
    void SetSpriteSet(std::shared_ptr<InlineSpriteSet> sprites);

    // The lines as they stand for the element's rectangle.
    const TextLayout& Layout();
    // The text's size on one line, and its height at the element's current width.
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }

    void Draw(DrawContext& context, const Mat4& localToWorld, float alpha) override;

private:
    struct Cache {
        uint64_t version = 0;
        int pixelSize = 0;
        Rect rect;
        TextAlignment alignment = TextAlignment::TopLeft;
        bool wrap = true;
        float lineSpacing = 1;
        TextLayout layout;
    };

    int PixelSizeFor(float pixelsPerUnit) const;
    int CurrentPixelSize() const;
    const TextLayout& LayoutFor(Cache& cache, int pixelSize, Rect rect, bool wrap) const;

    std::string _text;
    mutable std::shared_ptr<Font> _font;
    float _fontSize = 36;
    TextAlignment _alignment = TextAlignment::TopLeft;
    bool _wrap = true;
    bool _rich = true;
    float _lineSpacing = 1;
    std::shared_ptr<InlineSpriteSet> _sprites;
    uint64_t _version = 1;
    mutable std::vector<RichItem> _items;
    mutable uint64_t _itemsVersion = 0;
    mutable Cache _drawn, _oneLine, _measured;
};

}  // namespace eng
