#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
}

namespace carrom {

// Save texts to printable ciphertext and back: UTF-8, DES-CBC with PKCS #7 padding (key and IV the same
// 8 bytes), standard Base64. The empty text stays empty. Every save is kept under the device's default
// key, so a save copied to another device or edited by hand does not load there; dumps, which carry the
// device key of the files inside them, use the standard key so they can move between devices.
class StringEncryptor {
public:
    using Bytes = std::vector<uint8_t>;

    // A key or vector that is not 8 bytes long throws std::invalid_argument.
    static std::string Encrypt(std::string_view originalString, const Bytes& rgbKey, const Bytes& rgbIV);
    static std::string Encrypt(std::string_view originalString, const Bytes& rgbKey);
    static std::string Encrypt(std::string_view originalString);

    // A text that does not decipher (wrong key, damage, bad padding, not UTF-8) is logged as an exception
    // and gives "". Text that is not Base64 throws eng::crypto::FormatException; a key or vector that is
    // not 8 bytes long throws std::invalid_argument.
    static std::string Decrypt(std::string_view cryptString, const Bytes& rgbKey, const Bytes& rgbIV);
    static std::string Decrypt(std::string_view cryptString, const Bytes& rgbKey);
    // With the default key every failure, invalid Base64 included, is logged and gives "".
    static std::string Decrypt(std::string_view cryptString);

    // As Decrypt with the default key, telling a failure (logged, no value) apart from a text that was
    // empty: the save layer must not take an unreadable file for an empty one.
    static std::optional<std::string> TryDecrypt(std::string_view cryptString);
    static std::optional<std::string> TryDecrypt(std::string_view cryptString, const Bytes& rgbKey, const Bytes& rgbIV);

    // The default key: the build's prefix and the device part. Built anew on every call.
    static std::string Key();
    // The standard key of save dumps, a setting of the build.
    static std::string StdKey();
    // The default key's bytes, computed once per run and kept.
    static const Bytes& DefaultBytesKey();

    // The device identifier padded with the filler to 4 characters, then cut to its first 4.
    static std::string DevicePart(std::string_view deviceIdentifier);
    static std::string_view KeyPrefix();
    static char Filler();
    static Bytes ToAscii(std::string_view text);

    // Per-engine home of the default key bytes.
    class KeyCache {
    public:
        explicit KeyCache(eng::Engine& engine);
        Bytes kDefaultBytesKey;
    };
};

}  // namespace carrom
