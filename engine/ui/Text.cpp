/*
 * Parses the text into items, lays them out for a pixel size and rectangle, and draws the
 * resulting glyphs and sprites. LayoutFor is the one way to a layout: it parses again when
 * _version has moved on, and builds again when anything in the cache's key differs. Drawing,
 * one-line width and wrapped height each have their own cache, so measuring does not throw away
 * the layout being drawn.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FontFace.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Length of the transformed x axis: rotation does not affect it, and a differing vertical scale is
// not seen.
float AxisScale(const Mat4& m) {
    Vec3 x = m.MultiplyVector({1, 0, 0});
    return x.Magnitude();
}

}  // namespace

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    ++_version;
}

std::shared_ptr<Font> Text::GetFont() const {
    // Looked up on first use and tried again while no engine is running.
    if (!_font && Engine::HasCurrent()) _font = Engine::Current().Service<FontLibrary>().Default();
    return _font;
}

void Text::SetFont(std::shared_ptr<Font> font) {
    _font = std::move(font);
    ++_version;
}

void Text::SetFontSize(float size) {
    if (size == _fontSize || size <= 0) return;
    _fontSize = size;
    ++_version;
}

void Text::SetSupportRichText(bool rich) {
    if (rich == _rich) return;
    _rich = rich;
    ++_version;
}

void Text::SetSpriteSet(std::shared_ptr<InlineSpriteSet> sprites) {
    _sprites = std::move(sprites);
    ++_version;
}

int Text::PixelSizeFor(float pixelsPerUnit) const {
    int px = int(std::lround(_fontSize * pixelsPerUnit));
    // Sizes are rounded in steps above 48 px, so a label scaled by an animation fills few atlases.
    if (px > 48) px = (px + 2) / 4 * 4;
    return std::clamp(px, 4, 256);
}

int Text::CurrentPixelSize() const {
    Canvas* canvas = GetCanvas();
    float ppu = canvas ? canvas->View().pixelsPerUnit : 1;
    return PixelSizeFor(AxisScale(GetTransform().LocalToWorldMatrix()) * ppu);
}

const TextLayout& Text::LayoutFor(Cache& cache, int pixelSize, Rect rect, bool wrap) const {
    if (_itemsVersion != _version) {
        _items = RichText::Parse(_text, _rich);
        if (_items.size() > MaxShownCharacters) _items.resize(MaxShownCharacters);
        _itemsVersion = _version;
    }
    // Alignment, wrapping and line spacing are compared one by one because their setters do not
    // raise _version. A new setter must either raise it or add its value to this key.
    if (cache.version == _version && cache.pixelSize == pixelSize && cache.rect == rect &&
        cache.alignment == _alignment && cache.wrap == wrap && cache.lineSpacing == _lineSpacing)
        return cache.layout;
    cache.version = _version;
    cache.pixelSize = pixelSize;
    cache.rect = rect;
    cache.alignment = _alignment;
    cache.wrap = wrap;
    cache.lineSpacing = _lineSpacing;
    auto font = GetFont();
    TextLayoutSettings s;
    s.face = font ? font->Face(pixelSize) : nullptr;
    s.fontSize = _fontSize;
    s.rect = rect;
    s.alignment = _alignment;
    s.wrap = wrap;
    s.lineSpacing = _lineSpacing;
    s.sprites = _sprites.get();
    cache.layout.Build(_items, s);
    return cache.layout;
}

const TextLayout& Text::Layout() {
    return LayoutFor(_drawn, CurrentPixelSize(), GetRectTransform().GetRect(), _wrap);
}

float Text::PreferredWidth() const {
    return LayoutFor(_oneLine, CurrentPixelSize(), {0, 0, 0, 0}, false).Size().x;
}

float Text::PreferredHeight() const {
    Rect r = GetRectTransform().GetRect();
    // The rectangle's height is left out, so a change of height alone does not force a new
    // measurement.
    return LayoutFor(_measured, CurrentPixelSize(), {0, 0, r.width, 0}, _wrap).Size().y;
}

void Text::Draw(DrawContext& context, const Mat4& m, float alpha) {
    if (_text.empty()) return;
    Color color = DrawColor(alpha);
    if (color.a <= 0) return;
    // Uses the matrix and view being drawn with, which may call for another pixel size than
    // CurrentPixelSize.
    int pixelSize = PixelSizeFor(AxisScale(m) * context.View().pixelsPerUnit);
    const TextLayout& layout = LayoutFor(_drawn, pixelSize, GetRectTransform().GetRect(), _wrap);
    for (const LaidGlyph& g : layout.Glyphs()) {
        float w = float(g.atlas->Width()), h = float(g.atlas->Height());
        UvRect uv{g.atlasRect.x / w, g.atlasRect.XMax() / w, g.atlasRect.YMax() / h, g.atlasRect.y / h};
        Color c = color;
        // Markup replaces the colour but still fades with the label: 0.5 within a label at 0.5
        // gives 0.25.
        if (g.hasColor) c = {g.color.r, g.color.g, g.color.b, g.color.a * color.a};
        context.DrawPicture(*g.atlas, m, g.local, uv, c);
    }
    // Sprites keep their own colours and take only the label's alpha.
    for (const LaidSprite& s : layout.Sprites())
        context.DrawSprite(s.sprite.get(), m, s.local, {0, 0, 1, 1}, {1, 1, 1, color.a}, nullptr);
}

}  // namespace eng
