/*
 * Reads an image's width and height from its header bytes without decoding pixels. ImageSize::Of
 * tells the format by its signature and reads the size where that format keeps it, leaving JPEG
 * and WebP, which need further searching, to helpers. Unknown or truncated headers give nullopt; a
 * size of zero is passed on as read.
 */
#include "engine/render/ImageSize.h"

#include <cstdlib>
#include <cstring>

namespace eng {
namespace {

// These readers check no bounds, so callers test the size first. Bytes 01 02 give 258 here and 513
// in Le16.
uint32_t Be16(std::span<const uint8_t> b, size_t at) { return uint32_t(b[at]) << 8 | b[at + 1]; }
uint32_t Be32(std::span<const uint8_t> b, size_t at) { return Be16(b, at) << 16 | Be16(b, at + 2); }
uint32_t Le16(std::span<const uint8_t> b, size_t at) { return uint32_t(b[at + 1]) << 8 | b[at]; }
uint32_t Le24(std::span<const uint8_t> b, size_t at) { return uint32_t(b[at + 2]) << 16 | Le16(b, at); }
uint32_t Le32(std::span<const uint8_t> b, size_t at) { return uint32_t(b[at + 3]) << 24 | Le24(b, at); }

bool Starts(std::span<const uint8_t> b, size_t at, const char* text) {
    size_t n = std::strlen(text);
    return b.size() >= at + n && std::memcmp(b.data() + at, text, n) == 0;
}

std::optional<ImageSize> Jpeg(std::span<const uint8_t> b) {
    // Starts behind the two-byte start marker; from then on `at` stands on the FF of a marker.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
            at += 2;
            continue;
        }
        uint32_t length = Be16(b, at + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie within the range but are not frame headers.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return std::nullopt;
            // Height is stored before width, after the marker, the length and one precision byte.
            return ImageSize{Be16(b, at + 7), Be16(b, at + 5)};
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // image data before any frame header
        // The marker is not part of the length: a length of 16 moves on by 18.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<ImageSize> Webp(std::span<const uint8_t> b) {
    // The size takes the low 14 bits; the upper two hold a scaling hint and are masked off.
    if (Starts(b, 12, "VP8 ") && b.size() >= 30) return ImageSize{Le16(b, 26) & 0x3FFF, Le16(b, 28) & 0x3FFF};
    if (Starts(b, 12, "VP8L") && b.size() >= 25) {
        uint32_t bits = Le32(b, 21);
        // Both sizes are stored less one, in 14 bits each: 639 in the low bits means a width of
        // 640.
        return ImageSize{1 + (bits & 0x3FFF), 1 + ((bits >> 14) & 0x3FFF)};
    }
    if (Starts(b, 12, "VP8X") && b.size() >= 30) return ImageSize{1 + int64_t(Le24(b, 24)), 1 + int64_t(Le24(b, 27))};
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> ImageSize::Of(std::span<const uint8_t> b) {
    if (Starts(b, 0, "\x89PNG\r\n\x1a\n")) {
        if (b.size() < 24 || !Starts(b, 12, "IHDR")) return std::nullopt;
        return ImageSize{Be32(b, 16), Be32(b, 20)};
    }
    if (Starts(b, 0, "GIF87a") || Starts(b, 0, "GIF89a")) {
        if (b.size() < 10) return std::nullopt;
        return ImageSize{Le16(b, 6), Le16(b, 8)};
    }
    if (Starts(b, 0, "BM")) {
        if (b.size() < 26) return std::nullopt;
        // A 12-byte header stores its sizes in 16 bits, the longer ones in 32.
        if (Le32(b, 14) == 12) return ImageSize{Le16(b, 18), Le16(b, 20)};
        // A negative height marks rows stored from the top down. Widening to 64 bits before abs
        // keeps -2147483648 from overflowing.
        return ImageSize{std::abs(int64_t(int32_t(Le32(b, 18)))), std::abs(int64_t(int32_t(Le32(b, 22))))};
    }
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Jpeg(b);
    if (Starts(b, 0, "RIFF") && Starts(b, 8, "WEBP")) return Webp(b);
    return std::nullopt;
}

}  // namespace eng
