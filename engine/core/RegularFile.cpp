#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/core/Clock.h"

namespace eng {
namespace {

[[noreturn]] void Fail(int error, const std::string& what, const std::filesystem::path& file) {
    throw std::system_error(error, std::generic_category(), what + " " + file.string());
}

std::string Stamp(DateTime utc) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", utc.Year(), utc.Month(), utc.Day(), utc.Hour(),
                  utc.Minute(), utc.Second());
    return text;
}

}  // namespace

std::optional<std::string> RegularFile::Read(const std::filesystem::path& file) {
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
        Fail(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, "not a regular file:", file);
    }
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
        contents.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return contents;
}

std::optional<std::filesystem::path> RegularFile::KeepAside(const std::filesystem::path& file) {
    std::filesystem::path base = file;
    base += ".unreadable-" + Stamp(Clock::UtcNow());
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
