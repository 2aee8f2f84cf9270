#include "server/facebook/TextureStorage.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/render/Texture.h"
#include "foundation/save/storage/FolderSourceFactoryChooser.h"
#include "foundation/save/storage/FolderType.h"

namespace carrom {

// Resolved at each call rather than once per process: the folder belongs to the running engine.
std::filesystem::path TextureStorage::BuildPath(const std::string& file) {
    auto folder = FolderSourceFactoryChooser::CreateFactory(FolderType::AndroidFiles)->Create();
    return std::filesystem::path(folder->GetPath()) / file;
}

bool TextureStorage::Exists(const std::string& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(BuildPath(file), error);
}

void TextureStorage::Write(const std::string& file, const eng::Texture& texture) {
    std::vector<uint8_t> png = texture.EncodePng();
    if (png.empty()) throw std::runtime_error("The picture could not be encoded as PNG");
    auto path = BuildPath(file);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) throw std::runtime_error("The picture file could not be written: " + path.string());
}

std::shared_ptr<eng::Texture> TextureStorage::Read(const std::string& file) {
    auto path = BuildPath(file);
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    return eng::Texture::FromImage(bytes, file);
}

void TextureStorage::Delete(const std::string& file) {
    std::error_code error;
    std::filesystem::remove(BuildPath(file), error);
}

}  // namespace carrom
