#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace eng {

// The pixel size a picture declares in its header, read without decoding it: a small file can declare
// a huge picture, and decoding it would cost the memory of every pixel.
struct ImageSize {
    int64_t width = 0;
    int64_t height = 0;

    // The most pixels the game decodes from one picture: far above any it ships or stores.
    static constexpr int64_t MaxPixels = int64_t(4096) * 4096;
    static constexpr int64_t MaxSide = 8192;

    // PNG, JPEG, GIF, BMP and WebP; nothing for any other format or a header cut short.
    static std::optional<ImageSize> Of(std::span<const uint8_t> bytes);
    bool IsDecodable() const {
        return width > 0 && height > 0 && width <= MaxSide && height <= MaxSide && width * height <= MaxPixels;
    }
};

}  // namespace eng
