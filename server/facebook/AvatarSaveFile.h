#pragma once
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
    // A failed write is logged, not raised: the picture is a nicety.
    void Save(const eng::Texture& texture) const;
    // The picture, or null when there is none. A file that is not a picture counts as none and goes.
    std::shared_ptr<eng::Texture> Load() const;
    // Deletes the picture if there is one.
    void Reset() const;

private:
    std::string _fileName;
};

}  // namespace carrom
