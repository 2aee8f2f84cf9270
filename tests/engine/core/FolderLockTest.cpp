#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "engine/core/FolderLock.h"

namespace {

namespace fs = std::filesystem;

// A folder is held by one holder at a time, even within one process, and free again once it is let go.
TEST(FolderLock, OneHolderAtATimeUntilReleased) {
    fs::path dir = fs::temp_directory_path() / ("eng_lock_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        auto first = eng::FolderLock::TryAcquire(dir / "data");
        ASSERT_TRUE(first.has_value()) << "a missing folder is made";
        EXPECT_TRUE(fs::exists(dir / "data" / eng::FolderLock::FileName));
        EXPECT_FALSE(eng::FolderLock::TryAcquire(dir / "data").has_value()) << "the folder is taken";
        EXPECT_TRUE(eng::FolderLock::TryAcquire(dir / "other").has_value()) << "another folder is not";
        auto moved = std::move(*first);
        first.reset();
        EXPECT_FALSE(eng::FolderLock::TryAcquire(dir / "data").has_value()) << "moving keeps the lock";
    }
    EXPECT_TRUE(eng::FolderLock::TryAcquire(dir / "data").has_value()) << "free once released";
    fs::remove_all(dir);
}

}  // namespace
