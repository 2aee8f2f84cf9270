/*
 * Checks the text cipher against its own contract and against the openssl command. Text becomes
 * padded DES-CBC blocks written as Base64, with the key serving as initialisation vector too.
 * Without an explicit key, the key is a prefix plus the start of the device identifier, so tests
 * open a GameRun on a folder first and can play another device by using another folder. Failures
 * take two routes: under the default key they are logged and give an empty text, while an explicit
 * key of the wrong size, or a text that is not Base64, throws.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/DeviceInfo.h"
#include "engine/core/Prefs.h"
#include "engine/crypto/Base64.h"
#include "engine/log/LogCapture.h"
#include "foundation/security/StringEncryptor.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom {
namespace {

using testing::DataFolderTest;
using testing::GameRun;
using Bytes = StringEncryptor::Bytes;

// Both keys have eight characters, the DES key length. They are built before any test starts, so
// ToAscii has to work without a GameRun.
const Bytes KeyA = StringEncryptor::ToAscii("Ab3$x9Qz");
const Bytes KeyB = StringEncryptor::ToAscii("Zq8#w2Lm");

size_t FatalCount(const eng::LogCapture& log) {
    size_t n = 0;
    for (auto& e : log.Entries()) n += e.level == eng::LogLevel::Fatal && e.logger == "engine_debugger";
    return n;
}

class Encryptor : public DataFolderTest {};

TEST_F(Encryptor, EmptyTextStaysEmptyWhateverTheKey) {
    GameRun run(_dir);
    EXPECT_EQ(StringEncryptor::Encrypt(""), "");
    EXPECT_EQ(StringEncryptor::Encrypt("", KeyA), "");
    // Five bytes are no valid key, yet nothing is thrown: empty text returns before the key is
    // checked. The same short key does throw further down, where there is something to decipher.
    EXPECT_EQ(StringEncryptor::Encrypt("", StringEncryptor::ToAscii("short")), "");
    EXPECT_EQ(StringEncryptor::Decrypt(""), "");
    EXPECT_EQ(StringEncryptor::Decrypt("", KeyA), "");
}

TEST_F(Encryptor, OneBlockPerEightBytesAlwaysPadded) {
    GameRun run(_dir);
    // Padding adds 1 to 8 bytes. Seven bytes fill one block, and 8 bytes of output make 12 Base64
    // characters; eight bytes need a second block, and 16 make 24. Length counts UTF-8 bytes, so
    // the last text has 7 + 2 = 9 bytes and also takes two blocks.
    struct Case {
        std::string plain;
        size_t base64Length;
    } cases[] = {{"a", 12}, {"1234567", 12}, {"12345678", 24}, {"é", 12}, {"1234567é", 24}};
    for (auto& [plain, length] : cases) {
        EXPECT_EQ(StringEncryptor::Encrypt(plain).size(), length) << plain;
        EXPECT_EQ(StringEncryptor::Encrypt(plain, KeyA).size(), length) << plain;
    }
}

TEST_F(Encryptor, DefaultKeyIsPrefixAndPaddedDevicePart) {
    GameRun run(_dir);
    std::string filler(1, StringEncryptor::Filler());
    // The device part is exactly four characters, filled up at the end or cut: "ab" gets two
    // fillers and a longer identifier loses its tail. Together with the prefix it has to make up
    // the eight bytes that DES needs.
    EXPECT_EQ(StringEncryptor::DevicePart("ab"), "ab" + filler + filler);
    EXPECT_EQ(StringEncryptor::DevicePart(""), filler + filler + filler + filler);
    EXPECT_EQ(StringEncryptor::DevicePart("0123456789abcdef"), "0123");

    std::string id = eng::DeviceInfo::UniqueIdentifier();
    std::string key = StringEncryptor::Key();
    EXPECT_EQ(key, std::string(StringEncryptor::KeyPrefix()) + id.substr(0, 4));
    EXPECT_EQ(StringEncryptor::DefaultBytesKey(), StringEncryptor::ToAscii(key));
    EXPECT_EQ(StringEncryptor::StdKey().size(), 8u);
}

TEST_F(Encryptor, RoundTripKeepsEveryCharacter) {
    GameRun run(_dir);
    // The texts cover plain JSON, characters of two to four bytes, an exact block that needs a
    // whole block of padding, and a run of many blocks.
    for (std::string text : {std::string("{\"coins\":100}"), std::string("Ünïcødé — ok ✓ 🎯"), std::string("12345678"),
                             std::string(1000, 'q')}) {
        EXPECT_EQ(StringEncryptor::Decrypt(StringEncryptor::Encrypt(text)), text);
        EXPECT_EQ(StringEncryptor::Decrypt(StringEncryptor::Encrypt(text, KeyA), KeyA), text);
        EXPECT_NE(StringEncryptor::Encrypt(text), text);
    }
}

TEST_F(Encryptor, WhatDoesNotDecipherGivesEmptyAndOneLoggedException) {
    GameRun run(_dir);
    std::string cipher = StringEncryptor::Encrypt("{\"coins\":100,\"gems\":5}", KeyA);
    {
        eng::LogCapture log;
        EXPECT_EQ(StringEncryptor::Decrypt(cipher, KeyB), "");
        EXPECT_EQ(FatalCount(log), 1u);
        EXPECT_EQ(log.Entries().size(), 1u);
    }
    {
        // Under the default key every failure is caught, invalid Base64 too.
        eng::LogCapture log;
        EXPECT_EQ(StringEncryptor::Decrypt(cipher), "");
        EXPECT_EQ(StringEncryptor::Decrypt("not base64!"), "");
        EXPECT_FALSE(StringEncryptor::TryDecrypt(cipher).has_value());
        // The fallback "x" tells an empty result from no result: empty text deciphers successfully
        // to empty and logs nothing.
        EXPECT_EQ(StringEncryptor::TryDecrypt("").value_or("x"), "");
        // Two failed Decrypt calls and one failed TryDecrypt; the empty text adds none.
        EXPECT_EQ(FatalCount(log), 3u);
    }
    // With an explicit key, a text that is not Base64 and keys of the wrong size are the caller's errors.
    EXPECT_THROW(StringEncryptor::Decrypt("not base64!", KeyA), eng::crypto::FormatException);
    EXPECT_THROW(StringEncryptor::Decrypt(cipher, StringEncryptor::ToAscii("short")), std::invalid_argument);
    // The key is valid here, so it is the nine-byte third argument that is refused.
    EXPECT_THROW(StringEncryptor::Encrypt("x", KeyA, StringEncryptor::ToAscii("nine char")), std::invalid_argument);
}

TEST_F(Encryptor, AnotherDeviceHasAnotherKey) {
    std::string cipher, key;
    {
        GameRun run(_dir);
        cipher = StringEncryptor::Encrypt("progress");
        key = StringEncryptor::Key();
    }
    {
        GameRun again(_dir);
        EXPECT_EQ(StringEncryptor::Key(), key) << "the key must not change from one run to the next";
        EXPECT_EQ(StringEncryptor::Decrypt(cipher), "progress");
    }
    auto other = _dir / "other";
    std::filesystem::create_directories(other);
    // Picks whichever ending the first device's key does not have, so the two keys cannot happen
    // to match.
    std::string otherId = key.ends_with("feed") ? "beef" : "feed";
    // Stored before the run opens, so that the run finds this identifier instead of making its
    // own. Four characters plus 28 zeros give the usual length of 32.
    eng::Prefs(other / eng::Prefs::FileName).SetString(eng::DeviceInfo::PrefsKey, otherId + std::string(28, '0'));
    GameRun elsewhere(other);
    EXPECT_EQ(StringEncryptor::Key(), std::string(StringEncryptor::KeyPrefix()) + otherId);
    eng::LogCapture log;
    EXPECT_EQ(StringEncryptor::Decrypt(cipher), "");
    EXPECT_EQ(FatalCount(log), 1u);
}

// The real command-line tool must read what we write and the other way round.
std::string Hex(const Bytes& bytes) {
    // Two digits per byte with the high half first, so 0x4A becomes "4a", the form openssl takes
    // for -K and -iv.
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) text += {digits[b >> 4], digits[b & 15]};
    return text;
}

// Passes the text through a file, which avoids shell quoting; the process id in its name keeps
// parallel test processes apart. If the command cannot run, the result is empty and the
// comparisons fail. Trailing line ends are stripped, so the texts tried must not end in one.
std::string OpenSsl(const Bytes& key, const std::string& direction, const std::string& input) {
    auto in = std::filesystem::temp_directory_path() / ("carrom-des-in-" + std::to_string(::getpid()));
    testing::WriteFile(in, input);
    // DES sits in OpenSSL's legacy provider, and naming one provider stops the default one from
    // loading by itself, so both are listed. The -A option keeps the Base64 on one line, as our
    // own output is.
    std::string command = "openssl enc -des-cbc -provider legacy -provider default -K " + Hex(key) + " -iv " +
                          Hex(key) + " -A -base64 " + direction + " -in '" + in.string() + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    std::filesystem::remove(in);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

TEST_F(Encryptor, InteroperatesWithTheOpenSslCommandBothWays) {
    GameRun run(_dir);
    const Bytes& device = StringEncryptor::DefaultBytesKey();
    const Bytes standard = StringEncryptor::ToAscii(StringEncryptor::StdKey());
    for (std::string text : {"{\"coinsAmount\":{\"value\":100}}", "Joueur Ünïcødé — 100 ✓", "12345678"}) {
        std::string ours = StringEncryptor::Encrypt(text);
        // The cipher texts can be compared directly because nothing in them is random: the same
        // key and text give the same result every time.
        EXPECT_EQ(ours, OpenSsl(device, "-e", text)) << text;
        EXPECT_EQ(OpenSsl(device, "-d", ours), text);
        EXPECT_EQ(StringEncryptor::Decrypt(OpenSsl(device, "-e", text)), text);

        std::string dump = StringEncryptor::Encrypt(text, standard);
        EXPECT_EQ(OpenSsl(standard, "-d", dump), text);
        EXPECT_EQ(StringEncryptor::Decrypt(OpenSsl(standard, "-e", text), standard), text);
    }
}

}  // namespace
}  // namespace carrom
