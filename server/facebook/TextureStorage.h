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
    // Null when there is no file or its bytes are not a picture.
    static std::shared_ptr<eng::Texture> Read(const std::string& file);
    static void Delete(const std::string& file);
};

}  // namespace carrom
