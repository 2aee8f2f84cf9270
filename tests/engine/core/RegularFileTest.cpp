#include "engine/core/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/HostileFiles.h"

namespace {

namespace fs = std::filesystem;

class RegularFiles : public carrom::testing::PlantingTest {};

// The cap holds for the bytes actually read, not only for the size a file reports: files of the
// system's own report none at all.
TEST_F(RegularFiles, ReadStopsAtTheCapWhateverSizeTheFileReports) {
    std::ofstream(_dir / "ten") << "0123456789";
    EXPECT_EQ(eng::RegularFile::Read(_dir / "ten", 10), "0123456789");
    EXPECT_THROW(eng::RegularFile::Read(_dir / "ten", 9), eng::UnusableFile);
    struct stat info {};
    ASSERT_EQ(::stat("/proc/self/status", &info), 0);
    ASSERT_EQ(info.st_size, 0);
    EXPECT_THROW(eng::RegularFile::Read("/proc/self/status", 64), eng::UnusableFile);
    EXPECT_EQ(eng::RegularFile::Read(_dir / "missing", 64), std::nullopt);
}

// Replacing empties only the game's own file, appending adds to it, and either starts a file that is
// not there yet.
TEST_F(RegularFiles, WritingReplacesOrAppendsToTheGamesOwnFile) {
    const fs::path file = _dir / "out.txt";
    eng::RegularFile::OpenForWriting(file, eng::RegularFile::WriteMode::Append).Write("one\n");
    eng::RegularFile::OpenForWriting(file, eng::RegularFile::WriteMode::Append).Write("two\n");
    EXPECT_EQ(eng::RegularFile::Read(file, 64), "one\ntwo\n");
    auto replaced = eng::RegularFile::OpenForWriting(file, eng::RegularFile::WriteMode::Replace);
    replaced.Write("three\n");
    EXPECT_EQ(eng::RegularFile::Read(file, 64), "three\n");
    EXPECT_FALSE(replaced.SetAside());
}

}  // namespace
