#include "server/facebook/AvatarSaveFile.h"

#include <exception>

#include "engine/render/Texture.h"
#include "foundation/log/LogManager.h"
#include "server/facebook/TextureStorage.h"

namespace carrom {

bool AvatarSaveFile::AvatarExists() const {
    return TextureStorage::Exists(_fileName);
}

void AvatarSaveFile::Save(const eng::Texture& texture) const {
    try {
        TextureStorage::Write(_fileName, texture);
    } catch (const std::exception& e) {
        LogManager::Current().GetLogger(typeid(AvatarSaveFile))->Error("The avatar picture was not saved", e);
    }
}

std::shared_ptr<eng::Texture> AvatarSaveFile::Load() const {
    if (!AvatarExists()) return nullptr;
    auto texture = TextureStorage::Read(_fileName);
    if (!texture) {
        LogManager::Current().GetLogger(typeid(AvatarSaveFile))->Warn("The avatar file is not a picture: removed");
        TextureStorage::Delete(_fileName);
    }
    return texture;
}

void AvatarSaveFile::Reset() const {
    TextureStorage::Delete(_fileName);
}

}  // namespace carrom
