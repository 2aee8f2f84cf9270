#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace eng {

// A file refused for what it is rather than for a failure to read it: something other than a regular
// file (a FIFO, a device, a folder), or more bytes than its kind of file may hold. It is of no use to the
// game and can be set aside.
class UnusableFile : public std::system_error {
public:
    using std::system_error::system_error;
};

// The most bytes each kind of file may hold: far above anything the game writes or ships, so only a
// damaged or planted file reaches it, and low enough that no file can cost the game its memory or its
// start.
namespace FileCap {
inline constexpr uint64_t MiB = uint64_t(1) << 20;
inline constexpr uint64_t Save = 16 * MiB;
inline constexpr uint64_t Prefs = 16 * MiB;
inline constexpr uint64_t Notifications = 1 * MiB;
inline constexpr uint64_t Identifier = 4096;
inline constexpr uint64_t Config = 4 * MiB;  // the documents and texts shipped with the game
inline constexpr uint64_t Picture = 16 * MiB;
inline constexpr uint64_t Media = 64 * MiB;  // sounds and fonts
}  // namespace FileCap

// A file the game writes, open until destroyed. Unbuffered: each Write is on its way to the disk when
// it returns, so a crash keeps what was written before it.
class WriteFile {
public:
    WriteFile(int fd, std::filesystem::path file, std::optional<std::filesystem::path> setAside);
    WriteFile(WriteFile&& other) noexcept;
    WriteFile& operator=(WriteFile&& other) noexcept;
    WriteFile(const WriteFile&) = delete;
    WriteFile& operator=(const WriteFile&) = delete;
    ~WriteFile();

    // Throws std::system_error when the bytes cannot all be written (a full disk).
    void Write(std::string_view bytes);
    const std::filesystem::path& Path() const { return _file; }
    // Where whatever stood at the name before (a link, a FIFO, a folder) was moved to make room.
    const std::optional<std::filesystem::path>& SetAside() const { return _setAside; }

private:
    int _fd = -1;
    std::filesystem::path _file;
    std::optional<std::filesystem::path> _setAside;
};

// Every file the game opens goes through here: files it did not necessarily write itself are read
// safely, and files it writes are never written through something planted at their names.
class RegularFile {
public:
    // The whole file, or nothing when there is no file of that name. Anything but a regular file (a
    // FIFO, a device, a folder) is refused without being read, so it can never block or feed endless
    // data, and so is a file of more than `maxBytes`: both throw UnusableFile. A file that cannot be
    // read throws std::system_error.
    static std::optional<std::string> Read(const std::filesystem::path& file, uint64_t maxBytes);
    // The same for a file the caller cannot do without: nothing, with `why` saying what went wrong, when
    // there is no such file or it cannot be read or used.
    static std::optional<std::string> TryRead(const std::filesystem::path& file, uint64_t maxBytes, std::string& why);

    enum class WriteMode { Replace, Append };
    // Opens a regular file of that name for writing, making it if there is none. A link at the name is
    // never followed, and nothing but a regular file of the game's own (a link, a FIFO, a device, a
    // folder, a second name of another file) is written to: that is moved aside as by KeepAside and a
    // fresh file made in its place. Never blocks. Throws std::system_error when no file can be opened.
    static WriteFile OpenForWriting(const std::filesystem::path& file, WriteMode mode);

    // Moves a file that cannot be used out of the way, as "<name>.unreadable-<UTC yyyyMMdd-HHmmss>" (with
    // "-2", "-3" ... if taken) beside it, so that nothing written later replaces the only copy. A link is
    // moved itself, never what it points at. Returns where it went, or nothing when it could not be moved
    // (then it stays where it was).
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file);
};

}  // namespace eng
