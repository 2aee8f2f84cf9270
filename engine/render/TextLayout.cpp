/*
 * Lays out parsed items in a rectangle whose y axis points up. Build works in two passes: the
 * first places items on lines from x = 0 and wraps them, the second aligns the finished lines and
 * emits glyph and sprite quads. Alignment has to wait because it needs the width of each line and
 * the height of the whole block. Each call replaces the previous result.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/FontFace.h"
#include "engine/render/InlineSpriteSet.h"
#include "engine/render/Sprite.h"

namespace eng {
namespace {

// One item on a line: `item` indexes the list given to Build and `x` counts from the start of its
// line, so alignment can shift a line without touching it.
struct Placed {
    size_t item;
    float x;
    float width;
    bool space;
};

struct Line {
    std::vector<Placed> items;
    float width = 0;  // without trailing spaces
};

// Finds the right edge of the last item that is not a space; a line that is empty or all spaces
// has width 0.
float TrimmedWidth(const std::vector<Placed>& items) {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (!it->space) return it->x + it->width;
    return 0;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == 0x3000;
}

}  // namespace

void TextLayout::Build(const std::vector<RichItem>& items, const TextLayoutSettings& s) {
    _glyphs.clear();
    _sprites.clear();
    _size = {};
    _lineCount = 0;
    // Without a face the end position stays at the rectangle's top-left corner.
    _end = {s.rect.x, s.rect.YMax()};
    if (!s.face) return;
    FontFace& face = *s.face;
    // Scales the face's pixel measures to the requested font size.
    const float k = s.fontSize / float(face.PixelSize());
    const float ascent = face.Ascent() * k, descent = face.Descent() * k;
    const float spriteHeight = ascent;
    _lineHeight = face.LineSkip() * k * s.lineSpacing;

    auto spriteOf = [&](const RichItem& item) -> std::shared_ptr<Sprite> {
        return s.sprites ? s.sprites->Get(item.sprite) : nullptr;
    };
    auto spriteWidth = [&](const Sprite& sprite) {
        const Rect& r = sprite.TextureRect();
        return r.height > 0 ? spriteHeight * r.width / r.height : 0.0f;
    };

    // There is one line from the start, so empty text still counts as a line and has a height.
    std::vector<Line> lines(1);
    float pen = 0;
    // Index of the last space within the current line, or -1 when there is none to break at.
    int lastBreak = -1;
    char32_t previous = 0;
    const float maxWidth = s.rect.width;
    for (size_t i = 0; i < items.size(); ++i) {
        const RichItem& item = items[i];
        if (item.kind == RichItemKind::LineBreak) {
            lines.back().width = TrimmedWidth(lines.back().items);
            lines.emplace_back();
            pen = 0;
            lastBreak = -1;
            previous = 0;
            continue;
        }
        float width = 0;
        bool space = false;
        if (item.kind == RichItemKind::Character) {
            pen += face.Kerning(previous, item.character) * k;
            width = face.GetGlyph(item.character).advance * k;
            space = IsSpace(item.character);
            previous = item.character;
        } else {
            auto sprite = spriteOf(item);
            if (!sprite) continue;  // an index the set lacks draws nothing
            // The extra twentieth of the font size is a gap after the picture; the quad emitted
            // later leaves it out.
            width = spriteWidth(*sprite) + s.fontSize * 0.05f;
            previous = 0;
        }
        Line& line = lines.back();
        // Spaces never wrap but hang past the edge, and the first item of a line is placed even if
        // it is too wide, so no empty line is made for it. The small tolerance absorbs rounding.
        if (s.wrap && !space && !line.items.empty() && pen + width > maxWidth + 1e-3f) {
            Line next;
            if (lastBreak >= 0) {
                // Carry the word being written over to the new line.
                size_t from = size_t(lastBreak) + 1;
                // Take "ab cd" with advances of 10 and a width of 45: d would end at 50, the space
                // has index 2, so c at 30 is moved to 0, the pen drops from 40 to 10, and d
                // follows there. If the space is the last item, the shift is the pen itself and
                // the new line starts at 0.
                float shift = from < line.items.size() ? line.items[from].x : pen;
                for (size_t m = from; m < line.items.size(); ++m) {
                    Placed moved = line.items[m];
                    moved.x -= shift;
                    next.items.push_back(moved);
                }
                line.items.resize(from);
                pen -= shift;
            } else {
                // With no space on the line, the break falls right before this item.
                pen = 0;
            }
            line.width = TrimmedWidth(line.items);
            lines.push_back(std::move(next));
            lastBreak = -1;
        }
        // Fetched again because push_back may have moved the lines, leaving the earlier reference
        // dangling.
        Line& target = lines.back();
        target.items.push_back({i, pen, width, space});
        if (space) lastBreak = int(target.items.size()) - 1;
        pen += width;
    }
    lines.back().width = TrimmedWidth(lines.back().items);

    _lineCount = int(lines.size());
    // Line spacing applies only between lines: three lines with a line height of 12, an ascent of
    // 8 and a descent of -2 take 2 * 12 + 10 = 34.
    float blockHeight = (float(lines.size()) - 1) * _lineHeight + (ascent - descent);
    float widest = 0;
    for (auto& line : lines) widest = std::max(widest, line.width);
    _size = {widest, blockHeight};

    // The alignment values run row by row, three columns each: 5 is row 1, column 2, meaning
    // middle right.
    int column = int(s.alignment) % 3, row = int(s.alignment) / 3;
    // `top` is the upper edge of the block. Centred in a rectangle from 0 to 100, a block of 40
    // gets 70 and so reaches down to 30.
    float top = row == 0   ? s.rect.YMax()
                : row == 1 ? s.rect.y + (s.rect.height + blockHeight) * 0.5f
                           : s.rect.y + blockHeight;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float left = column == 0   ? s.rect.x
                     : column == 1 ? s.rect.x + (s.rect.width - line.width) * 0.5f
                                   : s.rect.XMax() - line.width;
        float lineTop = top - float(l) * _lineHeight;
        float baseline = lineTop - ascent;
        for (auto& placed : line.items) {
            const RichItem& item = items[placed.item];
            if (item.kind == RichItemKind::Character) {
                const FontFace::Glyph& glyph = face.GetGlyph(item.character);
                // A glyph without a picture adds no quad, but its advance has already moved what
                // follows.
                if (glyph.atlas && glyph.atlasRect.width > 0) {
                    float w = glyph.atlasRect.width * k, h = glyph.atlasRect.height * k;
                    _glyphs.push_back({{left + placed.x, lineTop - h, w, h},
                                       glyph.atlasRect,
                                       glyph.atlas,
                                       item.hasColor,
                                       item.color});
                }
            } else if (auto sprite = spriteOf(item)) {
                float bottom = baseline + descent * 0.5f;
                _sprites.push_back({{left + placed.x, bottom, spriteWidth(*sprite), spriteHeight}, sprite});
            }
        }
        // The end position is the bottom of the last line, behind its last item; unlike the line
        // width it includes trailing spaces.
        if (l + 1 == lines.size())
            _end = {left + (line.items.empty() ? 0 : line.items.back().x + line.items.back().width),
                    lineTop - (ascent - descent)};
    }
}

}  // namespace eng
