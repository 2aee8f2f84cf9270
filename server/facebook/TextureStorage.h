#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace eng {
class Texture;
}

namespace carrom {

// Pictures as PNG files in the app's internal files folder. Input and output errors reach the caller.
class TextureStorage {
public:
    static std::filesystem::path BuildPath(const std::string& file);
    static bool Exists(const std::string& file);
    // Replaces the whole file; throws std::runtime_error when it cannot be written.
    static void Write(const std::string& file, const eng::Texture& texture);
    // Null when there is no file or it holds no picture the game decodes (not a regular file, too many
    // bytes or pixels, not a picture): such a file is kept aside, with a warning in the log.
    static std::shared_ptr<eng::Texture> Read(const std::string& file);
    static void Delete(const std::string& file);
};

}  // namespace carrom
