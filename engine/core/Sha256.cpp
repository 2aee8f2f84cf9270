/*
 * Wraps OpenSSL's one-shot digest and HMAC calls and writes digests as text. A failed call or an
 * unexpected length becomes a std::runtime_error, so callers never receive a partly filled digest.
 */
#include "engine/core/Sha256.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace eng {

Sha256::Digest Sha256::Hash(std::string_view data) {
    Digest digest{};
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 || size != digest.size())
        throw std::runtime_error("SHA-256 failed");
    return digest;
}

Sha256::Digest Sha256::Hmac(std::string_view key, std::string_view message) {
    Digest digest{};
    unsigned int size = 0;
    // An empty key is still a key; OpenSSL wants a non-null pointer for it.
    static const unsigned char none = 0;
    const void* keyBytes = key.empty() ? static_cast<const void*>(&none) : key.data();
    if (!HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(), &size) ||
        size != digest.size())
        throw std::runtime_error("HMAC-SHA-256 failed");
    return digest;
}

std::string Sha256::Hex(const Digest& digest) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (uint8_t byte : digest) {
        // The high half of the byte goes first, and small values keep their leading zero: 0x3f
        // gives "3f" and 0x05 gives "05", so 32 bytes always make 64 characters.
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

}  // namespace eng
