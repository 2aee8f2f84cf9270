/*
 * Rasterises the glyphs of one TTF_Font on demand and packs them onto square atlas pages in
 * shelves, rows filled from left to right. On a cache miss GetGlyph measures and renders the
 * glyph, and Pack finds its place before the pixels are copied there. New glyphs go to the last
 * page; earlier pages are kept because cached glyphs point to them.
 */
#include "engine/render/FontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/render/Texture.h"

namespace eng {
namespace {

constexpr int PageSize = 512;
constexpr int Gap = 1;  // keeps linear filtering from bleeding neighbours in

}  // namespace

// The face takes over `font` and closes it in its destructor.
FontFace::FontFace(TTF_Font* font, int pixelSize) : _font(font), _pixelSize(pixelSize) {
    _ascent = TTF_FontAscent(font);
    _descent = TTF_FontDescent(font);
    _height = TTF_FontHeight(font);
    _lineSkip = TTF_FontLineSkip(font);
}

FontFace::~FontFace() {
    TTF_CloseFont(_font);
}

bool FontFace::Pack(int width, int height, Glyph& glyph) {
    // An oversized glyph gets a larger page: 600 x 40 asks for 601 x 601.
    int pageSize = std::max(PageSize, std::max(width, height) + Gap);
    if (_pages.empty() || _pages.back()->Width() < width || _shelfX + width > _pages.back()->Width()) {
        _shelfX = 0;
        // On a 512 page with the shelf filled to 500, a glyph 20 wide starts a new shelf; if the
        // tallest so far was 18, it begins 19 lower.
        _shelfY += _shelfHeight + Gap;
        _shelfHeight = 0;
    }
    if (_pages.empty() || _shelfY + height > _pages.back()->Height()) {
        _pages.push_back(Texture::Blank(pageSize, pageSize, "glyphs"));
        if (!_pages.back()) return false;
        _shelfX = _shelfY = _shelfHeight = 0;
    }
    glyph.atlas = _pages.back().get();
    glyph.atlasRect = {float(_shelfX), float(_shelfY), float(width), float(height)};
    _shelfX += width + Gap;
    _shelfHeight = std::max(_shelfHeight, height);
    return true;
}

const FontFace::Glyph& FontFace::GetGlyph(char32_t codepoint) {
    auto it = _glyphs.find(codepoint);
    if (it != _glyphs.end()) return it->second;
    Glyph glyph;
    // The '?' is cached under the character asked for, so each missing character takes its own
    // place in the atlas.
    char32_t shown = TTF_GlyphIsProvided32(_font, Uint32(codepoint)) ? codepoint : U'?';
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(_font, Uint32(shown), &minx, &maxx, &miny, &maxy, &advance);
    glyph.advance = float(advance);
    if (maxx > minx && maxy > miny) {
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(_font, Uint32(shown), SDL_Color{255, 255, 255, 255});
        SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba && Pack(rgba->w, rgba->h, glyph)) {
            // Unblended, the glyph's alpha is copied as it is instead of being mixed with the
            // page's pixels.
            SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
            SDL_Rect target{int(glyph.atlasRect.x), int(glyph.atlasRect.y), rgba->w, rgba->h};
            SDL_BlitSurface(rgba, nullptr, glyph.atlas->Surface(), &target);
            glyph.atlas->MarkDirty();
        }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(rendered);
    }
    // Blank glyphs are cached too. References into an unordered_map stay valid as it grows.
    return _glyphs.emplace(codepoint, glyph).first->second;
}

float FontFace::Kerning(char32_t previous, char32_t current) const {
    if (!previous) return 0;
    return float(TTF_GetFontKerningSizeGlyphs32(_font, Uint32(previous), Uint32(current)));
}

}  // namespace eng
