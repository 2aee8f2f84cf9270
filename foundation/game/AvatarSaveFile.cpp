/*
 * Finds, loads and deletes the picture file, working out its path anew on each call.
 */
#include "foundation/game/AvatarSaveFile.h"

#include "engine/render/Texture.h"
#include "foundation/save/storage/FolderSourceFactoryChooser.h"
#include "foundation/save/storage/FolderType.h"

namespace carrom {

std::filesystem::path AvatarSaveFile::Path() const {
    auto folder = FolderSourceFactoryChooser::CreateFactory(FolderType::AndroidFiles)->Create();
    return std::filesystem::path(folder->GetPath()) / _fileName;
}

bool AvatarSaveFile::AvatarExists() const {
    // With the error code, a failed lookup gives false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(Path(), error);
}

std::shared_ptr<eng::Texture> AvatarSaveFile::Load() const {
    // Spares the texture loader a missing file.
    if (!AvatarExists()) return nullptr;
    return eng::Texture::FromFile(Path());
}

void AvatarSaveFile::Reset() const {
    std::error_code error;
    // A missing file is no error here, and other failures are ignored.
    std::filesystem::remove(Path(), error);
}

}  // namespace carrom
