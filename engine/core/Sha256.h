#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// SHA-256 and HMAC-SHA-256, small and dependency-free, for deriving identifiers that must not reveal
// what they were made from.
class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    static Digest Hash(std::string_view data);
    static Digest Hmac(std::string_view key, std::string_view message);
    static std::string Hex(const Digest& digest);

    Sha256();
    void Update(std::string_view data);
    Digest Finish();

private:
    void Block(const uint8_t* block);

    uint32_t _h[8];
    uint8_t _buffer[64];
    size_t _buffered = 0;
    uint64_t _length = 0;
};

}  // namespace eng
