/*
 * Enciphers texts with DES in CBC mode and wraps the result in Base64; deciphering reverses this
 * and accepts only UTF-8. The shorter overloads pass down to the ones taking a key and a vector.
 * Without a key argument, the device key is used for both: a fixed prefix plus four characters
 * from the device identifier, cached per engine. TryDecrypt tells failure (nullopt) from empty
 * text, while Decrypt turns both into "".
 */
#include "foundation/security/StringEncryptor.h"

#include <stdexcept>

#include "engine/core/DeviceInfo.h"
#include "engine/core/Engine.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/DesCbc.h"
#include "engine/log/Log.h"

namespace carrom {
namespace {

constexpr std::string_view Prefix = CARROM_SAVE_KEY_PREFIX;
constexpr std::string_view FillerText = CARROM_SAVE_KEY_FILLER;
constexpr std::string_view Standard = CARROM_SAVE_STD_KEY;
constexpr size_t KeyLength = 8;
constexpr size_t DevicePartLength = 4;

constexpr bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) > 0x7F) return false;
    return true;
}
// The prefix and the device part must fill the key exactly: 8 - 4 leaves 4 characters here.
static_assert(Prefix.size() == KeyLength - DevicePartLength && IsAscii(Prefix),
              "CARROM_SAVE_KEY_PREFIX must be 4 ASCII characters");
// Filler() returns only the first character, so a longer text would be cut without notice.
static_assert(FillerText.size() == 1 && IsAscii(FillerText), "CARROM_SAVE_KEY_FILLER must be 1 ASCII character");
static_assert(Standard.size() == KeyLength && IsAscii(Standard), "CARROM_SAVE_STD_KEY must be 8 ASCII characters");

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// DES takes an 8-byte key, and CBC a vector of one 8-byte block. TryDecrypt calls this outside its
// try, so a wrong size throws instead of counting as a failed decipher.
void CheckSizes(const StringEncryptor::Bytes& key, const StringEncryptor::Bytes& iv) {
    if (key.size() != KeyLength) throw std::invalid_argument("the key must be 8 bytes long");
    if (iv.size() != KeyLength) throw std::invalid_argument("the initialisation vector must be 8 bytes long");
}

// Strict UTF-8: overlong forms, surrogates and code points past U+10FFFF are refused.
bool IsUtf8(const std::vector<uint8_t>& bytes) {
    size_t i = 0, n = bytes.size();
    while (i < n) {
        uint8_t b = bytes[i];
        // The number of continuation bytes that the lead byte announces; cp gathers the code
        // point's bits.
        size_t extra;
        uint32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // Refuses a sequence cut off by the end: with 2 bytes left and extra at 2, a third byte
        // would be read past the buffer.
        if (n - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            uint8_t c = bytes[i + k];
            if ((c & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: for C3 A9, 0x03 becomes (0x03 << 6) | 0x29 =
            // 0xE9.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Refuses longer forms than needed: C0 80 gives cp 0, which is below 0x80 and belongs in
        // one byte.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000)) return false;
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::string DecodeUtf8(const std::vector<uint8_t>& bytes) {
    // Thrown as the cipher's exception type so that TryDecrypt's handler also turns bytes that are
    // not text into nullopt.
    if (!IsUtf8(bytes)) throw eng::crypto::CryptographicException("the deciphered text is not UTF-8");
    std::string text(bytes.begin(), bytes.end());
    if (text.starts_with(Bom)) text.erase(0, Bom.size());
    return text;
}

}  // namespace

// The key is derived once per engine. A non-ASCII byte in the identifier becomes one '?', so the
// length stays 8.
StringEncryptor::KeyCache::KeyCache(eng::Engine&) : kDefaultBytesKey(ToAscii(Key())) {}

StringEncryptor::Bytes StringEncryptor::ToAscii(std::string_view text) {
    Bytes bytes;
    bytes.reserve(text.size());
    // Like the platform's ASCII encoding: anything outside it becomes '?'.
    for (char c : text) bytes.push_back(static_cast<unsigned char>(c) > 0x7F ? '?' : static_cast<uint8_t>(c));
    return bytes;
}

std::string_view StringEncryptor::KeyPrefix() {
    return Prefix;
}

char StringEncryptor::Filler() {
    return FillerText[0];
}

// The result has exactly 4 bytes: "abcdef" gives "abcd", and "ab" is followed by two fillers.
std::string StringEncryptor::DevicePart(std::string_view deviceIdentifier) {
    std::string part(deviceIdentifier);
    while (part.size() < DevicePartLength) part += Filler();
    return part.substr(0, DevicePartLength);
}

std::string StringEncryptor::Key() {
    return std::string(Prefix) + DevicePart(eng::DeviceInfo::UniqueIdentifier());
}

std::string StringEncryptor::StdKey() {
    return std::string(Standard);
}

const StringEncryptor::Bytes& StringEncryptor::DefaultBytesKey() {
    return eng::Engine::Current().Service<KeyCache>().kDefaultBytesKey;
}

std::string StringEncryptor::Encrypt(std::string_view originalString, const Bytes& rgbKey, const Bytes& rgbIV) {
    // Empty text stays empty instead of becoming a padded block; TryDecrypt maps "" back to empty
    // text.
    if (originalString.empty()) return "";
    CheckSizes(rgbKey, rgbIV);
    Bytes plain(originalString.begin(), originalString.end());
    return eng::crypto::Base64Encode(eng::crypto::DesCbcEncrypt(plain, rgbKey, rgbIV));
}

std::string StringEncryptor::Encrypt(std::string_view originalString, const Bytes& rgbKey) {
    return Encrypt(originalString, rgbKey, rgbKey);
}

std::string StringEncryptor::Encrypt(std::string_view originalString) {
    // Tested before the key is fetched, so empty text does not touch the key service.
    if (originalString.empty()) return "";
    const Bytes& key = DefaultBytesKey();
    return Encrypt(originalString, key, key);
}

std::optional<std::string> StringEncryptor::TryDecrypt(std::string_view cryptString, const Bytes& rgbKey,
                                                       const Bytes& rgbIV) {
    if (cryptString.empty()) return std::string();
    CheckSizes(rgbKey, rgbIV);
    // Decoded outside the try, so an exception from here reaches the caller; of the overloads,
    // only those without a key argument catch it.
    Bytes cipher = eng::crypto::Base64Decode(cryptString);
    try {
        return DecodeUtf8(eng::crypto::DesCbcDecrypt(cipher, rgbKey, rgbIV));
    } catch (const eng::crypto::CryptographicException& e) {
        eng::EngineLog::Exception(e);
        return std::nullopt;
    }
}

std::string StringEncryptor::Decrypt(std::string_view cryptString, const Bytes& rgbKey, const Bytes& rgbIV) {
    // A failed decipher and an empty text look the same from here on; callers that must tell them
    // apart need TryDecrypt.
    return TryDecrypt(cryptString, rgbKey, rgbIV).value_or("");
}

std::string StringEncryptor::Decrypt(std::string_view cryptString, const Bytes& rgbKey) {
    return Decrypt(cryptString, rgbKey, rgbKey);
}

std::optional<std::string> StringEncryptor::TryDecrypt(std::string_view cryptString) {
    if (cryptString.empty()) return std::string();
    // Catches more than the keyed overload does: errors from the key lookup and from Base64
    // decoding are also logged and become nullopt.
    try {
        const Bytes& key = DefaultBytesKey();
        return TryDecrypt(cryptString, key, key);
    } catch (const std::exception& e) {
        eng::EngineLog::Exception(e);
        return std::nullopt;
    }
}

std::string StringEncryptor::Decrypt(std::string_view cryptString) {
    return TryDecrypt(cryptString).value_or("");
}

}  // namespace carrom
