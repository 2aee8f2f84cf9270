#pragma once
#include <string>

namespace carrom::testing {

// The window shapes every screen is tried in: the reference phone at half and full size, a landscape
// desktop window and a very tall phone.
struct WindowShape {
    int width, height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
inline constexpr WindowShape WindowShapes[] = {{540, 960}, {1080, 1920}, {1280, 720}, {400, 1000}};

}  // namespace carrom::testing
