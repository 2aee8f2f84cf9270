/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time, through a
 * 24-bit number. Encoding looks up each 6-bit piece in the alphabet; decoding uses a reverse table
 * built from that alphabet at compile time, so the two directions agree. Empty input gives empty
 * output both ways.
 */
#include "engine/crypto/Base64.h"

#include <array>

namespace eng::crypto {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet, including the padding sign, map to -1, which the decoder
// rejects.
constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(Alphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto Reverse = MakeReverse();

}  // namespace

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += Alphabet[(n >> 18) & 63];
        out += Alphabet[(n >> 12) & 63];
        out += Alphabet[(n >> 6) & 63];
        out += Alphabet[n & 63];
    }
    // One or two bytes are left over. The single byte 77 splits into 19 and 16, giving "TQ==".
    if (size_t rest = bytes.size() - i; rest > 0) {
        uint32_t n = bytes[i] << 16;
        if (rest == 2) n |= bytes[i + 1] << 8;
        out += Alphabet[(n >> 18) & 63];
        out += Alphabet[(n >> 12) & 63];
        out += rest == 2 ? Alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw FormatException("The input is not a valid Base-64 string: bad length");
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding counts only in the last two places of the final group; elsewhere it falls
            // through to the table and throws.
            if (c == '=' && last && k >= 2) {
                ++pad;
                n <<= 6;
                continue;
            }
            int v = Reverse[static_cast<uint8_t>(c)];
            // The pad test refuses a letter after padding, as in "TQ=Q".
            if (v < 0 || pad > 0) throw FormatException("The input is not a valid Base-64 string: bad character");
            n = (n << 6) | static_cast<uint32_t>(v);
        }
        // Each padding sign removes one output byte, so "TQ==" yields just 77.
        out.push_back(static_cast<uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

}  // namespace eng::crypto
