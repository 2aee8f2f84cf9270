#pragma once
#include <cstdint>
#include <string_view>

namespace eng {

// The stable 32-bit name hash of animator states and parameters (FNV-1a): the same text gives the same
// hash in every run and on every platform, so hashes may be kept in data and compared across builds.
constexpr uint32_t StateHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace eng
