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
    // Read even when no regular file stands at the name: whatever does (a folder, a FIFO, a picture too
    // large or no picture at all) is kept aside by the read, so the next picture can be saved.
    return TextureStorage::Read(_fileName);
}

void AvatarSaveFile::Reset() const {
    TextureStorage::Delete(_fileName);
}

}  // namespace carrom
