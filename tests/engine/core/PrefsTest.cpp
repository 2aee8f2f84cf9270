/*
 * Checks that preferences survive restarts, interrupted writes, planted links and unreadable
 * files. A change goes through AtomicFile, which writes a temporary file and renames it over the
 * real one, so the old text stays whole until the new one is complete. Building a second Prefs on
 * the same path stands for a restart, since it has to load from disk what the first one saved.
 * Each fixture test works in its own folder, which is removed afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/RegularFile.h"
#include "engine/log/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that bytes compare exactly. A file that is missing or empty gives an empty
// string, so callers that must tell these apart check existence separately.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs in parallel from sharing a folder.
        _dir = fs::temp_directory_path() / ("eng_prefs_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died may have left a folder behind, and process ids are reused.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _file = _dir / "Prefs.json";
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path _dir;
    fs::path _file;
};

TEST_F(PrefsFile, EveryChangeIsOnDiskWhenTheCallReturns) {
    eng::Prefs prefs(_file);
    EXPECT_FALSE(prefs.HasKey("StoreCache"));
    EXPECT_EQ(prefs.GetString("StoreCache"), "");
    prefs.SetString("StoreCache", "abc");
    prefs.SetString("Other", "");
    EXPECT_EQ(eng::Prefs(_file).GetString("StoreCache"), "abc");
    EXPECT_TRUE(eng::Prefs(_file).HasKey("Other")) << "an empty text is still a stored key";

    prefs.DeleteKey("StoreCache");
    // Deleting an absent key is no error; an exception here would fail the test.
    prefs.DeleteKey("never there");
    eng::Prefs reread(_file);
    EXPECT_FALSE(reread.HasKey("StoreCache"));
    EXPECT_TRUE(reread.HasKey("Other"));
    EXPECT_FALSE(fs::exists(eng::AtomicFile::TemporaryPath(_file)));

    prefs.DeleteAll();
    EXPECT_FALSE(eng::Prefs(_file).HasKey("Other"));
}

TEST_F(PrefsFile, CrashBetweenWriteAndRenameKeepsTheOldFile) {
    eng::Prefs(_file).SetString("save", "old");
    std::string before = ReadAll(_file);

    // The process dies after the new text is flushed to the temporary file but before the rename.
    struct Crash {};
    // The callback runs between the flush and the rename. Crash is a local type, so catching it
    // proves that the callback was reached and that the exception came through unchanged.
    EXPECT_THROW(eng::AtomicFile::Write(_file, R"({"save": "new, half written)", [] { throw Crash{}; }), Crash);
    EXPECT_TRUE(fs::exists(eng::AtomicFile::TemporaryPath(_file)));
    EXPECT_EQ(ReadAll(_file), before);

    eng::Prefs restarted(_file);
    EXPECT_EQ(restarted.GetString("save"), "old");
    restarted.SetString("save", "newer");
    EXPECT_EQ(eng::Prefs(_file).GetString("save"), "newer");
    EXPECT_FALSE(fs::exists(eng::AtomicFile::TemporaryPath(_file))) << "the leftover was replaced and renamed";
}

// Links planted at the temporary file's name are replaced, never written through: the files they
// point at stay as they were, whether the link is symbolic or hard, and whatever it points at.
TEST_F(PrefsFile, ALinkAtTheTemporaryNameIsNeverWrittenThrough) {
    fs::path victim = _dir / "victim", temp = eng::AtomicFile::TemporaryPath(_file);
    struct Case {
        std::string why;
        std::function<void()> plant;
    } cases[] = {
        {"symbolic link to a file", [&] { fs::create_symlink(victim, temp); }},
        {"hard link to a file", [&] { fs::create_hard_link(victim, temp); }},
        {"dangling symbolic link", [&] { fs::create_symlink(_dir / "created-through-the-link", temp); }},
    };
    for (auto& c : cases) {
        // Written afresh each round; the stream closes at the end of the statement, so the text is
        // on file before the link is made.
        std::ofstream(victim) << "precious";
        // Making a link fails if the name is taken, so each round relies on the previous save
        // having cleared the temporary name.
        c.plant();
        eng::Prefs(_file).SetString("key", c.why);
        EXPECT_EQ(ReadAll(victim), "precious") << c.why;
        EXPECT_FALSE(fs::exists(_dir / "created-through-the-link")) << c.why;
        EXPECT_EQ(eng::Prefs(_file).GetString("key"), c.why);
        EXPECT_FALSE(fs::is_symlink(_file)) << c.why;
        // symlink_status looks at the link itself. A plain exists follows it and would miss a
        // dangling link left behind.
        EXPECT_FALSE(fs::exists(fs::symlink_status(temp))) << c.why;
    }
    EXPECT_NE(eng::AtomicFile::TemporaryPath(_file), _dir / "Prefs.json.tmp") << "no name every writer shares";
}

TEST_F(PrefsFile, FailedWriteRaisesAndKeepsMemoryAndDisk) {
    eng::Prefs prefs(_file);
    prefs.SetString("key", "old");
    // A folder at that name, unlike a link, is not replaced, so the write fails before the real
    // file is touched.
    fs::create_directories(eng::AtomicFile::TemporaryPath(_file));  // the temporary file cannot be made
    EXPECT_THROW(prefs.SetString("key", "new"), std::system_error);
    EXPECT_THROW(prefs.DeleteKey("key"), std::system_error);
    // Memory changes only if the write succeeds; otherwise the running game and the next start
    // would disagree about the value.
    EXPECT_EQ(prefs.GetString("key"), "old");
    EXPECT_EQ(eng::Prefs(_file).GetString("key"), "old");
}

TEST_F(PrefsFile, TextThatIsNotUtf8IsRefusedNotMangled) {
    eng::Prefs prefs(_file);
    // The bytes 0xFF and 0xFE cannot occur in UTF-8, and the refused key must not remain in memory
    // either.
    EXPECT_ANY_THROW(prefs.SetString("key", "\xff\xfe"));
    EXPECT_FALSE(prefs.HasKey("key"));
    prefs.SetString("name", "Gäst ✓");
    EXPECT_EQ(eng::Prefs(_file).GetString("name"), "Gäst ✓");
}

// Collects what was moved aside, known by its name prefix, so that the caller can check both the
// number and the contents.
std::vector<fs::path> KeptAside(const fs::path& dir) {
    std::vector<fs::path> kept;
    for (auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("Prefs.json.unreadable-")) kept.push_back(entry.path());
    return kept;
}

// A file that cannot be read starts the preferences empty, and is kept aside whole (with every other
// key in it), never replaced by the next change. Only a regular file is read at all: a FIFO in its place
// once blocked the start for ever; whatever stands there is moved aside unread.
TEST_F(PrefsFile, UnreadableFileStartsEmptyAndIsKeptAside) {
    // Returns a function that writes the file later. The text is captured by copy because the
    // parameter is gone by the time the function runs.
    auto text = [&](std::string contents) { return [this, contents] { std::ofstream(_file) << contents; }; };
    struct Case {
        std::string why;
        std::function<void()> make;
        // Empty skips the comparison, which matters for the FIFO and the device: reading the one
        // could block and the other has no end.
        std::string kept;  // the text kept aside, if it is a file
    } cases[] = {
        {"malformed", text("{\"key\": \"v\", \"other\": "), "{\"key\": \"v\", \"other\": "},
        {"not an object", text("[\"key\"]"), "[\"key\"]"},
        {"nested 60,000 levels deep", text("[" + std::string(60000, '[') + std::string(60000, ']') + "]"),
         "[" + std::string(60000, '[') + std::string(60000, ']') + "]"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(_file.c_str(), 0600), 0); }, ""},
        {"a folder", [&] { fs::create_directory(_file); }, ""},
        {"a character device", [&] { fs::create_symlink("/dev/zero", _file); }, ""},
        {"an object with a member past the size preferences may have",
         text("{\"key\": \"v\", \"big\": \"" + std::string(eng::FileCap::Prefs, 'x') + "\"}"), ""},
    };
    for (auto& c : cases) {
        c.make();
        // Starts after the file is made and before it is loaded, so the load's own warning is
        // caught.
        eng::LogCapture log;
        eng::Prefs prefs(_file);
        EXPECT_FALSE(prefs.HasKey("key")) << c.why;
        EXPECT_EQ(log.Count(eng::LogLevel::Warn), 1u) << c.why;
        prefs.SetString("key", "value");
        EXPECT_EQ(eng::Prefs(_file).GetString("key"), "value") << c.why;
        auto kept = KeptAside(_dir);
        // Exactly one: the load above found a valid file and had no reason to set another aside.
        ASSERT_EQ(kept.size(), 1u) << c.why;
        if (!c.kept.empty()) EXPECT_EQ(ReadAll(kept[0]), c.kept) << c.why;
        // Handles a folder as well as a file, and removes a symbolic link without touching its
        // target. Left in place, it would make the next round count two.
        fs::remove_all(kept[0]);
        fs::remove(_file);
    }
}

TEST_F(PrefsFile, EngineKeepsPrefsInItsPersistentFolder) {
    eng::Engine engine({.dataDir = _dir / "data"});
    eng::Prefs::Current().SetString("k", "v");
    EXPECT_EQ(&eng::Prefs::Current(), &engine.Service<eng::Prefs>());
    EXPECT_EQ(eng::Prefs::Current().File(), _dir / "data" / "Prefs.json");
    EXPECT_EQ(eng::Prefs(_dir / "data" / "Prefs.json").GetString("k"), "v");
}

}  // namespace
