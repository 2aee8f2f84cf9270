/*
 * Maps the stored method name to one of the engine's folders, by exact string comparison on each
 * call.
 */
#include "foundation/save/storage/AndroidDefaultFolder.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Folders.h"
#include "foundation/save/storage/AndroidFolderConstants.h"

namespace carrom {

std::string AndroidDefaultFolder::GetPath() const {
    auto& folders = eng::Engine::Current().Service<eng::Folders>();
    using C = AndroidFolderConstants;
    if (_getPathMethod == C::getFilesDirMethod || _getPathMethod == C::getExternalFilesDirMethod)
        return folders.FilesDir().string();
    if (_getPathMethod == C::getCacheDirMethod || _getPathMethod == C::getExternalCacheDirMethod) {
        std::filesystem::path cache = folders.PersistentDir() / "Cache";
        // Made on demand so that the returned path can be written to; a folder already there is no
        // error.
        std::filesystem::create_directories(cache);
        return cache.string();
    }
    // Other names end here, including "getPackageName", which AndroidFolderConstants also lists.
    throw std::invalid_argument("no folder is reached through \"" + _getPathMethod + "\"");
}

}  // namespace carrom
