/*
 * Looks up the running engine's persistent directory on each call, so no path is kept here.
 */
#include "foundation/save/storage/PersistentDataFolderSource.h"

#include "engine/core/Engine.h"
#include "engine/core/Folders.h"

namespace carrom {

std::string PersistentDataFolderSource::GetPath() const {
    return eng::Engine::Current().Service<eng::Folders>().PersistentDir().string();
}

}  // namespace carrom
