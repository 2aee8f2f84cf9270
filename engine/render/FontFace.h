#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Texture;

// One font at one pixel size, with its glyphs cached in atlas textures (shelf-packed pages).
class FontFace {
public:
    struct Glyph {
        float advance = 0;         // pixels
        Rect atlasRect;            // pixels in the atlas page; empty for blank glyphs (spaces)
        Texture* atlas = nullptr;  // owned by the face
    };

    FontFace(TTF_Font* font, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int PixelSize() const { return _pixelSize; }
    int Ascent() const { return _ascent; }
    int Descent() const { return _descent; }  // negative: below the baseline
    int Height() const { return _height; }    // of a rasterised glyph: ascent - descent
    int LineSkip() const { return _lineSkip; }

    // Rasterised and packed on first use. A character the font lacks shows as '?'.
    const Glyph& GetGlyph(char32_t codepoint);
    float Kerning(char32_t previous, char32_t current) const;
    size_t AtlasCount() const { return _pages.size(); }

private:
    bool Pack(int width, int height, Glyph& glyph);

    TTF_Font* _font;
    int _pixelSize;
    int _ascent, _descent, _height, _lineSkip;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::vector<std::shared_ptr<Texture>> _pages;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
};

}  // namespace eng
