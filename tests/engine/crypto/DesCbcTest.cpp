/*
 * Checks Base64 coding and DES in CBC mode with PKCS#7 padding. Fixed tables cover lengths and
 * malformed input, round trips cover the pair of operations, and the openssl command serves as an
 * independent second implementation. The last test therefore needs that tool with its legacy
 * provider.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/crypto/Base64.h"
#include "engine/crypto/DesCbc.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace c = eng::crypto;

Bytes ToBytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}
std::string ToText(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// Eight bytes long, the size of both a DES key and a DES block, so it can stand as key and IV
// alike. The hex in the openssl command has to change along with it.
const Bytes Key = ToBytes("Ab3$x9Qz");

TEST(Base64, RoundTripsAndMatchesTheStandardAlphabet) {
    // Lengths of one to four bytes give two, one and no padding signs. The last row reaches index
    // 63 of the alphabet, the slash.
    struct Case {
        std::string plain, encoded;
    } cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe\xfd", "//79"}};
    for (auto& [plain, encoded] : cases) {
        EXPECT_EQ(c::Base64Encode(ToBytes(plain)), encoded);
        EXPECT_EQ(ToText(c::Base64Decode(encoded)), plain);
    }
}

TEST(Base64, RejectsWhatIsNotBase64) {
    for (std::string bad : {"Zg=", "Zg=a", "Z===", "Zm9v\n", "Zm 9", "Zm9*", "=Zm9"})
        EXPECT_THROW(c::Base64Decode(bad), c::FormatException) << bad;
}

// Padding adds one to eight bytes, so a full block gains another one: 7 bytes give 8, but 8 give
// 16.
TEST(DesCbc, BlockCountsFollowPkcs7) {
    struct Case {
        size_t plainLength, cipherLength;
    } cases[] = {{0, 8}, {1, 8}, {7, 8}, {8, 16}, {15, 16}};
    for (auto [plain, cipher] : cases) EXPECT_EQ(c::DesCbcEncrypt(Bytes(plain, 'a'), Key, Key).size(), cipher) << plain;
}

TEST(DesCbc, WrongKeyFailsAndBadSizesRaise) {
    auto cipher = c::DesCbcEncrypt(ToBytes("a fairly long save text"), Key, Key);
    EXPECT_EQ(ToText(c::DesCbcDecrypt(cipher, Key, Key)), "a fairly long save text");
    Bytes other = ToBytes("Zz3$x9Qa");
    // A wrong key nearly always breaks the padding; the rare lucky padding gives garbage, never the text.
    try {
        EXPECT_NE(ToText(c::DesCbcDecrypt(cipher, other, other)), "a fairly long save text");
    } catch (const c::CryptographicException&) {
    }
    // A key of the wrong length is the caller's mistake, while ciphertext that is not whole blocks
    // is bad data; the two raise different exceptions.
    EXPECT_THROW(c::DesCbcEncrypt(ToBytes("x"), ToBytes("short"), Key), std::invalid_argument);
    EXPECT_THROW(c::DesCbcDecrypt(Bytes(7, 0), Key, Key), c::CryptographicException);
}

// The real command-line tool must read what we write and the other way round.
std::string OpenSsl(const std::string& args, const std::string& input) {
    // The process id keeps test processes running side by side from sharing one input file.
    auto in = std::filesystem::temp_directory_path() / ("des-in-" + std::to_string(getpid()));
    { std::ofstream(in, std::ios::binary) << input; }
    // Key and IV are "Ab3$x9Qz" in hex.
    std::string full =
        "openssl enc -des-cbc -provider legacy -provider default -K 4162332478395"
        "17a -iv 4162332478395"
        "17a -A -base64 " +
        args + " -in '" + in.string() + "' 2>/dev/null";
    // If the tool cannot run, the result is an empty string and the comparison fails; the test is
    // not skipped.
    FILE* pipe = popen(full.c_str(), "r");
    std::string out;
    if (pipe) {
        char buffer[256];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    std::filesystem::remove(in);
    return out;
}

TEST(DesCbc, InteroperatesWithTheOpenSslCommandBothWays) {
    // The last text fills exactly one block, so it covers the extra padding block.
    for (std::string text : {"{\"coins\":100}", "Ünïcødé — ok ✓", "12345678"}) {
        std::string ours = c::Base64Encode(c::DesCbcEncrypt(ToBytes(text), Key, Key));
        std::string theirs = OpenSsl("-e", text);
        while (!theirs.empty() && (theirs.back() == '\n' || theirs.back() == '\r')) theirs.pop_back();
        EXPECT_EQ(ours, theirs) << text;
        EXPECT_EQ(OpenSsl("-d", ours), text);
        EXPECT_EQ(ToText(c::DesCbcDecrypt(c::Base64Decode(theirs), Key, Key)), text);
    }
}

}  // namespace
