/*
 * Checks how a device gets its identifier and keeps it: derived from the machine id file where
 * that is usable, otherwise generated, and stored both in the preferences and in a file of its
 * own. Most tests resolve an identifier, change or remove one of these inputs, then resolve again
 * through a new Prefs object, so that the answer has to come from disk and not from memory. The
 * last test holds the SHA-256 and HMAC code against known results.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/DeviceInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Sha256.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty directory for the machine id, the preferences and the identifier's own
// file, so the real machine's id plays no part in the tests that go through Resolve.
class DeviceFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run side by side out of each other's
        // files.
        _dir = fs::temp_directory_path() / ("eng_device_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _machineId = _dir / "machine-id";
    }
    void TearDown() override { fs::remove_all(_dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Resolve reads it.
    void WriteMachineId(const std::string& text) { std::ofstream(_machineId) << text; }
    // The name of the identifier's own file can be changed, so that a test can act as a second
    // installation that has nothing stored yet.
    std::string Resolve(eng::Prefs& prefs, const std::string& copy = "DeviceIdentifier") {
        return eng::DeviceInfo::ResolveIdentifier(_machineId, prefs, _dir / copy);
    }
    fs::path _dir;
    fs::path _machineId;
};

bool IsHexId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(DeviceFiles, MachineIdGivesAStableIdThatDoesNotRevealIt) {
    const std::string machine = "0123456789abcdef0123456789abcdef";
    WriteMachineId(machine + "\n");
    eng::Prefs prefs(_dir / "Prefs.json");
    std::string id = Resolve(prefs);
    EXPECT_TRUE(IsHexId(id)) << id;
    EXPECT_NE(id, machine);

    // New preferences and another file name leave nothing stored to answer from, so an equal id
    // can only come from the machine id.
    eng::Prefs fresh(_dir / "other.json");
    EXPECT_EQ(Resolve(fresh, "other-copy"), id) << "same machine, same id";
    fs::remove(_machineId);
    // Now the opposite case: the machine id is gone and the first preferences are read again, so
    // the stored id has to answer.
    eng::Prefs reread(_dir / "Prefs.json");
    EXPECT_EQ(Resolve(reread), id) << "kept even if the machine id goes";
}

TEST_F(DeviceFiles, WithoutAUsableMachineIdAGeneratedIdIsKept) {
    // Empty, a placeholder word, and 32 characters that are not hexadecimal: the last has the
    // right length, so checking the length alone would accept it.
    for (const char* content : {"", "uninitialized\n", "not-hex-at-all-not-hex-at-all-xx"}) {
        // Both stored places are cleared for each round, or the id of the round before would be
        // found and nothing generated.
        fs::remove(_dir / "Prefs.json");
        fs::remove(_dir / "DeviceIdentifier");
        WriteMachineId(content);
        eng::Prefs prefs(_dir / "Prefs.json");
        std::string id = Resolve(prefs);
        EXPECT_TRUE(IsHexId(id)) << content;
        eng::Prefs later(_dir / "Prefs.json");
        EXPECT_EQ(Resolve(later), id) << content;
        EXPECT_EQ(later.GetString(eng::DeviceInfo::PrefsKey), id);
    }
    fs::remove(_machineId);
    eng::Prefs a(_dir / "a.json"), b(_dir / "b.json");
    // Neither the preferences nor the second file is shared, so two generated ids must differ and
    // cannot be a fixed fallback.
    EXPECT_NE(Resolve(a, "a-copy"), Resolve(b, "b-copy"));
}

// Without a machine id the generated identifier is the save key's only root: it outlives the loss or
// damage of either of the two places it is kept in, and is put back where it went missing.
TEST_F(DeviceFiles, AGeneratedIdOutlivesLosingEitherOfItsTwoPlaces) {
    fs::path prefsFile = _dir / "Prefs.json", copy = _dir / "DeviceIdentifier";
    std::string id;
    {
        // The block ends the life of this Prefs object before the files are damaged, so it cannot
        // write over the damage later.
        eng::Prefs prefs(prefsFile);
        prefs.SetString("other", "kept");
        id = Resolve(prefs);
    }
    ASSERT_TRUE(IsHexId(id));
    // The cases build on one another: each harms one of the two places and relies on the round
    // before having restored the other. A repair that failed would therefore also show up in later
    // rounds.
    struct Case {
        std::string why;
        std::function<void()> damage;
    } cases[] = {
        {"Prefs.json removed", [&] { fs::remove(prefsFile); }},
        {"its own file removed", [&] { fs::remove(copy); }},
        {"Prefs.json malformed", [&] { std::ofstream(prefsFile) << "{\"eng.deviceUniqueIdentifier\": "; }},
        {"its own file damaged", [&] { std::ofstream(copy) << "not an identifier"; }},
        {"Prefs.json a FIFO", [&] { fs::remove(prefsFile), ::mkfifo(prefsFile.c_str(), 0600); }},
        {"Prefs.json emptied of the key", [&] { std::ofstream(prefsFile) << "{}"; }},
    };
    for (auto& c : cases) {
        c.damage();
        {
            eng::Prefs prefs(prefsFile);
            EXPECT_EQ(Resolve(prefs), id) << c.why;
        }
        // Read from disk by a new object once the one that made the repair is gone, which shows
        // that the id was saved and not just held.
        eng::Prefs reread(prefsFile);
        EXPECT_EQ(reread.GetString(eng::DeviceInfo::PrefsKey), id) << c.why << ": put back in the preferences";
        // Extraction takes one word and leaves out white space around it, so a line end in the
        // file makes no difference.
        std::ifstream in(copy);
        std::string copied;
        in >> copied;
        EXPECT_EQ(copied, id) << c.why << ": put back in its own file";
        // Files set aside under this name are cleared after each round, so every case starts with
        // just the two repaired places.
        for (auto& entry : fs::directory_iterator(_dir))
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos) fs::remove(entry.path());
    }
}

TEST_F(DeviceFiles, EngineReportsTheSameIdAcrossRuns) {
    std::string first;
    {
        // The block tears the first engine down before the second opens the same directory, as two
        // runs of the game would.
        eng::Engine engine({.dataDir = _dir});
        first = eng::DeviceInfo::UniqueIdentifier();
        EXPECT_TRUE(IsHexId(first));
    }
    eng::Engine engine({.dataDir = _dir});
    EXPECT_EQ(eng::DeviceInfo::UniqueIdentifier(), first);
}

// The identifier derived from a machine id is part of every save's key: it must stay byte for byte what
// earlier builds derived, or every save is set aside as unreadable.
TEST_F(DeviceFiles, TheDerivedIdentifierKeepsItsKnownValues) {
    // The first two rows differ in letter case and in the closing line end, yet expect the same
    // identifier, so both are evened out before the hash is taken.
    struct Case {
        std::string machineId, identifier;
    } cases[] = {
        {"0123456789abcdef0123456789abcdef\n", "c9bd95f100434ead5f065642f6faf30c"},
        {"0123456789ABCDEF0123456789ABCDEF", "c9bd95f100434ead5f065642f6faf30c"},
        {"5f1c0a9e33d24b7c8e6a1b2c3d4e5f60\n", "d549b7fa06c87894a25ea39ba50391d2"},
    };
    for (auto& c : cases) {
        WriteMachineId(c.machineId);
        // The preferences and the copy start out absent and are removed after each row; a stored
        // id would otherwise answer in place of the derivation.
        eng::Prefs prefs(_dir / "fresh.json");
        EXPECT_EQ(Resolve(prefs, "fresh-copy"), c.identifier) << c.machineId;
        fs::remove(_dir / "fresh.json");
        fs::remove(_dir / "fresh-copy");
    }
}

// The long message has 56 bytes: with the padding bit and the 8-byte length it no longer fits one
// 64-byte block, so a second block has to be processed.
TEST(Sha256, KnownVectors) {
    EXPECT_EQ(eng::Sha256::Hex(eng::Sha256::Hash("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(eng::Sha256::Hex(eng::Sha256::Hash("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(eng::Sha256::Hex(eng::Sha256::Hash("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(eng::Sha256::Hex(eng::Sha256::Hmac("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(eng::Sha256::Hex(eng::Sha256::Hmac("", "")),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
    // 131 bytes are more than the 64-byte block, so HMAC must hash the key first and use the
    // digest in its place.
    std::string longKey(131, '\xaa');
    EXPECT_EQ(eng::Sha256::Hex(eng::Sha256::Hmac(longKey, "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

}  // namespace
