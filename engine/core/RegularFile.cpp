#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

namespace eng {
namespace {

[[noreturn]] void Fail(int error, const std::string& what, const std::filesystem::path& file) {
    throw std::system_error(error, std::generic_category(), what + " " + file.string());
}

[[noreturn]] void Refuse(int error, const std::string& what, const std::filesystem::path& file) {
    throw UnusableFile(error, std::generic_category(), what + " " + file.string());
}

std::string Stamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// What opening for writing reports when something other than a plain file stands at the name: a link
// (not followed), a folder, a FIFO nobody reads, a socket.
bool InTheWay(int error) {
    return error == ELOOP || error == EISDIR || error == ENXIO || error == EOPNOTSUPP || error == ETXTBSY;
}

// Only a regular file with no other name is the game's own to write: a second name would let the
// writes land in some other file.
bool IsOwnRegularFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1;
}

}  // namespace

WriteFile::WriteFile(int fd, std::filesystem::path file, std::optional<std::filesystem::path> setAside)
    : _fd(fd), _file(std::move(file)), _setAside(std::move(setAside)) {}

WriteFile::WriteFile(WriteFile&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _file(std::move(other._file)), _setAside(std::move(other._setAside)) {}

WriteFile& WriteFile::operator=(WriteFile&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) ::close(_fd);
        _fd = std::exchange(other._fd, -1);
        _file = std::move(other._file);
        _setAside = std::move(other._setAside);
    }
    return *this;
}

WriteFile::~WriteFile() {
    if (_fd >= 0) ::close(_fd);
}

void WriteFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(_fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            Fail(errno, "cannot write", _file);
        }
        bytes.remove_prefix(static_cast<size_t>(put));
    }
}

std::optional<std::string> RegularFile::Read(const std::filesystem::path& file, uint64_t maxBytes) {
    // Opening without blocking: a FIFO would otherwise wait for a writer for ever.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail(errno, "cannot open", file);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        Fail(error, "cannot inspect", file);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        Refuse(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, "not a regular file:", file);
    }
    auto tooLarge = [&] {
        ::close(fd);
        Refuse(EFBIG, "larger than " + std::to_string(maxBytes) + " bytes:", file);
    };
    if (static_cast<uint64_t>(info.st_size) > maxBytes) tooLarge();
    std::string contents;
    contents.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            Fail(error, "cannot read", file);
        }
        if (got == 0) break;
        // The size seen at the start is no promise: a file may grow while read, or report no size at all.
        if (contents.size() + static_cast<uint64_t>(got) > maxBytes) tooLarge();
        contents.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return contents;
}

std::optional<std::string> RegularFile::TryRead(const std::filesystem::path& file, uint64_t maxBytes,
                                               std::string& why) {
    try {
        std::optional<std::string> contents = Read(file, maxBytes);
        if (!contents) why = "no such file: " + file.string();
        return contents;
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
}

WriteFile RegularFile::OpenForWriting(const std::filesystem::path& file, WriteMode mode) {
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                      (mode == WriteMode::Append ? O_APPEND : 0);
    int fd = ::open(file.c_str(), flags, 0644);
    if (fd < 0 && !InTheWay(errno)) Fail(errno, "cannot open", file);
    std::optional<std::filesystem::path> setAside;
    if (fd < 0 || !IsOwnRegularFile(fd)) {
        if (fd >= 0) ::close(fd);
        setAside = KeepAside(file);
        if (!setAside) Fail(EEXIST, "cannot move aside what stands at", file);
        // Made anew, so nothing planted between the move and this open can be written through.
        fd = ::open(file.c_str(), flags | O_EXCL, 0644);
        if (fd < 0) Fail(errno, "cannot create", file);
        if (!IsOwnRegularFile(fd)) {
            ::close(fd);
            Fail(EINVAL, "not a regular file:", file);
        }
    }
    // Emptied only now that it is known to be the game's own file.
    if (mode == WriteMode::Replace && ::ftruncate(fd, 0) != 0) {
        int error = errno;
        ::close(fd);
        Fail(error, "cannot empty", file);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return WriteFile(fd, file, std::move(setAside));
}

std::optional<std::filesystem::path> RegularFile::KeepAside(const std::filesystem::path& file) {
    std::filesystem::path base = file;
    base += ".unreadable-" + Stamp();
    std::filesystem::path kept = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::symlink_status(kept, ec).type() != std::filesystem::file_type::not_found; ++n) {
        kept = base;
        kept += "-" + std::to_string(n);
    }
    std::filesystem::rename(file, kept, ec);
    if (ec) return std::nullopt;
    return kept;
}

}  // namespace eng
