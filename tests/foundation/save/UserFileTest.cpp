/*
 * Exercises encrypted local saves end to end: a test puts the data folder into some state, loads a
 * UserFile and compares its data, the log and the files left behind. A GameRun stands for one run
 * of the game, so whatever has to survive a restart is written inside one run's scope and read
 * inside a later one. The default cipher key comes from a device identifier kept in the same
 * folder, which is why a text encrypted in one run can be read in the next. Files that cannot be
 * used are expected under a new name with a time stamp, while the object keeps its starting
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/Prefs.h"
#include "engine/core/RegularFile.h"
#include "engine/log/LogCapture.h"
#include "engine/reactive/ReactiveProperty.h"
#include "foundation/save/date/DateTimeSave.h"
#include "foundation/save/local/UserFile.h"
#include "foundation/save/local/UserFilesConfig.h"
#include "foundation/security/StringEncryptor.h"
#include "tests/foundation/FoundationTestRun.h"
#include "tests/support/HostileFiles.h"

namespace carrom {
namespace {

using testing::DataFolderTest;
using testing::GameRun;
namespace fs = std::filesystem;

// The type's bare name doubles as the default file name, so renaming this struct would change the
// ProgressData paths used throughout the tests. The initial values here are what Reset goes back
// to; they differ from Starting() so that the two can be told apart.
struct ProgressData {
    eng::ReactiveProperty<int> coinsAmount{0};
    std::string name = "Guest";
    int level = 1;
    std::vector<std::string> owned;
    DateTimeSave freeCoinsDate;

    // The visitor receives every member together with its stored key. Hand-written texts such as
    // {"level":7} depend on these exact keys, and a member left out here would be neither written
    // nor read.
    template <class V>
    void Fields(V& v) {
        v("coinsAmount", coinsAmount);
        v("name", name);
        v("level", level);
        v("owned", owned);
        v("freeCoinsDate", freeCoinsDate);
    }
};

// Sound defaults to true, so a stored false can be told from a file rewritten with defaults.
struct OptionsData {
    bool sound = true;
    template <class V>
    void Fields(V& v) {
        v("sound", sound);
    }
};

// The starting values a fresh install has, as its configuration would hold them.
ProgressData Starting() {
    // Coins are 500 here against 0 in a default-constructed object. A test that reads 500 knows
    // the starting values were kept, and one that reads 0 knows the data was reset.
    ProgressData data;
    data.coinsAmount.SetValue(500);
    data.owned = {"StrikerDefault"};
    return data;
}

// Counts the hook's calls because that number separates two kinds of bad file: a tampered save
// still counts one load, while an encrypted text that is not the data counts none.
class ProgressSaveFile final : public UserFile<ProgressData> {
public:
    ProgressSaveFile() : UserFile(Starting()) {}
    int afterLoads = 0;

protected:
    void AfterLoad() override { ++afterLoads; }
};

// Adds one for an entry that is both fatal and from this logger. The warning that names a kept
// file is below that level, so a bad save that logs both still counts as 1.
size_t EngineFatals(const eng::LogCapture& log) {
    size_t n = 0;
    for (auto& e : log.Entries()) n += e.level == eng::LogLevel::Fatal && e.logger == "engine_debugger";
    return n;
}

// Returns a snapshot of the names, so callers can remove files while looping over the result
// without disturbing a directory iterator.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, and one test compares the whole list with a
    // literal.
    std::sort(names.begin(), names.end());
    return names;
}

class UserFiles : public DataFolderTest {
protected:
    // Saves a known state in one run, for a later run to read.
    void SaveProgress() {
        // The run ends when this function returns, so a caller can open its own GameRun afterwards
        // as the next start of the game.
        GameRun run(_dir);
        // Nothing is loaded first, so the saved state is Starting() plus the edits below: 1234
        // coins, two owned items and level still 1.
        ProgressSaveFile save;
        save.Data().coinsAmount.SetValue(1234);
        // Letters outside ASCII make the round trip cover multi-byte text as well.
        save.Data().name = "Ünïcødé";
        save.Data().owned.push_back("PuckGold");
        save.Save();
    }
};

TEST_F(UserFiles, FirstRunKeepsStartingValuesAndTheNextRunReadsWhatWasSaved) {
    {
        GameRun run(_dir);
        ProgressSaveFile save;
        save.Load();
        EXPECT_EQ(save.FileName(), "ProgressData");
        EXPECT_EQ(save.Data().coinsAmount.Value(), 500);
        EXPECT_EQ(save.afterLoads, 1) << "runs on a first start too";
    }
    SaveProgress();
    std::string stored = testing::ReadFile(_dir / "ProgressData");
    EXPECT_EQ(stored.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(stored.find("Guest"), std::string::npos) << "enciphered";

    GameRun next(_dir);
    ProgressSaveFile save;
    int seen = 0;
    // Subscribed before the load, so the value assigned while loading is what sets seen. Were the
    // load to swap in a fresh property instead of setting this one, seen would stay 0.
    auto subscription = save.Data().coinsAmount.SubscribeToChanges([&](int v) { seen = v; });
    save.Load();
    EXPECT_EQ(save.Data().coinsAmount.Value(), 1234);
    EXPECT_EQ(seen, 1234) << "observers hear the loaded balance";
    EXPECT_EQ(save.Data().name, "Ünïcødé");
    EXPECT_EQ(save.Data().owned, (std::vector<std::string>{"StrikerDefault", "PuckGold"}));
    EXPECT_EQ(save.afterLoads, 1);
    subscription.Dispose();
}

TEST_F(UserFiles, AFileWithSomeMembersOverwritesOnlyThose) {
    GameRun run(_dir);
    // Written past UserFile, whose own Save would store all members. With level alone in the text,
    // the coins and the owned list can come only from Starting().
    LocalStorage::Current()->Write("ProgressData", StringEncryptor::Encrypt("{\"level\":7}"));
    ProgressSaveFile save;
    save.Load();
    EXPECT_EQ(save.Data().level, 7);
    EXPECT_EQ(save.Data().coinsAmount.Value(), 500);
    EXPECT_EQ(save.Data().owned, std::vector<std::string>{"StrikerDefault"});
}

TEST_F(UserFiles, SaveRaisesTheEventOnlyAfterTheWriteAndResetRaisesNothing) {
    GameRun run(_dir);
    ProgressSaveFile save;
    int changes = 0;
    bool onDiskWhenRaised = false;
    // No save exists before the first Save below, so finding the file inside the handler proves
    // that the write came before the event.
    auto subscription = save.OnDataChanged.Subscribe([&] {
        ++changes;
        onDiskWhenRaised = fs::exists(_dir / "ProgressData");
    });
    save.Save();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(onDiskWhenRaised);

    save.Reset();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(fs::exists(_dir / "ProgressData"));
    EXPECT_EQ(save.Data().coinsAmount.Value(), 0) << "constructor defaults, not the starting values";
    // The file is gone, so Load has nothing to apply and the owned list stays empty. The starting
    // values went in through the constructor and do not come back after a reset.
    save.Load();
    EXPECT_EQ(save.Data().owned, std::vector<std::string>{});

    // A write that fails is logged, raises nothing and leaves the old file.
    save.Data().level = 3;
    save.Save();
    fs::create_directory(eng::AtomicFile::TemporaryPath(_dir / "ProgressData"));  // the write cannot start
    save.Data().level = 9;
    eng::LogCapture log;
    save.Save();
    // The second change was the save of level 3; the failed save of level 9 added none.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(EngineFatals(log), 1u);
    // A new object is needed because the first still holds level 9 in memory; this one shows what
    // the disk holds.
    ProgressSaveFile reread;
    reread.Load();
    EXPECT_EQ(reread.Data().level, 3);
    subscription.Dispose();
}

TEST_F(UserFiles, ATamperedSaveLoadsDefaultsAndIsKeptAside) {
    SaveProgress();
    std::string stored = testing::ReadFile(_dir / "ProgressData");
    std::string tampered = stored;
    // Both letters belong to the Base64 alphabet, so the text keeps its length and stays well
    // formed, and the choice between them guarantees that the character really changes.
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
    testing::WriteFile(_dir / "ProgressData", tampered);

    GameRun run(_dir);
    eng::LogCapture log;
    ProgressSaveFile save;
    save.Load();
    EXPECT_EQ(save.Data().coinsAmount.Value(), 500);
    EXPECT_EQ(save.afterLoads, 1);
    EXPECT_EQ(EngineFatals(log), 1u);
    // The suffix is a time stamp written as a literal, so these expectations hold only while the
    // test run's clock stands still.
    EXPECT_TRUE(log.Contains("engine_debugger", eng::LogLevel::Warn, "ProgressData.unreadable-20240301-120000"));

    EXPECT_FALSE(fs::exists(_dir / "ProgressData"));
    EXPECT_EQ(testing::ReadFile(_dir / "ProgressData.unreadable-20240301-120000"), tampered);
    save.Save();
    EXPECT_EQ(testing::ReadFile(_dir / "ProgressData.unreadable-20240301-120000"), tampered)
        << "the next save leaves the kept copy alone";

    // A second bad file in the same second gets a name of its own.
    testing::WriteFile(_dir / "ProgressData", tampered);
    save.Load();
    EXPECT_TRUE(fs::exists(_dir / "ProgressData.unreadable-20240301-120000-2"));
}

// Stored texts damaged as a disk or a crash might leave them: each loads the starting values and is
// kept aside byte for byte, and the next save leaves the kept copy alone.
TEST_F(UserFiles, DamagedStoredTextsLoadStartingValuesAndAreKeptByteForByte) {
    SaveProgress();
    const std::string good = testing::ReadFile(_dir / "ProgressData");
    // The binary case passes its length of 4 because its first byte is zero: built from the bare
    // literal, that part would come out empty.
    struct Case {
        std::string why, stored;
    } cases[] = {
        {"cut off halfway", good.substr(0, good.size() / 2)},
        {"cut off by one character", good.substr(0, good.size() - 1)},
        {"doubled", good + good},
        {"text that is no cipher", "not a save"},
        {"binary bytes", std::string("\x00\xff\x10\x80", 4) + std::string(64, '\x01')},
        {"a line break inside", good.substr(0, 10) + "\n" + good.substr(10)},
    };
    for (auto& c : cases) {
        testing::WriteFile(_dir / "ProgressData", c.stored);
        // Opened once per case, after the damaged text is in place, so that each case is a fresh
        // start of the game.
        GameRun run(_dir);
        ProgressSaveFile save;
        save.Load();
        EXPECT_EQ(save.Data().coinsAmount.Value(), 500) << c.why;
        std::vector<std::string> kept;
        for (auto& name : FilesIn(_dir))
            if (name.starts_with("ProgressData.unreadable-")) kept.push_back(name);
        // Must stop the test on failure, because kept[0] is read below and would be out of range
        // in an empty list.
        ASSERT_EQ(kept.size(), 1u) << c.why;
        save.Save();
        EXPECT_EQ(testing::ReadFile(_dir / kept[0]), c.stored) << c.why;
        // Cleared so that the next case again finds exactly one kept file.
        fs::remove(_dir / kept[0]);
    }
}

// Whatever stands at a save's name, the game starts with the starting values and without blocking, and
// keeps what stood there aside, so that saving works again for the rest of the run. A link to a sound
// save is read like the save itself and replaced, never written through, at the next save.
TEST_F(UserFiles, HostileFileAtASavesNameIsKeptAsideAndSavingWorksAgain) {
    using testing::Hostile;
    SaveProgress();
    const std::string good = testing::ReadFile(_dir / "ProgressData");
    for (Hostile kind : testing::EveryHostileFile()) {
        SCOPED_TRACE(testing::NameOf(kind));
        // Removes the previous kind's remains, kept copies included. The recursive removal is
        // needed because a directory may be standing at one of these names.
        for (auto& name : FilesIn(_dir))
            if (name.starts_with("ProgressData")) fs::remove_all(_dir / name);
        // Holds a sound save under an unrelated name. It is handed over as the target for the
        // planted file, and its contents must be the same after the save below.
        const fs::path victim = _dir / "elsewhere";
        testing::WriteFile(victim, good);
        if (kind == Hostile::TooBig) {
            // A sound save in every way but its size.
            GameRun run(_dir);
            // The name alone is as long as the size cap, so the whole text must exceed it. The
            // JSON holds 99 coins, so a load that ignored the size would show 99 and not 500.
            FileIOHelper::Save("ProgressData", R"({"coinsAmount":99,"name":")" +
                                                   std::string(eng::FileCap::Save, 'x') + R"("})");
        } else if (kind == Hostile::TooDeep || kind == Hostile::Garbage) {
            GameRun run(_dir);
            // The hostile text is first planted in a side file and then stored through the save
            // helper, so it arrives in the form of a real save and gets as far as the parser.
            testing::Plant(kind, _dir / "plain", "", 0);
            FileIOHelper::Save("ProgressData", testing::ReadFile(_dir / "plain"));
            fs::remove(_dir / "plain");
        } else {
            testing::Plant(kind, _dir / "ProgressData", good, eng::FileCap::Save, victim);
        }

        GameRun run(_dir);
        ProgressSaveFile save;
        save.Load();
        // A link leads to the save made by SaveProgress, hence 1234 coins and no kept copy; the
        // other kinds fall back to 500 and leave one.
        EXPECT_EQ(save.Data().coinsAmount.Value(), kind == Hostile::Symlink ? 1234 : 500);
        int kept = 0;
        for (auto& name : FilesIn(_dir)) kept += name.starts_with("ProgressData.unreadable-");
        EXPECT_EQ(kept, kind == Hostile::Symlink ? 0 : 1);

        save.Data().coinsAmount.SetValue(777);
        save.Save();
        // symlink_status looks at the entry itself. A plain is_regular_file on the path would
        // follow a surviving link and pass.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(_dir / "ProgressData")));
        EXPECT_EQ(testing::ReadFile(victim), good);
        ProgressSaveFile reread;
        reread.Load();
        EXPECT_EQ(reread.Data().coinsAmount.Value(), 777);
    }
}

TEST_F(UserFiles, ASaveFromAnotherDeviceDoesNotLoadButIsKept) {
    SaveProgress();
    std::string id = eng::Prefs(_dir / eng::Prefs::FileName).GetString(eng::DeviceInfo::PrefsKey);
    ASSERT_EQ(id.size(), 32u);
    // The default key takes only the first four characters of the identifier, so the change has to
    // fall among them. Choosing between a and b guarantees a different first character.
    std::string other = (id[0] == 'a' ? "b" : "a") + id.substr(1);
    // The identifier is held in the preferences and in a copy file. Both get the new value, so
    // they agree whichever one the next run reads.
    eng::Prefs(_dir / eng::Prefs::FileName).SetString(eng::DeviceInfo::PrefsKey, other);
    testing::WriteFile(_dir / eng::DeviceInfo::CopyFileName, other);

    GameRun run(_dir);
    eng::LogCapture log;
    ProgressSaveFile save;
    save.Load();
    EXPECT_EQ(save.Data().coinsAmount.Value(), 500);
    EXPECT_EQ(EngineFatals(log), 1u);
    // Comparing the whole folder also shows that ProgressData itself is gone and that no temporary
    // file stayed behind.
    EXPECT_EQ(FilesIn(_dir),
              (std::vector<std::string>{"DeviceIdentifier", "Prefs.json", "ProgressData.unreadable-20240301-120000"}));
}

TEST_F(UserFiles, TextThatIsNotTheDataChangesNothingAndSkipsAfterLoad) {
    GameRun run(_dir);
    // The last case balances its brackets, so it is well-formed JSON whose depth is the problem: a
    // parser that recursed once per level would need 60,000 nested calls.
    struct Case {
        std::string json, why;
    } cases[] = {{"{not json", "malformed"},
                 {"{\"level\":5,\"name\":17}", "a member of the wrong type"},
                 {"{\"level\":5,\"owned\":" + std::string(60000, '[') + std::string(60000, ']') + "}",
                  "nested 60,000 levels deep"}};
    for (auto& c : cases) {
        // Properly encrypted, so the text deciphers and the failure comes from the JSON.
        LocalStorage::Current()->Write("ProgressData", StringEncryptor::Encrypt(c.json));
        eng::LogCapture log;
        ProgressSaveFile save;
        save.Load();
        EXPECT_EQ(save.Data().level, 1) << c.why << ": nothing is applied, not even the members that fit";
        EXPECT_EQ(save.afterLoads, 0) << c.why;
        EXPECT_EQ(EngineFatals(log), 1u) << c.why;
        EXPECT_FALSE(fs::exists(_dir / "ProgressData")) << c.why << ": kept aside";
        for (auto& name : FilesIn(_dir))
            if (name.starts_with("ProgressData.unreadable")) fs::remove(_dir / name);
    }
}

TEST_F(UserFiles, ACrashWhileSavingLeavesTheLastCompleteSave) {
    SaveProgress();
    {
        GameRun run(_dir);
        ProgressSaveFile save;
        save.Load();
        save.Data().level = 99;
        // The process dies between writing the new text and putting it in place.
        std::string text = StringEncryptor::Encrypt(eng::PlainJson::ToJson(save.Data()));
        // Calls the writer directly because Save logs a failed write and goes on, whereas here the
        // exception has to cut the write short.
        EXPECT_ANY_THROW(eng::AtomicFile::Write(_dir / "ProgressData", text.substr(0, text.size() / 2),
                                                [] { throw std::runtime_error("power cut"); }));
    }
    GameRun next(_dir);
    eng::LogCapture log;
    ProgressSaveFile save;
    save.Load();
    EXPECT_EQ(save.Data().coinsAmount.Value(), 1234);
    EXPECT_EQ(save.Data().level, 1);
    // An entry here would mean that the half-written text had been taken for a damaged save.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(UserFiles, ClearRewritesEveryFileWithDefaults) {
    GameRun run(_dir);
    auto progress = std::make_shared<ProgressSaveFile>();
    auto options = std::make_shared<UserFile<OptionsData>>();
    UserFilesConfig config({progress, options}, {"ProgressData", "OptionsData"});
    int changes = 0;
    auto a = progress->OnDataChanged.Subscribe([&] { ++changes; });
    auto b = options->OnDataChanged.Subscribe([&] { ++changes; });
    options->Data().sound = false;
    options->Save();
    // Saving the options raised the event once, so the count restarts to measure Clear alone.
    changes = 0;

    config.Clear();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(progress->Data().coinsAmount.Value(), 0);
    // Starts with sound off, so the true expected below can come only from the file that Clear
    // wrote. Had Clear merely deleted the file, the value would stay false.
    auto reread = std::make_shared<UserFile<OptionsData>>(OptionsData{false});
    UserFilesConfig({reread}, {}).LoadFiles();
    EXPECT_TRUE(reread->Data().sound);
    a.Dispose();
    b.Dispose();
}

TEST_F(UserFiles, ResetDataWithAValueTakesADeepCopy) {
    GameRun run(_dir);
    ProgressSaveFile save;
    ProgressData value = Starting();
    value.owned.push_back("PowerFire");
    save.ResetData(value);
    // Emptying the source after the call would show up in the save if the two shared the list.
    value.owned.clear();
    EXPECT_EQ(save.Data().owned, (std::vector<std::string>{"StrikerDefault", "PowerFire"}));
    // The struct sits in an unnamed namespace inside carrom, so this also checks that such
    // qualifiers are stripped from the name.
    EXPECT_EQ(SimpleTypeName(typeid(ProgressData)), "ProgressData");
    EXPECT_EQ(UserFile<OptionsData>(OptionsData{}, "Custom").FileName(), "Custom");
}

}  // namespace
}  // namespace carrom
