/*
 * Turns a folder type into a factory for the matching folder source. No path is resolved at this
 * stage; that waits until the created source is asked for it.
 */
#include "foundation/save/storage/AndroidFolderSourceFactoryChooser.h"

#include <stdexcept>
#include <string>

#include "foundation/save/storage/AndroidAppDataFolder.h"
#include "foundation/save/storage/AndroidDefaultFolderFactory.h"
#include "foundation/save/storage/AndroidFolderConstants.h"
#include "foundation/save/storage/FolderSourceFactory.h"
#include "foundation/save/storage/PersistentDataFolderSource.h"

namespace carrom {

std::shared_ptr<IFolderSourceFactory> AndroidFolderSourceFactoryChooser::CreateFactory(FolderType type) {
    switch (type) {
        // None shares the persistent folder, so an unset type still yields a working source.
        case FolderType::None:
        case FolderType::PersistentDataPath:
            return std::make_shared<FolderSourceFactory<PersistentDataFolderSource>>();
        case FolderType::AndroidFiles:
            return std::make_shared<AndroidDefaultFolderFactory>(
                std::string(AndroidFolderConstants::getFilesDirMethod));
        case FolderType::AndroidAppDataFolder:
            return std::make_shared<FolderSourceFactory<AndroidAppDataFolder>>();
    }
    // Reached only by a value cast from outside the enum, such as 9, since each enumerator returns
    // above.
    throw std::out_of_range("type: no folder source for FolderType " + std::to_string(static_cast<int>(type)));
}

}  // namespace carrom
