#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RichText.h"

namespace eng {

class FontFace;
class InlineSpriteSet;
class Sprite;
class Texture;

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct TextLayoutSettings {
    FontFace* face = nullptr;
    float fontSize = 36;  // the em size in local units
    Rect rect;            // the box in local units (y up)
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrap = true;
    float lineSpacing = 1;  // times the font's own line distance
    const InlineSpriteSet* sprites = nullptr;
};

struct LaidGlyph {
    Rect local;
    Rect atlasRect;
    Texture* atlas = nullptr;
    bool hasColor = false;
    Color color;
};

struct LaidSprite {
    Rect local;
    std::shared_ptr<Sprite> sprite;
};

// Rich text set in lines: word wrapping at spaces (a word longer than the line breaks where it must),
// forced breaks, alignment in the box, inline sprites sized to the font's ascent.
class TextLayout {
public:
    void Build(const std::vector<RichItem>& items, const TextLayoutSettings& settings);

    const std::vector<LaidGlyph>& Glyphs() const { return _glyphs; }
    const std::vector<LaidSprite>& Sprites() const { return _sprites; }
    // The widest line and the height of all lines, in local units.
    Vec2 Size() const { return _size; }
    int LineCount() const { return _lineCount; }
    float LineHeight() const { return _lineHeight; }
    // Where a caret after the last character stands: x, and the bottom of its line.
    Vec2 EndPosition() const { return _end; }

private:
    std::vector<LaidGlyph> _glyphs;
    std::vector<LaidSprite> _sprites;
    Vec2 _size;
    int _lineCount = 0;
    float _lineHeight = 0;
    Vec2 _end;
};

}  // namespace eng
