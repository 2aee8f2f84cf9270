/*
 * Exercises the places a save's text can be kept: nowhere, in the engine's preferences, or as
 * files in a folder. Stores share one interface keyed by save name, and LocalStorage builds them
 * by type, holds the current one for the run and moves saves between them. The file store replaces
 * files whole, reads regular files alone and refuses keys that are paths. Tests often look at the
 * folder directly, so that they check what reached the disk and not what the store says of itself.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Folders.h"
#include "engine/core/Prefs.h"
#include "engine/core/RegularFile.h"
#include "foundation/save/storage/DummyStorage.h"
#include "foundation/save/storage/FileStorage.h"
#include "foundation/save/storage/FolderSourceFactoryChooser.h"
#include "foundation/save/storage/LocalStorage.h"
#include "foundation/save/storage/MigrationStorageFileComparer.h"
#include "foundation/save/storage/PersistentDataFolderSource.h"
#include "foundation/save/storage/PrefsStorage.h"
#include "foundation/security/StringEncryptor.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom {
namespace {

using testing::DataFolderTest;
using testing::GameRun;
namespace fs = std::filesystem;

class Storage : public DataFolderTest {};

// Puts each store through one sequence: missing, written, deleted. The dummy accepts the write and
// forgets it, so it goes on answering as if the key were missing.
TEST_F(Storage, EveryBackEndReadsMissingKeysAsEmptyAndDeletesThemQuietly) {
    GameRun run(_dir);
    std::vector<std::pair<std::string, std::shared_ptr<IStorage>>> stores = {
        {"dummy", LocalStorage::CreateStorage(StorageType::None)},
        {"prefs", LocalStorage::CreateStorage(StorageType::PreferencesStore)},
        {"persistent", LocalStorage::CreateStorage(StorageType::PersistentDataPath)},
        {"files", LocalStorage::CreateStorage(StorageType::AndroidFiles)},
        {"app data", LocalStorage::CreateStorage(StorageType::AndroidAppDataFolder)},
    };
    for (auto& [name, store] : stores) {
        EXPECT_FALSE(store->Exists("UserData")) << name;
        EXPECT_EQ(store->Read("UserData"), "") << name;
        // Deleting a missing key is no error, so callers need not ask Exists first.
        EXPECT_NO_THROW(store->Delete("UserData")) << name;
        store->Write("UserData", "cGxheWVy");
        bool keeps = name != "dummy";
        EXPECT_EQ(store->Exists("UserData"), keeps) << name;
        EXPECT_EQ(store->Read("UserData"), keeps ? "cGxheWVy" : "") << name;
        // Also leaves nothing behind for the next row, should two types lead to the same folder.
        store->Delete("UserData");
        EXPECT_FALSE(store->Exists("UserData")) << name;
    }
}

TEST_F(Storage, PrefsStoreKeepsTheTextInTheEnginesPreferencesOnDisk) {
    {
        GameRun run(_dir);
        // The block ends the first run, so the value read below has to come from disk.
        PrefsStorage().Write("StoreCache", "abc");
    }
    GameRun next(_dir);
    EXPECT_EQ(eng::Prefs::Current().GetString("StoreCache"), "abc");
    PrefsStorage().Delete("StoreCache");
    // A new Prefs object reads the file itself, which shows that the deletion was written out
    // while the run is still going.
    EXPECT_FALSE(eng::Prefs(_dir / eng::Prefs::FileName).HasKey("StoreCache"));
}

TEST_F(Storage, FileStoreWritesWholeFilesInTheFolderAndHonoursAByteOrderMark) {
    GameRun run(_dir);
    auto store = LocalStorage::CreateFileStorage(FolderType::AndroidFiles);
    store->Write("SettingsData", "");
    // Read gives "" for a missing key and for an empty save alike, so Exists is what tells them
    // apart.
    EXPECT_TRUE(store->Exists("SettingsData")) << "an empty text still leaves a file";
    EXPECT_TRUE(fs::is_regular_file(_dir / "SettingsData"));

    store->Write("SettingsData", "Ünï");
    EXPECT_EQ(testing::ReadFile(_dir / "SettingsData"), "Ünï") << "UTF-8 without a byte-order mark";
    // The three bytes are the UTF-8 byte-order mark, which Read drops. The escape ends at "w"
    // because that is no hex digit; a text starting with a to f would be taken into it.
    testing::WriteFile(_dir / "SettingsData", "\xEF\xBB\xBFwith mark");
    EXPECT_EQ(store->Read("SettingsData"), "with mark");
}

TEST_F(Storage, FileStoreReplacesASaveInOneStepSoACrashLeavesTheOldOne) {
    GameRun run(_dir);
    auto store = LocalStorage::Current();
    store->Write("UserData", "first");
    struct stat before {};
    ASSERT_EQ(::stat((_dir / "UserData").c_str(), &before), 0);
    store->Write("UserData", "second");
    struct stat after {};
    ASSERT_EQ(::stat((_dir / "UserData").c_str(), &after), 0);
    // The old file still exists while the new one is written, so the two cannot share an inode
    // number. Equal numbers would mean that the save was overwritten in place, where a crash could
    // leave it half written.
    EXPECT_NE(before.st_ino, after.st_ino) << "a new file renamed over the old one, not the old one rewritten";
    EXPECT_EQ(store->Read("UserData"), "second");

    // The game dies after the new text is on disk but before it replaces the save.
    EXPECT_THROW(eng::AtomicFile::Write(_dir / "UserData", "half", [] { throw std::runtime_error("crash"); }),
                 std::runtime_error);
    EXPECT_EQ(store->Read("UserData"), "second");
    // The interrupted write may have left its temporary file, and the next write has to cope with
    // that.
    store->Write("UserData", "third");
    EXPECT_EQ(store->Read("UserData"), "third") << "what a crash left behind does not block the next save";
}

// Something other than a regular file under a save's name is there but never read: a FIFO once
// blocked the start for ever.
TEST_F(Storage, FileStoreReadsOnlyRegularFiles) {
    GameRun run(_dir);
    auto store = LocalStorage::Current();
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so the kind of
    // file has to be checked without such an open.
    ASSERT_EQ(::mkfifo((_dir / "UserData").c_str(), 0600), 0);
    fs::create_directory(_dir / "SettingsData");
    // The device behind this link never runs out of bytes, so reading it to the end would not
    // finish.
    fs::create_symlink("/dev/zero", _dir / "ChestsSaveData");
    for (const char* name : {"UserData", "SettingsData", "ChestsSaveData"}) {
        EXPECT_TRUE(store->Exists(name)) << name;
        EXPECT_THROW(store->Read(name), eng::UnusableFile) << name;
    }
}

TEST_F(Storage, FileStoreRefusesKeysThatReachOutsideItsFolder) {
    GameRun run(_dir);
    auto store = LocalStorage::Current();
    // The explicit length keeps the NUL inside the last key; built from the literal alone it would
    // be "a", an acceptable name. The empty key and "." would stand for the folder itself.
    std::vector<std::string> bad = {"", ".", "..", "../UserData", "sub/UserData", "a\\b", std::string("a\0b", 3)};
    for (const auto& name : bad) {
        EXPECT_THROW(store->Write(name, "x"), std::invalid_argument) << name;
        // A bad key throws on reading as well, unlike a missing one, which reads as empty.
        EXPECT_THROW(store->Read(name), std::invalid_argument) << name;
    }
    EXPECT_FALSE(fs::exists(_dir.parent_path() / "UserData"));
}

TEST_F(Storage, CurrentStoreIsTheFilesFolderOfTheRunUntilOverridden) {
    {
        GameRun run(_dir);
        // Both calls give the same object: the store is made once and kept, which is what lets an
        // override stay in force.
        EXPECT_EQ(LocalStorage::Current(), LocalStorage::Current());
        LocalStorage::Current()->Write("UserData", "saved");
        EXPECT_EQ(testing::ReadFile(run.engine.Service<eng::Folders>().FilesDir() / "UserData"), "saved");

        // From here the same key lives in two stores: the file still holds "saved" while the
        // preferences take "in prefs". The override ends with the run, so the next run finds the
        // file's text again.
        LocalStorage::OverrideStorage(*LocalStorage::CreateStorageFactory(StorageType::PreferencesStore));
        LocalStorage::Current()->Write("UserData", "in prefs");
        EXPECT_EQ(eng::Prefs::Current().GetString("UserData"), "in prefs");
    }
    GameRun next(_dir);
    EXPECT_EQ(LocalStorage::Current()->Read("UserData"), "saved") << "each run starts from the files folder";
}

TEST_F(Storage, ChoosersAndFactoriesFollowTheirTables) {
    GameRun run(_dir);
    auto path = [](FolderType type) { return FolderSourceFactoryChooser::CreateFactory(type)->Create()->GetPath(); };
    // None is no error for folders: it leads to the persistent data folder. For storages, None
    // gives the dummy.
    EXPECT_EQ(path(FolderType::None), path(FolderType::PersistentDataPath));
    EXPECT_EQ(path(FolderType::PersistentDataPath), PersistentDataFolderSource().GetPath());
    EXPECT_EQ(fs::path(path(FolderType::AndroidFiles)), run.engine.Service<eng::Folders>().FilesDir());
    EXPECT_FALSE(path(FolderType::AndroidAppDataFolder).empty());

    try {
        // The cast makes a value outside the table. The chooser must throw rather than fall back
        // to a default folder, and its message begins with the name of the parameter.
        FolderSourceFactoryChooser::CreateFactory(static_cast<FolderType>(7));
        ADD_FAILURE() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("type")) << e.what();
    }
    // Each lambda has a type of its own, so both are wrapped in std::function to stand in one
    // list. The values 5 and -1 try both ends of the range.
    for (auto call :
         {std::function<void()>([] { LocalStorage::CreateStorage(static_cast<StorageType>(5)); }),
          std::function<void()>([] { LocalStorage::CreateStorageFactory(static_cast<StorageType>(-1)); })}) {
        try {
            call();
            ADD_FAILURE() << "no throw";
        } catch (const std::out_of_range& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("storageType")) << e.what();
        }
    }
    // The storage is a temporary that lives until the end of the statement, so the cast has to
    // happen inside the check.
    EXPECT_NE(dynamic_cast<DummyStorage*>(LocalStorage::CreateStorageFactory(StorageType::None)->Create().get()),
              nullptr);
    EXPECT_NE(dynamic_cast<PrefsStorage*>(LocalStorage::CreatePrefStorage().get()), nullptr);
    EXPECT_TRUE(LocalStorage::AreStorageEqual(StorageType::AndroidFiles, StorageType::AndroidFiles));
}

TEST_F(Storage, MigrationMovesOnlyWhatTheTargetLacks) {
    GameRun run(_dir);
    auto prefs = LocalStorage::CreateStorage(StorageType::PreferencesStore);
    auto files = LocalStorage::CreateStorage(StorageType::AndroidFiles);
    // The keys cover the cases: UserData is in the source alone, SettingsData in both stores,
    // ChestsSaveData in neither, and NotListed is in the source but not in the list given to
    // Migrate.
    prefs->Write("UserData", "user in prefs");
    prefs->Write("SettingsData", "settings in prefs");
    files->Write("SettingsData", "settings in files");
    prefs->Write("NotListed", "stays");

    LocalStorage::Migrate(StorageType::PreferencesStore, StorageType::AndroidFiles,
                          {"UserData", "SettingsData", "ChestsSaveData", "NotListed2"});
    EXPECT_EQ(files->Read("UserData"), "user in prefs");
    // A move, not a copy: the source loses the key once the target has the text.
    EXPECT_FALSE(prefs->Exists("UserData"));
    EXPECT_EQ(prefs->Read("SettingsData"), "settings in prefs") << "a key in both stores is left alone in both";
    EXPECT_EQ(files->Read("SettingsData"), "settings in files");
    EXPECT_TRUE(prefs->Exists("NotListed"));
    EXPECT_FALSE(files->Exists("ChestsSaveData"));

    // Nothing to move: neither store is written.
    auto prefsBefore = fs::last_write_time(_dir / eng::Prefs::FileName);
    auto filesBefore = fs::last_write_time(_dir / "UserData");
    // UserData is now in the target alone and SettingsData in both, so no key qualifies. The
    // unchanged file times show that a repeated migration does not rewrite the stores with the
    // same content.
    LocalStorage::Migrate(StorageType::PreferencesStore, StorageType::AndroidFiles, {"UserData", "SettingsData"});
    EXPECT_EQ(fs::last_write_time(_dir / eng::Prefs::FileName), prefsBefore);
    EXPECT_EQ(fs::last_write_time(_dir / "UserData"), filesBefore);
}

// Something that is no save under one name is not carried over, and does not hold back the others.
TEST_F(Storage, MigrationSkipsWhatIsNoSave) {
    GameRun run(_dir);
    auto files = LocalStorage::CreateStorage(StorageType::AndroidFiles);
    auto prefs = LocalStorage::CreateStorage(StorageType::PreferencesStore);
    // A folder in the save's place, which Read refuses with UnusableFile. It comes first in the
    // list, so SettingsData arrives only if Migrate goes on after the failure.
    fs::create_directories(_dir / "UserData" / "inside");
    files->Write("SettingsData", "settings in files");
    LocalStorage::Migrate(StorageType::AndroidFiles, StorageType::PreferencesStore, {"UserData", "SettingsData"});
    EXPECT_EQ(prefs->Read("SettingsData"), "settings in files");
    EXPECT_FALSE(prefs->Exists("UserData"));
}

struct VersionedSave {
    int version = 0;
    // Returns the plain difference, so the result can be larger than 1 or smaller than -1; the
    // comparer's cases below depend on that.
    int CompareTo(const VersionedSave& other) const { return version - other.version; }
    template <class V>
    void Fields(V& v) {
        v("version", version);
    }
};

TEST_F(Storage, ComparerTellsTheNewerCopyFromTheirCompareResult) {
    GameRun run(_dir);
    // Enciphers with the key StringEncryptor uses when none is given, as the comparer has to
    // decipher the text itself.
    auto stored = [](int version) { return StringEncryptor::Encrypt("{\"version\":" + std::to_string(version) + "}"); };
    // Compares the target with the source and takes exactly 1 as a newer target, 0 as no change
    // and any other result as a newer source. With source 4, target 5 gives 1 and wins, while
    // target 6 gives 2 and the source wins. A save type whose target should win must therefore
    // return 1, not just a positive number. An empty text counts as no save, so the other side
    // wins, and two empty texts are no change.
    MigrationStorageFileComparer<VersionedSave> comparer;
    struct Case {
        std::string source, target;
        MigrationCompareResult result;
    } cases[] = {
        {"", "", MigrationCompareResult::NoChanges},
        {"", stored(1), MigrationCompareResult::TargetNewer},
        {stored(1), "", MigrationCompareResult::SourceNewer},
        {stored(4), stored(4), MigrationCompareResult::NoChanges},
        {stored(4), stored(5), MigrationCompareResult::TargetNewer},
        {stored(4), stored(6), MigrationCompareResult::SourceNewer},  // 2 is not 1
        {stored(4), stored(3), MigrationCompareResult::SourceNewer},
    };
    for (auto& c : cases) EXPECT_EQ(comparer.Compare(c.source, c.target), c.result) << c.source << " / " << c.target;
}

}  // namespace
}  // namespace carrom
