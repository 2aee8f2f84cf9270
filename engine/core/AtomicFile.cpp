#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace eng {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

void WriteAll(int fd, std::string_view contents, const std::filesystem::path& path) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write", path, errno);
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryPath(const std::filesystem::path& file) {
    // A thread id is unique among all living threads of the system, so two writers never share a name.
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::gettid());
    return temp;
}

void AtomicFile::Write(const std::filesystem::path& file, std::string_view contents) {
    Write(file, contents, {});
}

void AtomicFile::Write(const std::filesystem::path& file, std::string_view contents,
                       const std::function<void()>& beforeRename) {
    std::filesystem::path temp = TemporaryPath(file);
    // Created anew, never opened: a link planted at the name is not followed, and whatever it points at
    // is never written. Something already there (a crashed earlier writer's leftover, or a planted link)
    // is unlinked, which removes only the name, and the name is created once more.
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = ::open(temp.c_str(), flags, 0644);
    if (fd < 0) Fail("cannot create", temp, errno);
    try {
        WriteAll(fd, contents, temp);
        if (::fsync(fd) != 0) Fail("cannot flush", temp, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        Fail("cannot close", temp, error);
    }
    if (beforeRename) beforeRename();
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        Fail("cannot replace", file, error);
    }
    // The rename itself lives in the folder: flush the folder too, or a power cut may undo it.
    std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace eng
