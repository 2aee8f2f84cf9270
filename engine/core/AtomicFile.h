#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Replaces a whole file so that a crash or power loss at any moment leaves either the old file or the
// new one, never a torn mix: write a temporary file beside it, flush it to the disk, rename it over. The
// temporary file's name is the writer's own, and it is always created exclusively, never through a link.
class AtomicFile {
public:
    // Throws std::system_error when the file cannot be written; the old file is then untouched.
    static void Write(const std::filesystem::path& file, std::string_view contents);
    // The same, with `beforeRename` run between the flushed temporary file and the rename. Tests use it
    // to stand for a crash at the worst moment: if it throws, the temporary file stays as a crash leaves it.
    static void Write(const std::filesystem::path& file, std::string_view contents,
                      const std::function<void()>& beforeRename);
    // The calling thread's temporary file for `file`: "<file>.tmp-<thread id>".
    static std::filesystem::path TemporaryPath(const std::filesystem::path& file);
};

}  // namespace eng
