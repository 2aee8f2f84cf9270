#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace eng {
class Texture;
}

namespace carrom {

// The player's own profile picture, kept as one PNG file in the files folder.
class AvatarSaveFile {
public:
    static constexpr const char* DefaultFileName = "AvatarSaveFile";

    explicit AvatarSaveFile(std::string fileName = DefaultFileName) : _fileName(std::move(fileName)) {}

    const std::string& FileName() const { return _fileName; }
    bool AvatarExists() const;
    // The picture, or null when there is none.
    std::shared_ptr<eng::Texture> Load() const;
    // Deletes the picture if there is one.
    void Reset() const;

private:
    std::filesystem::path Path() const;

    std::string _fileName;
};

}  // namespace carrom
