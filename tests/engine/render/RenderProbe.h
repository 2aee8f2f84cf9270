#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Platform.h"

namespace eng::test {

// Reads back what the headless renderer drew in the last frame.
inline Color PixelAt(Engine& engine, int x, int y) {
    SDL_Renderer* r = engine.GetPlatform()->Renderer();
    SDL_Rect rect{x, y, 1, 1};
    Uint8 p[4] = {};
    SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_RGBA32, p, 4);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Every pixel of the frame read back, as RGBA bytes.
inline std::vector<uint8_t> FramePixels(Engine& engine) {
    SDL_Renderer* r = engine.GetPlatform()->Renderer();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
    return pixels;
}

// The largest difference of one channel of one pixel between two frames read back; of the colours
// alone unless `alphaToo`.
inline int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, bool alphaToo = true) {
    if (a.size() != b.size()) return 256;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (alphaToo || i % 4 != 3) largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}

inline bool Near(Color a, Color b, float tolerance = 0.06f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

inline std::filesystem::path TestOutput(const std::string& file) {
    return std::filesystem::path(CARROM_BINARY_DIR) / "test-output" / file;
}

inline EngineOptions Headless() {
    EngineOptions options;
    options.backend = Backend::Headless;
    return options;
}

// Small pictures for tests.
inline constexpr const char* SquareSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#ff0000"/></svg>)";
inline constexpr const char* WhiteSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#ffffff"/></svg>)";
// Left half red, right half blue: shows flips and texture offsets.
inline constexpr const char* HalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="50" height="100" fill="#ff0000"/><rect x="50" width="50" height="100" fill="#0000ff"/></svg>)";

}  // namespace eng::test
