/*
 * Checks where an engine puts its data: an explicit dataDir serves as both folders, and without
 * one the root lies under XDG_DATA_HOME and is created.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Folders.h"

namespace {

namespace fs = std::filesystem;

TEST(Folders, DataDirMovesBothFoldersAndCreatesThem) {
    fs::path dir = fs::temp_directory_path() / ("eng_folders_" + std::to_string(::getpid())) / "nested";
    fs::remove_all(dir.parent_path());
    {
        eng::Engine engine({.dataDir = dir});
        auto& folders = engine.Service<eng::Folders>();
        EXPECT_EQ(folders.FilesDir(), dir);
        EXPECT_EQ(folders.PersistentDir(), dir);
        EXPECT_TRUE(fs::is_directory(dir));
    }
    fs::remove_all(dir.parent_path());
}

TEST(Folders, DefaultIsTheUsersDataFolderForTheGame) {
    fs::path home = fs::temp_directory_path() / ("eng_folders_home_" + std::to_string(::getpid()));
    // Copied into a string because a later setenv may invalidate the pointer getenv returned; had
    // tells an unset variable from an empty one.
    std::string old = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    bool had = std::getenv("XDG_DATA_HOME") != nullptr;
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    fs::path root = eng::Folders::DefaultRoot();
    if (had)
        ::setenv("XDG_DATA_HOME", old.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    // The trailing empty part adds a separator and normalizing keeps it, so the root has to end in
    // one.
    EXPECT_EQ(fs::path(root).lexically_normal(), (home / "carrom" / "").lexically_normal());
    EXPECT_TRUE(fs::is_directory(root));
    fs::remove_all(home);
}

}  // namespace
