#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace eng {

// Claims a data folder for one running game: a lock on a file in it, held while the object lives and
// released by the system when the process ends in any way, so a crash never leaves the folder claimed.
class FolderLock {
public:
    static constexpr std::string_view FileName = "carrom.lock";

    // Nothing when another holder has the folder; throws std::system_error when the lock file cannot be
    // made. The folder is created when missing.
    static std::optional<FolderLock> TryAcquire(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept : _fd(other._fd) { other._fd = -1; }
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

}  // namespace eng
