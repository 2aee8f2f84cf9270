#pragma once
#include <string>
#include <string_view>

namespace carrom {

// Texts kept under keys; a key is a save file's name. Reading a missing key gives "".
class IStorage {
public:
    virtual ~IStorage() = default;

    virtual bool Exists(std::string_view file) = 0;
    // A missing key is no error.
    virtual void Delete(std::string_view file) = 0;
    virtual void Write(std::string_view file, std::string_view value) = 0;
    virtual std::string Read(std::string_view file) = 0;
    // Moves a key's text to another key, replacing what that one held.
    virtual void Move(std::string_view from, std::string_view to) {
        Write(to, Read(from));
        Delete(from);
    }
};

}  // namespace carrom
