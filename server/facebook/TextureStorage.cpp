#include "server/facebook/TextureStorage.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/RegularFile.h"
#include "engine/log/Log.h"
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
    // Replaced whole and never written through a link planted at its name.
    eng::AtomicFile::Write(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

std::shared_ptr<eng::Texture> TextureStorage::Read(const std::string& file) {
    auto path = BuildPath(file);
    std::optional<std::string> bytes;
    std::string failure;
    try {
        bytes = eng::RegularFile::Read(path, eng::FileCap::Picture);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    std::shared_ptr<eng::Texture> texture;
    if (bytes) {
        texture = eng::Texture::FromImage(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), file);
        if (!texture) failure = "not a picture the game decodes";
    }
    if (!failure.empty()) {
        // Kept aside: a picture that costs too much or cannot be decoded would otherwise be tried at every start.
        auto kept = eng::RegularFile::KeepAside(path);
        eng::EngineLog::Warning("The stored picture " + path.string() + " is not used (" + failure + ")" +
                                (kept ? "; kept as " + kept->string() : std::string()));
    }
    return texture;
}

void TextureStorage::Delete(const std::string& file) {
    std::error_code error;
    std::filesystem::remove(BuildPath(file), error);
}

}  // namespace carrom
