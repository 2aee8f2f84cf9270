#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng::crypto {

// Raised for text that is not standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Base64Encode(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> Base64Decode(std::string_view text);

}  // namespace eng::crypto
