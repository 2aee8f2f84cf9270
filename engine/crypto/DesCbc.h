#pragma once
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace eng::crypto {

// Raised when a ciphertext does not decipher: wrong key, damaged text or bad padding.
class CryptographicException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Single DES in CBC mode with PKCS #7 padding (a final block is always added). Key and IV are 8 bytes;
// other lengths raise std::invalid_argument. Single DES is only in OpenSSL's legacy provider, which is
// loaded into a private library context so the rest of the process keeps OpenSSL's defaults.
std::vector<uint8_t> DesCbcEncrypt(const std::vector<uint8_t>& plain, const std::vector<uint8_t>& key,
                                   const std::vector<uint8_t>& iv);
std::vector<uint8_t> DesCbcDecrypt(const std::vector<uint8_t>& cipher, const std::vector<uint8_t>& key,
                                   const std::vector<uint8_t>& iv);

}  // namespace eng::crypto
