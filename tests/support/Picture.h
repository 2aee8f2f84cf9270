#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace carrom::testing {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;

    // 0x3f6d9a -> {0x3f, 0x6d, 0x9a}, as the art's palette writes colours.
    static constexpr Rgb Hex(uint32_t rgb) {
        return {uint8_t((rgb >> 16) & 0xff), uint8_t((rgb >> 8) & 0xff), uint8_t(rgb & 0xff)};
    }
    // Each channel within `tolerance` of the other's.
    bool Near(Rgb other, int tolerance) const {
        return std::abs(int(r) - int(other.r)) <= tolerance && std::abs(int(g) - int(other.g)) <= tolerance &&
               std::abs(int(b) - int(other.b)) <= tolerance;
    }
    std::string ToString() const {
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
        return text;
    }
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    template <class R>
    static PixelRect Of(const R& r) {
        return {int(r.x), int(r.y), int(r.width), int(r.height)};
    }
    // A square of `half` pixels each side of a point.
    static PixelRect Around(float cx, float cy, int half) {
        return {int(cx) - half, int(cy) - half, 2 * half + 1, 2 * half + 1};
    }
};

// A screenshot read back for checks of what it shows, in pixels from the top left.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (!loaded) throw std::runtime_error("cannot read " + file.string() + ": " + IMG_GetError());
        _surface.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(loaded);
        if (!_surface) throw std::runtime_error("cannot convert " + file.string());
    }

    int Width() const { return _surface->w; }
    int Height() const { return _surface->h; }

    Rgb At(int x, int y) const {
        if (x < 0 || y < 0 || x >= Width() || y >= Height()) return {};
        const auto* row = static_cast<const uint8_t*>(_surface->pixels) + size_t(y) * size_t(_surface->pitch);
        const uint8_t* p = row + size_t(x) * 4;
        return {p[0], p[1], p[2]};
    }

    // How many pixels of the rectangle (clipped to the picture) are near the colour.
    int Count(PixelRect rect, Rgb colour, int tolerance = 24) const {
        int count = 0;
        for (int y = std::max(0, rect.y); y < std::min(Height(), rect.y + rect.height); ++y)
            for (int x = std::max(0, rect.x); x < std::min(Width(), rect.x + rect.width); ++x)
                count += At(x, y).Near(colour, tolerance);
        return count;
    }
    bool Contains(PixelRect rect, Rgb colour, int tolerance = 24, int atLeast = 1) const {
        return Count(rect, colour, tolerance) >= atLeast;
    }

    // Pixels of the rectangle that differ clearly from `background`: a label drawn there shows up.
    int CountDifferent(PixelRect rect, Rgb background, int tolerance = 40) const {
        int area = 0;
        for (int y = std::max(0, rect.y); y < std::min(Height(), rect.y + rect.height); ++y)
            for (int x = std::max(0, rect.x); x < std::min(Width(), rect.x + rect.width); ++x) ++area;
        return area - Count(rect, background, tolerance);
    }

    // The rows of the rectangle (clipped to the picture) holding a pixel near the colour, top down:
    // where text of that colour lies.
    std::vector<int> RowsWith(PixelRect rect, Rgb colour, int tolerance = 24) const {
        std::vector<int> rows;
        for (int y = std::max(0, rect.y); y < std::min(Height(), rect.y + rect.height); ++y)
            if (Contains({rect.x, y, rect.width, 1}, colour, tolerance)) rows.push_back(y);
        return rows;
    }

private:
    struct Free {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    std::unique_ptr<SDL_Surface, Free> _surface;
};

}  // namespace carrom::testing
