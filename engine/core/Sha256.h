#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// SHA-256 and HMAC-SHA-256 (OpenSSL's), for deriving identifiers that must not reveal what they were
// made from.
class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    static Digest Hash(std::string_view data);
    static Digest Hmac(std::string_view key, std::string_view message);
    static std::string Hex(const Digest& digest);
};

}  // namespace eng
