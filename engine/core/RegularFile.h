#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// Reading files the game did not necessarily write itself.
class RegularFile {
public:
    // The whole file, or nothing when there is no file of that name. Anything but a regular file (a
    // FIFO, a device, a folder) is refused without being opened for reading, so it can never block or
    // feed endless data; throws std::system_error for that and for a file that cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& file);

    // Moves a file that cannot be used out of the way, as "<name>.unreadable-<UTC yyyyMMdd-HHmmss>" (with
    // "-2", "-3" ... if taken) beside it, so that nothing written later replaces the only copy. Returns
    // where it went, or nothing when it could not be moved (then it stays where it was).
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file);
};

}  // namespace eng
